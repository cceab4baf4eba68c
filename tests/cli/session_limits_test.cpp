// `simhost run` and `simhost session` against a module that hangs or lets an exception out of
// PluginMain: a hang ends at the limit, is reported as hung with the message it hung in, and
// has a status of its own; an exception counts in the status as the judge finds it; what the
// session showed before comes out while the child still runs; and a child never outlives its
// parent, even one killed outright while the module ignores SIGTERM.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/types.h>
#endif

#include "cli_support.h"
#include "simhost/isolation/child_process.h"

namespace cli_testing {
namespace {

const std::string kScene = std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json";

struct LimitCase {
    const char* label;
    std::vector<std::string> arguments; // {picture} stands for the case's picture file
    int status;
    std::vector<std::string> shown; // parts of the output, in this order
    bool pictureWritten;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.label;
}

const LimitCase kLimitCases[] = {
    {"RunHangsInTheCommand",
     {"run", "--module", BROKEN_HANGS_ON_COMMAND_FILE, kScene, "--choose", "Broken", "--picture",
      "{picture}", "--timeout", "2"},
     3,
     {"View before: ",
      "The session hung: the module did not answer AI Menu / AI Go within 2 s; its last host "
      "call was #",
      "Violations before that: none\n", "Not written: --picture {picture}, as the session hung\n"},
     false},
    // The message limit far away: the whole run's limit ends it.
    {"RunPastItsTimeLimit",
     {"run", "--module", BROKEN_HANGS_ON_COMMAND_FILE, kScene, "--choose", "Broken", "--picture",
      "{picture}", "--timeout", "3600", "--time-limit", "2"},
     3,
     {"View before: ", "The session hung: it ran past --time-limit 2 s, and was ended\n",
      "Not written: --picture {picture}, as the session hung\n"},
     false},
    {"RunWithAnExceptionOutOfPluginMain",
     {"run", "--module", BROKEN_THROWS_ON_UPDATE_FILE, kScene, "--choose", "Broken", "--picture",
      "{picture}"},
     1,
     // What the module printed comes where it printed it: before the answer of its message.
     {"Start-up: 0 (ok)\n",
      "Output of the module:\n  about to throw out of PluginMain\n"
      "Update 'Broken': 0 (an exception left PluginMain)\n",
      "Chose \"Broken\": 0 (ok)\n", "Violations: none\n",
      "What the module took from the host, given back by the end: all\n",
      "Failures the module gave though no host call failed: none\n",
      "Other rules broken:\n  Update 'Broken': an exception left PluginMain\n"},
     true},
    {"SessionHangsInStartup",
     {"session", "--module", BROKEN_HANGS_IN_STARTUP_FILE, "--timeout", "2"},
     3,
     {"Messages:\n",
      "The session hung: the module did not answer SP Interface / Startup within 2 s; it had "
      "made no host call\n",
      "Violations before that: none\n"},
     false},
    // A message that keeps having host calls answered works on past --timeout, however long it
    // takes; one that never stops is ended by the whole run's limit.
    {"RunWorksOnPastTheMessageLimit",
     {"run", "--module", BROKEN_BUSY_STARTUP_FILE, kScene, "--choose", "Broken", "--picture",
      "{picture}", "--timeout", "0.5"},
     0,
     {"Start-up: 0 (ok)\n", "Chose \"Broken\": 0 (ok)\n", "Violations: none\n"},
     true},
    {"SessionWorksOnPastTheMessageLimit",
     {"session", "--module", BROKEN_BUSY_STARTUP_FILE, "--timeout", "0.5"},
     0,
     {"  Startup -> 0\n", "  Shutdown -> 0\n", "Judged: every rule kept\n"},
     false},
    {"RunCallsTheHostForEver",
     {"run", "--module", BROKEN_CALLS_FOREVER_FILE, kScene, "--choose", "Broken", "--picture",
      "{picture}", "--timeout", "0.5", "--time-limit", "2"},
     3,
     {"The session hung: it ran past --time-limit 2 s, and was ended\n",
      "Not written: --picture {picture}, as the session hung\n"},
     false},
    {"SessionCallsTheHostForEver",
     {"session", "--module", BROKEN_CALLS_FOREVER_FILE, "--timeout", "0.5", "--time-limit", "2"},
     3,
     {"Messages:\n", "The session hung: it ran past --time-limit 2 s, and was ended\n"},
     false},
    {"SessionWithAnExceptionOutOfPluginMain",
     {"session", "--module", BROKEN_THROWS_ON_UPDATE_FILE},
     1,
     {"  Startup -> 0\n",
      "Output of the module:\n  about to throw out of PluginMain\n"
      "  MenuUpdate -> 0 (an exception left PluginMain)\n",
      "  Shutdown -> 0\n", "Violations: 0\n", "Balance: ok\n",
      "Judged: rules broken\n  MenuUpdate: an exception left PluginMain\n"},
     false},
};

std::string WithPicture(std::string text, const std::string& picture) {
    const std::string name = "{picture}";
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
        text.replace(at, name.size(), picture);
    return text;
}

class SessionWithABrokenModule : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SessionWithABrokenModule, EndsWithTheStatusOfWhatWentWrongAndSaysWhere) {
    const LimitCase& c = GetParam();
    const std::string picture = ScratchPath(std::string("limits-") + c.label + ".svg");
    std::filesystem::remove(picture);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(WithPicture(argument, picture));
    std::vector<std::string> shown;
    for (const std::string& part : c.shown)
        shown.push_back(WithPicture(part, picture));

