// `simhost diff`: each small change made in a copy of a real trace (or by a broken module beside
// its twin) gives status 1 and is named; two runs of one module give status 0 whatever
// addresses the host handed out; a file that is not a session trace of a known version gives 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "cli_support.h"
#include "trace_edits.h"

namespace cli_testing {
namespace {

std::string Example(const char* name) {
    return std::string(CLI_EXAMPLES_DIR) + "/" + name;
}

// ctest runs each test in a process of its own, two at a time: every file a test writes is named
// after the test.
std::string TestFile(const std::string& what) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '.');
    return "diff-" + name + "-" + what;
}

// The Snugview module's trace on the clipped-artwork example. In it: the art lists made by #135
// (the selection) and #137 (the clipping paths), given back by #157 and #147; the object
// measured at #141, mapped at #148; the centre set at #154; the fit in message 5 (AI Go).
class TraceDiff : public ::testing::Test {
protected:
    void SetUp() override { base_ = Run("base"); }

    std::string Run(const std::string& what) const {
        const std::string trace = ScratchPath(TestFile(what + ".trace.json"));
        const ProgramRun run = RunSimhost(
            {"run", Example("clipped-artwork.json"), "--trace", trace}, TestFile("run-" + what));
        EXPECT_EQ(run.status(), 0) << run.output;
        return trace;
    }

    const std::string& Base() const { return base_; }

    static ProgramRun Diff(const std::string& a, const std::string& b) {
        return RunSimhost({"diff", a, b}, TestFile("diff"));
    }

private:
    std::string base_;
};

struct EditCase {
    const char* name;
    std::function<void(Trace&)> edit;
    std::vector<std::string> named; // in this order in the output
    bool editedIsA = false;         // the edited copy is compared as A, the base as B
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceDiffEdit : public TraceDiff, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TraceDiffEdit, DiffersAndNamesTheChange) {
    const EditCase& c = GetParam();
    Trace trace = ReadTrace(Base());
    c.edit(trace);
    const std::string edited = ScratchPath(TestFile("edited.trace.json"));
    WriteTrace(edited, trace);

    const ProgramRun run = c.editedIsA ? Diff(edited, Base()) : Diff(Base(), edited);

    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, c.named), "") << run.output;
    EXPECT_EQ(LastLine(run.output).rfind("Different behaviour: ", 0), 0u) << run.output;
}

