// A session in two processes: the parent starts this program again to run the session and
// relays what the child reports over its channel.
#include "simhost/tool/run_in_child.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <streambuf>

#include "simhost/isolation/child_channel.h"
#include "simhost/isolation/child_process.h"
#include "simhost/isolation/last_words.h"
#include "simhost/text/printable_text.h"

namespace simhost_tool {

namespace {

// Lines on the channel: "out TEXT" and "err TEXT" for the report's two streams, "end STATUS"
// when the session is over, and the last words of a child that ends early.
constexpr char kOut[] = "out ";
constexpr char kErr[] = "err ";
constexpr char kEnd[] = "end ";

// A stream buffer that sends each finished line to the parent at once, tagged.
class ChannelLines : public std::streambuf {
public:
    explicit ChannelLines(std::string tag) : tag_(std::move(tag)), line_(tag_) {}
    ~ChannelLines() override {
        if (line_.size() > tag_.size())
            simhost::WriteToParent(line_);
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (traits_type::to_char_type(c) == '\n') {
            simhost::WriteToParent(line_);
            line_ = tag_;
        } else {
            line_ += traits_type::to_char_type(c);
        }
        return c;
    }

private:
    std::string tag_;
    std::string line_;
};

void RelayModuleOutput(const std::string& path, std::ostream& out) {
    std::ifstream file(path, std::ios::binary);
    bool any = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!any)
            out << "Output of the module:\n";
        any = true;
        out << "  " << simhost::PrintableText(line) << "\n";
    }
}

} // namespace

int RunSessionAsChild(const std::string& channel, const SessionWork& work) {
    std::string error;
    if (!simhost::OpenChannelToParent(channel, error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    // No time limit: a scene may be as large as its author likes.
    simhost::LeaveLastWords(0);
    int status = 0;
    {
        ChannelLines outLines(kOut);
        ChannelLines errLines(kErr);
        std::ostream out(&outLines);
        std::ostream err(&errLines);
        status = work(out, err);
    }
    simhost::WriteToParent(kEnd + std::to_string(status));
    return status;
}

int RunSessionInChild(const std::string& program, const std::vector<std::string>& arguments,
                      std::ostream& out, std::ostream& err) {
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("simhost-run-" + std::to_string(simhost::CurrentProcessId())))
                                 .string();
    const std::string channel = stem + ".channel";
    const std::string output = stem + ".out";
    std::vector<std::string> childArguments{kRunSessionArgument, channel};
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());
    const simhost::ChildOutcome outcome =
        simhost::RunChildProcess(program, childArguments, output, 0);
    if (outcome.end == simhost::ChildOutcome::End::NotStarted) {
        err << "simhost: " << outcome.reason << "\n";
        return 2;
    }
    std::optional<int> status;
    std::optional<simhost::LastWords> lastWords;
    std::vector<std::string> violations;
    for (const std::string& line : simhost::ReadChannelLines(channel)) {
        if (line.starts_with(kOut))
            out << simhost::PrintableText(line.substr(4)) << "\n";
        else if (line.starts_with(kErr))
            err << simhost::PrintableText(line.substr(4)) << "\n";
        else if (line.starts_with(kEnd))
            status = std::atoi(line.c_str() + 4);
        else if (auto violation = simhost::ParseViolationSoFar(line))
            violations.push_back(simhost::PrintableText(*violation));
        else if (auto words = simhost::ParseLastWords(line))
            lastWords = words;
    }
    RelayModuleOutput(output, out);
    std::error_code ignored;
    std::filesystem::remove(channel, ignored);
    std::filesystem::remove(output, ignored);
    if (status && outcome.end == simhost::ChildOutcome::End::Exited)
        return *status;
    out << "The session ended early: " << simhost::DescribeEarlyEnd(outcome, lastWords) << "\n";
    out << "Violations before that:" << (violations.empty() ? " none" : "") << "\n";
    for (const std::string& violation : violations)
        out << "  " << violation << "\n";
    out.flush();
    return 1;
}

} // namespace simhost_tool