    const ProgramRun run = RunSimhost(arguments, std::string("limits-") + c.label);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), c.status) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, shown), "") << run.output;
    EXPECT_EQ(std::filesystem::exists(picture), c.pictureWritten) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Modules, SessionWithABrokenModule, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return info.param.label;
                         });

// Asks until the condition holds, for at most a minute (a bound against waiting for ever, not
// a measure of speed).
bool Eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// simhost started with its output going to a file of the test's own, read while it runs.
class RunningSimhost {
public:
    explicit RunningSimhost(const std::vector<std::string>& arguments) {
        started_ = process_.Start(SIMHOST_PROGRAM, arguments, output_.childEnd(), -1);
        output_.DropChildEnd();
    }
    bool started() const { return started_; }
    std::string Output() const {
        std::string text;
        char buffer[4096];
        for (size_t read; (read = output_.ReadAt(text.size(), buffer, sizeof buffer)) != 0;)
            text.append(buffer, read);
        std::erase(text, '\r');
        return text;
    }
    simhost::ChildProcess& process() { return process_; }

private:
    simhost::UnnamedFile output_;
    simhost::ChildProcess process_;
    bool started_ = false;
};

// The answers before the hang are on the output while the module still hangs: the parent shows
// what the child reports as it comes, not when the child ends.
TEST(RunWithAModuleThatHangs, ShowsEachAnswerWhileTheSessionStillRuns) {
    RunningSimhost simhost({"run", "--module", BROKEN_HANGS_ON_COMMAND_FILE, kScene, "--choose",
                            "Broken", "--timeout", "3600"});
    ASSERT_TRUE(simhost.started()) << simhost.process().outcome().reason;

    const bool shown =
        Eventually([&] { return simhost.Output().find("View before: ") != std::string::npos; });

    EXPECT_TRUE(shown) << simhost.Output();
    EXPECT_FALSE(simhost.process().WaitFor(0)) << "the run ended: " << simhost.Output();
    EXPECT_EQ(PartsOutOfOrder(simhost.Output(),
                              {"Start-up: 0 (ok)\n", "Update 'Broken': 0 (ok)\n", "View before: "}),
              "");
    simhost.process().Kill();
}

#ifndef _WIN32

// The fields of /proc/PID/stat after the command's name, which may hold any character.
std::vector<std::string> StatFields(unsigned long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    std::vector<std::string> fields;
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return fields;
    std::istringstream rest(line.substr(nameEnd + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields; // [0] the state, [1] the parent's id
}

unsigned long ChildOf(unsigned long parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::vector<std::string> fields = StatFields(std::stoul(name));
        if (fields.size() > 1 && fields[1] == std::to_string(parent))
            return std::stoul(name);
    }
    return 0;
}

// Whether the process ignores SIGTERM, from /proc/PID/status.
bool IgnoresTerm(unsigned long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("SigIgn:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
    }
    return false;
}

// Gone, or a zombie that nothing has reaped yet: either way it runs no more.
bool Ended(unsigned long pid) {
    const std::vector<std::string> fields = StatFields(pid);
    return fields.empty() || fields[0] == "Z" || fields[0] == "X";
}

TEST(AParentKilledOutright, TakesItsChildWithItThoughTheModuleIgnoresSIGTERM) {
    RunningSimhost simhost({"session", "--module", BROKEN_HANGS_IN_STARTUP_FILE, "--timeout",
                            "3600", "--time-limit", "86400"});
    ASSERT_TRUE(simhost.started()) << simhost.process().outcome().reason;
    const unsigned long parent = simhost.process().processId();
    unsigned long child = 0;
    // The child spins in start-up with SIGTERM ignored.
    ASSERT_TRUE(Eventually([&] {
        child = child != 0 ? child : ChildOf(parent);
        return child != 0 && IgnoresTerm(child);
    })) << simhost.Output();

    simhost.process().Kill();
    const bool ended = Eventually([&] { return Ended(child); });

    EXPECT_TRUE(ended) << "child " << child << " outlived its parent";
    if (!ended)
        kill(static_cast<pid_t>(child), SIGKILL);
}

#endif

} // namespace
} // namespace cli_testing