const EditCase kEdits[] = {
    {"CallAdded",
     [](Trace& t) { AddCallCopy(t, 136, 137); },
     {"Calls: 254 in A, 255 in B: 1 added\n",
      "  call added: #137 in B during message 5 AI Menu / AI Go: ArtGetType(art 'poster' "
      "(object 1)) -> type 1\n",
      "Views: same\nFit: same (1 target)\n", "Different behaviour: 1 change\n"}},
    {"CallRemoved",
     [](Trace& t) { RemoveCall(t, 141); },
     {"Calls: 254 in A, 253 in B: 1 removed\n",
      "  call removed: #141 in A during message 5 AI Menu / AI Go: ArtGetTransformedBounds(",
      "Different behaviour: 1 change\n"}},
    {"CallsReordered",
     [](Trace& t) { SwapCalls(t, 142, 143); },
     {"Calls: 254 in each: 1 moved\n", "  call moved: #",
      "during message 5 AI Menu / AI Go: ArtGet", "Different behaviour: 1 change\n"}},
    {"ArgumentChanged",
     [](Trace& t) { CallAt(t, 154)["passed"]["center"]["point"][1] = 201.0; },
     {"Calls: 254 in each: 1 changed\n",
      "  call ViewSetCenter #154: passed.center (250, 200) -> (250, 201)\n"}},
    {"OutputChanged",
     [](Trace& t) { CallAt(t, 141)["written"]["bounds"]["rect"][3] = 90.0; },
     {"  call ArtGetTransformedBounds #141: written.bounds [100, 300, 400, 100] -> [100, 300, "
      "400, 90]\n"}},
    {"ResultCodeChanged",
     [](Trace& t) { CallAt(t, 141)["result"] = 0x5041524D; },
     {"  call ArtGetTransformedBounds #141: result 0 -> 0x5041524D 'PARM'\n"}},
    {"FinalViewChanged",
     [](Trace& t) {
         t["after"]["center"][1] = 210.0;
         t["after"]["zoom"] = 2.5;
     },
     {"Views: 2 changes\n", "  after.center: [250, 200] -> [250, 210]\n",
      "  after.zoom: 2.6 -> 2.5\n"}},
    {"ArtListLeaked",
     [](Trace& t) { RemoveCall(t, 157); },
     {"  call removed: #157 in A during message 5 AI Menu / AI Go: MemoryReleaseHandle(handle "
      "art list 1)\n",
      "Balance: 1 change\n",
      "  art list 1 (made by MatchingFindArt #135) leaked in B: given back by #157 in A, never in "
      "B\n"}},
    // The same edit seen from the other side: the list leaks in A.
    {"ArtListLeakedInA",
     [](Trace& t) { RemoveCall(t, 157); },
     {"  call added: #157 in B during message 5 AI Menu / AI Go: MemoryReleaseHandle(handle "
      "art list 1)\n",
      "Balance: 1 change\n",
      "  art list 1 (made by MatchingFindArt #135) leaked in A: never given back in A, given "
      "back by #157 in B\n"},
     true},
    {"CallFailedOnPurpose",
     [](Trace& t) { CallAt(t, 141)["injected"] = true; },
     {"Calls: 254 in each: 1 changed\n",
      "  call ArtGetTransformedBounds #141: failed on purpose in B only\n"}},
    // A list whose giving back failed is still held.
    {"ArtListReleaseFailed",
     [](Trace& t) { CallAt(t, 157)["result"] = 0x5041524D; },
     {"  call MemoryReleaseHandle #157: result 0 -> 0x5041524D 'PARM'\n", "Balance: 1 change\n",
      "  art list 1 (made by MatchingFindArt #135) leaked in B: given back by #157 in A, never in "
      "B\n"}},
    // The same list given back twice where each was given back once: the addresses differ from
    // run to run, the part each list plays does not.
    {"OtherListGivenBack",
     [](Trace& t) { CallAt(t, 157)["passed"]["handle"] = CallAt(t, 147)["passed"]["handle"]; },
     {"  call MemoryReleaseHandle #157: passed.handle art list 1 -> art list 2\n",
      "  art list 1 (made by MatchingFindArt #135) leaked in B: given back by #157 in A, never in "
      "B\n"}},
    {"MessageAnsweredDifferently",
     [](Trace& t) { t["messages"][4]["result"] = 1; },
     {"Messages: 8 in each: 1 changed\n", "  message 5 AI Menu / AI Go: result 0 -> 1\n"}},
    {"CallMadeDuringAnotherMessage",
     [](Trace& t) { t["messages"][5]["firstCall"] = 157; },
     {"Calls: same (254), but 1 made during another message\n",
      "  call MemoryReleaseHandle #157: made during message 5 AI Menu / AI Go -> message 6 AI "
      "Menu / AI Update\n"}},
    {"ViolationSeen",
     [](Trace& t) {
         t["violations"].push_back({{"text", "ArtGetType: unknown art handle"}, {"call", 136}});
     },
     {"Violations: 1 change\n", "  violation added: \"ArtGetType: unknown art handle\"\n"}},
    {"MessagesShownAdded",
     [](Trace& t) {
         t["shown"].push_back({{"text", "Nothing selected"}, {"call", 150}});
         t["shown"].push_back({{"text", "Nothing to fit"}, {"call", 151}});
     },
     {"Outcome: changed: messages shown\n",
      "  messages shown  message shown added: \"Nothing selected\"; message shown added: "
      "\"Nothing to fit\"\n",
      "Changes by kind (--all lists each one):\n  2 messages shown added\nDetails:\n"}},
    {"ExitStatusChanged",
     [](Trace& t) { t["exitStatus"] = 1; },
     {"Outcome: changed: exit status\n", "  exit status     0 -> 1\n", "Exit status: 1 change\n",
      "  exit status 0 -> 1\n"}},
    // Flags and bits read as the names of what they stand for, the number kept beside bits
    // that have no name.
    {"ObjectFlagsChanged",
     [](Trace& t) { t["document"]["objects"][0][5] = 17; },
     {"Document: 1 change\n",
      "  object 1: flags targeted, clipping group, in the selection -> targeted, in the "
      "selection\n"}},
    {"AttributeBitsChanged",
     [](Trace& t) { CallAt(t, 140)["written"]["value"]["bits"] = 0x1020; },
     {"  call ArtGetAttributes #140: written.value 0x1000 (clip mask) -> 0x1020 (targeted, clip "
      "mask)\n"}},
    {"UpdateFlagsChanged",
     [](Trace& t) { CallAt(t, 131)["written"]["selected"]["bits"] = 0x44; },
     {"  call MenuGetUpdateFlags #131: written.selected 0x2 (group) -> 0x44 (path, kind 6)\n"}},
    {"CentreSetByAnotherCall",
     [](Trace& t) { t["fit"]["center"]["call"] = 156; },
     {"Fit: 1 change\n", "  center.call: #154 ViewSetCenter in A, #156 ViewSetZoom in B, but A's "
                         "#154 lines up with #154 ViewSetCenter in B\n"}},
    // A fact one trace has and the other lacks reads "none" on the side that lacks it.
    {"ViewFactGone",
     [](Trace& t) { t["after"].erase("zoom"); },
     {"Views: 1 change\n", "  after.zoom: 2.6 -> none\n"}},
    {"ViewFactNew",
     [](Trace& t) { t["after"].erase("zoom"); },
     {"Views: 1 change\n", "  after.zoom: none -> 2.6\n"},
     true},
    {"BalanceMended",
     [](Trace& t) { t["balance"]["ok"] = false; },
     {"Balance: 1 change\n", "  balance at the end broken -> ok\n"},
     true},
    {"FitReadInAOnly",
     [](Trace& t) { t["fit"] = nullptr; },
     {"  fit             made in A only\n", "Fit: 1 change\n",
      "  the fit was read in A only: in B no menu message asked for the selection\n"}},
    {"FitReadInBOnly",
     [](Trace& t) { t["fit"] = nullptr; },
     {"  fit             made in B only\n", "Fit: 1 change\n",
      "  the fit was read in B only: in A no menu message asked for the selection\n"},
     true},
    // An outcome row lists four changes and counts the rest.
    {"FitRowOfManyChanges",
     [](Trace& t) {
         t["fit"]["fittedTo"]["rect"] = {-1.0, 1.0, 1.0, -1.0};
         t["fit"]["fittedTo"]["margin"] = false;
         t["fit"]["center"]["point"] = {251.0, 200.0};
         t["fit"]["zoom"]["requested"] = 2.5;
         t["fit"]["zoom"]["now"] = 2.5;
     },
     {"Outcome: changed: fit\n",
      "  fit             fitted to: [-780, 580, 780, -580] -> [-1, 1, 1, -1]; margin: true -> "
      "false; centre: [250, 200] -> [251, 200]; zoom asked: 2.6 -> 2.5; and 1 more\n",
      "Fit: 5 changes\n"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, TraceDiffEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// The host hands out heap addresses, which differ from run to run where the system places the
// heap at random (not under AddressSanitizer, whose heap starts at the same place every time):
// the copy with every address rewritten below shows that addresses do not count either way.
TEST_F(TraceDiff, TwoRunsOfOneModuleBehaveTheSame) {
    const ProgramRun run = Diff(Base(), Run("second"));

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_EQ(LastLine(run.output), "Same behaviour") << run.output;
}

TEST_F(TraceDiff, EveryAddressRewrittenIsTheSameBehaviour) {
    const std::string rewritten = ScratchPath(TestFile("rewritten.trace.json"));
    const std::string text = ReadWholeFile(Base());
    WriteWholeFile(rewritten, WithOtherAddresses(text));
    ASSERT_NE(ReadWholeFile(rewritten), text);
    ASSERT_NE(ReadWholeFile(rewritten).find("\"address\": \"0x7eadbeef"), std::string::npos);

    const ProgramRun run = Diff(Base(), rewritten);

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_EQ(LastLine(run.output), "Same behaviour") << run.output;
}

// What differs between runs by nature (the scene's and module's paths, the platform) is shown,
// never compared; nor does the layout of the file count, its line ends included.
TEST_F(TraceDiff, TheRunAndTheFileLayoutAreNotBehaviour) {
    Trace trace = ReadTrace(Base());
    const std::string platform = trace["run"]["platform"];
    const std::string other = platform == "linux" ? "windows" : "linux";
    trace["run"] = {{"scene", "C:\\scenes\\clipped.json"},
                    {"module", "C:\\build\\Snugview_win_2024.aip"},
                    {"platform", other}};
    std::string text = simhost::JsonText(trace, 2);
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string windows = ScratchPath(TestFile("windows.trace.json"));
    WriteWholeFile(windows, crlf + "\r\n");

    const ProgramRun run = Diff(Base(), windows);

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_EQ(
        PartsOutOfOrder(run.output, {"A: scene ", ", platform " + platform + "\n",
                                     "B: scene C:\\scenes\\clipped.json, module "
                                     "C:\\build\\Snugview_win_2024.aip, platform " +
                                         other + "\n",
                                     "Scene: the same in both (5 objects)\n", "Same behaviour\n"}),
        "")
        << run.output;
}

// Two broken modules alike but for their one fault, each run on the same scene.
struct TwinCase {
    const char* name;
    const char* module;
    std::vector<std::string> named;
};

void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenTwin : public ::testing::TestWithParam<TwinCase> {};

TEST_P(BrokenTwin, DiffersFromTheModuleWithoutItsFault) {
    const TwinCase& c = GetParam();
    // With something selected this one keeps every rule: the twin of the others.
    const std::string sound = ScratchPath(TestFile("sound.trace.json"));
    const std::string broken = ScratchPath(TestFile("broken.trace.json"));
    for (const auto& [module, trace] :
         {std::pair{BROKEN_LEAKS_WHEN_EMPTY_FILE, sound}, std::pair{c.module, broken}}) {
        const ProgramRun run =
            RunSimhost({"run", "--module", module, Example("clipped-artwork.json"), "--choose",
                        "Broken", "--trace", trace},
                       TestFile("run"));
        ASSERT_NE(run.status(), 2) << run.output;
    }

    const ProgramRun run = RunSimhost({"diff", sound, broken}, TestFile("diff"));

    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, c.named), "") << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenTwin,
    ::testing::Values(
        TwinCase{"LeaksItsArtList",
                 BROKEN_LEAKS_ART_LIST_FILE,
                 {"call removed: #12 in A during message 4 AI Menu / AI Go: "
                  "MemoryReleaseHandle(handle art list 1)\n",
                  "  balance at the end ok -> broken\n",
                  "  problem added: \"1 art list(s) left\"\n",
                  "  art list 1 (made by MatchingFindArt #10) leaked in B: given back by #12 in "
                  "A, never in B\n",
                  "  exit status 0 -> 1\n"}},
        TwinCase{"AnswersItsCommandWithAFailure",
                 BROKEN_COMMAND_FAILS_FILE,
                 {"Messages: 6 in each: 1 changed\n",
                  "  message 4 AI Menu / AI Go: result 0 -> 0x42524B4E 'BRKN'\n",
                  "Calls: same (18)\n", "  exit status 0 -> 1\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A section lists at most 50 changes and counts the rest.
TEST_F(TraceDiff, ManyChangesAreCountedAndTheFirstListed) {
    Trace trace = ReadTrace(Base());
    for (Trace& call : trace["calls"]) {
        if (call["op"] == "SuiteAcquire")
            call["result"] = 1;
    }
    const std::string edited = ScratchPath(TestFile("many.trace.json"));
    WriteTrace(edited, trace);

    const ProgramRun run = Diff(Base(), edited);

    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, {"Calls: 254 in each: 93 changed\n",
                                           "  call SuiteAcquire #50: result 0 -> 1\n",
                                           "  ... and 43 more\nViews: same\n",
                                           "Different behaviour: 93 changes\n"}),
              "")
        << run.output;
    EXPECT_EQ(run.output.find("#51: result"), std::string::npos) << run.output;
}

// A trace that lists only some of its calls cannot be compared call by call.
TEST_F(TraceDiff, APartialTraceIsSaidToBePartial) {
    Trace trace = ReadTrace(Base());
    Trace& calls = trace["calls"];
    calls.erase(calls.begin() + 100, calls.begin() + 200);
    trace["callsOmitted"] = {{"count", 100}, {"from", 101}, {"to", 200}};
    const std::string partial = ScratchPath(TestFile("partial.trace.json"));
    WriteTrace(partial, trace);
    const std::string partialDiffering = ScratchPath(TestFile("partial-differing.trace.json"));
    trace["exitStatus"] = 1;
    WriteTrace(partialDiffering, trace);

    const ProgramRun same = Diff(Base(), partial);
    const ProgramRun differs = RunSimhost({"diff", Base(), partialDiffering}, TestFile("differs"));

    const std::string note = "B is partial: it lists 154 of 254 host calls (100 left out, #101 "
                             "to #200)";
    EXPECT_EQ(same.status(), 2) << same.output;
    EXPECT_EQ(PartsOutOfOrder(same.output,
                              {"Calls: not compared: " + note + "\n",
                               "Cannot tell whether the behaviour is the same: " + note + "\n"}),
              "")
        << same.output;
    EXPECT_EQ(differs.status(), 1) << differs.output;
    EXPECT_EQ(PartsOutOfOrder(differs.output,
                              {"Calls: not compared: " + note + "\n", "  exit status 0 -> 1\n"}),
              "")
        << differs.output;
}

const std::string kDeeplyNested(300, '[');

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The page carries the comparison as data beside its own script: a trace's text that could end
// the script element stays inside the data.
TEST_F(TraceDiff, ThePageHoldsBothSessionsAndNothingElse) {
    Trace trace = ReadTrace(Base());
    trace["run"]["module"] = "</script><script>alert(1)</script><!--";
    CallAt(trace, 141)["written"]["bounds"]["rect"][3] = 90.0;
    const std::string edited = ScratchPath(TestFile("edited.trace.json"));
    WriteTrace(edited, trace);
    const std::string page = ScratchPath(TestFile("page.html"));
    std::remove(page.c_str());

    const ProgramRun run = RunSimhost({"diff", Base(), edited, "--html", page}, TestFile("diff"));

    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(run.output.rfind("Page " + page + "\nA: ", 0), 0u) << run.output;
    EXPECT_EQ(LastLine(run.output), "Different behaviour: 1 change");
    const std::string html = ReadWholeFile(page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(Count(html, "<script"), 2u);
    EXPECT_EQ(Count(html, "</script>"), 2u);
    EXPECT_EQ(html.find("<!--"), std::string::npos);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    EXPECT_NE(html.find("\\u003c/script>\\u003cscript>alert(1)"), std::string::npos);
    EXPECT_NE(html.find("{\"k\":\"changed\",\"a\":{\"seq\":141,"), std::string::npos);
    EXPECT_NE(html.find("\"fields\":[\"written.bounds\"]"), std::string::npos);
}

TEST_F(TraceDiff, APageThatCannotBeWrittenIsABadRequest) {
    const std::string page = ScratchPath("no-such-folder/diff.html");
    const ProgramRun run = RunSimhost({"diff", Base(), Base(), "--html", page}, TestFile("diff"));

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find("Same behaviour\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("simhost: cannot write the page " + page), std::string::npos)
        << run.output;
}

struct RefusedCase {
    const char* name;
    const char* text; // the second file's contents; null: the file is not there
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceDiffRefused : public TraceDiff, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TraceDiffRefused, IsABadRequestNamingTheFile) {
    const RefusedCase& c = GetParam();
    const std::string file = ScratchPath(TestFile("refused.json"));
    std::remove(file.c_str());
    if (c.text != nullptr)
        WriteWholeFile(file, c.text);

    const ProgramRun run = Diff(Base(), file);

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_EQ(run.output, "simhost: " + file + ": " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, TraceDiffRefused,
    ::testing::Values(
        RefusedCase{"Missing", nullptr, "cannot open the file: No such file or directory"},
        RefusedCase{"NotJson", "{\"format\": \"simhost-session-trace\",\n  \"version\" 2}",
                    "not JSON: line 2, column 13: expected ':' after the key, found '2'"},
        RefusedCase{"Empty", "", "the file is empty"},
        RefusedCase{"AScene", "{\"document\": {\"art\": []}}",
                    "not a session trace: it has no \"format\" naming it one"},
        RefusedCase{"ASequence", "{\"format\": \"simhost-sequence\", \"version\": 1}",
                    "not a session trace: its format is \"simhost-sequence\", not "
                    "\"simhost-session-trace\""},
        RefusedCase{"AList", "[1, 2]",
                    "not a session trace: the document is a list, not an object"},
        RefusedCase{"VersionOne",
                    "{\"format\": \"simhost-session-trace\", \"version\": 1, \"scene\": \"s\"}",
                    "simhost-session-trace version 1, which this simhost does not read: it reads "
                    "version 2 (write the trace again with `simhost run --trace`)"},
        RefusedCase{"VersionThree", "{\"format\": \"simhost-session-trace\", \"version\": 3}",
                    "simhost-session-trace version 3, which this simhost does not read: it reads "
                    "version 2 (write the trace again with `simhost run --trace`)"},
        RefusedCase{"CallOfTheWrongShape",
                    "{\"format\": \"simhost-session-trace\", \"version\": 2, \"run\": {\"scene\": "
                    "\"s\", \"module\": \"m\", \"platform\": \"linux\"}, \"calls\": [{\"seq\": 1, "
                    "\"suite\": \"\", \"op\": 7}]}",
                    "not a session trace: at /calls/0/op: expected a string, found a whole "
                    "number"},
        RefusedCase{"NestedTooDeep", kDeeplyNested.c_str(),
                    "not JSON: line 1, column 257: nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceDiffUsage, NeedsTwoTraces) {
    const ProgramRun run = RunSimhost({"diff", ScratchPath("only-one.json")}, TestFile("usage"));

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_EQ(run.output,
              "simhost: B.json: missing (usage: simhost diff [OPTIONS] A.json B.json)\n");
}

} // namespace
} // namespace cli_testing
