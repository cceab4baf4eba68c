// A session in two processes: the parent starts this program again to run it and relays what
// the child reports, and what the module prints, while it runs.
#include "simhost/tool/run_in_child.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <streambuf>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/child_run.h"
#include "simhost/isolation/child_side.h"
#include "simhost/text/number_text.h"
#include "simhost/text/printable_text.h"

namespace simhost_tool {

namespace {

// A stream buffer that sends each finished line to the parent at once, as a record of its kind.
class ChannelLines : public std::streambuf {
public:
    explicit ChannelLines(simhost::RecordKind kind) : kind_(kind) {}
    ~ChannelLines() override {
        if (!line_.empty())
            simhost::WriteRecord(kind_, {line_});
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (traits_type::to_char_type(c) == '\n') {
            simhost::WriteRecord(kind_, {line_});
            line_.clear();
        } else {
            line_ += traits_type::to_char_type(c);
        }
        return c;
    }

private:
    simhost::RecordKind kind_;
    std::string line_;
};

// Shows the session as the child reports it: its report's lines, and under a heading of its own
// each run of lines the module printed in between.
class SessionRelay {
public:
    SessionRelay(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void Record(const simhost::ChannelRecord& record) {
        const std::string& text = simhost::Field(record, 0);
        switch (record.kind) {
        case simhost::RecordKind::Out:
            out_ << simhost::PrintableText(text) << "\n";
            out_.flush();
            inModuleOutput_ = false;
            return;
        case simhost::RecordKind::Err:
            out_.flush();
            err_ << simhost::PrintableText(text) << "\n";
            err_.flush();
            return;
        case simhost::RecordKind::Begun:
            begun_.push_back(text);
            return;
        case simhost::RecordKind::Written:
            written_.push_back(text);
            return;
        case simhost::RecordKind::End:
            status_ = std::atoi(text.c_str());
            return;
        default:
            return;
        }
    }

    void ModuleLine(const std::string& line) {
        if (!inModuleOutput_)
            out_ << "Output of the module:\n";
        inModuleOutput_ = true;
        out_ << "  " << simhost::PrintableText(line) << "\n";
        out_.flush();
    }

    std::optional<int> status() const { return status_; }
    bool Written(const std::string& path) const {
        return std::find(written_.begin(), written_.end(), path) != written_.end();
    }
    bool Begun(const std::string& path) const {
        return std::find(begun_.begin(), begun_.end(), path) != begun_.end();
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool inModuleOutput_ = false;
    std::optional<int> status_;
    std::vector<std::string> written_;
    std::vector<std::string> begun_;
};

} // namespace

int ServeSession(const simhost::ChildArguments& child, const SessionWork& work) {
    std::string error;
    if (!simhost::BecomeChild(child, error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    int status = 0;
    {
        ChannelLines outLines(simhost::RecordKind::Out);
        ChannelLines errLines(simhost::RecordKind::Err);
        std::ostream out(&outLines);
        std::ostream err(&errLines);
        status = work(out, err, [](const std::string& path, bool whole) {
            simhost::WriteRecord(whole ? simhost::RecordKind::Written : simhost::RecordKind::Begun,
                                 {path});
        });
    }
    simhost::WriteRecord(simhost::RecordKind::End, {std::to_string(status)});
    return status;
}

int RunSessionInChild(const std::string& program, const std::vector<std::string>& arguments,
                      const SessionLimits& limits, const std::vector<FileAsked>& files,
                      std::ostream& out, std::ostream& err, bool readsInput) {
    simhost::ChildTask task;
    task.keepInput = readsInput;
    task.program = program;
    task.role = kSessionRole;
    task.work = arguments;
    task.messageSeconds = limits.messageSeconds;
    task.processSeconds = limits.runSeconds;
    SessionRelay relay(out, err);
    simhost::ChildListener listener;
    listener.record = [&relay](const simhost::ChannelRecord& record) { relay.Record(record); };
    listener.outputLine = [&relay](const std::string& line) { relay.ModuleLine(line); };
    const simhost::ChildEnd end = simhost::RunChild(task, listener);
    if (end.outcome.end == simhost::ChildOutcome::End::NotStarted) {
        err << "simhost: " << end.outcome.reason << "\n";
        return 2;
    }
    if (relay.status() && end.outcome.end == simhost::ChildOutcome::End::Exited &&
        end.outcome.exitCode == *relay.status())
        return *relay.status();
    const bool hung = end.hung();
    const bool outOfTime = end.outcome.end == simhost::ChildOutcome::End::TimedOut;
    out << (hung ? "The session hung: " : "The session ended early: ")
        << (outOfTime ? "it ran past --time-limit " + simhost::SecondsText(limits.runSeconds) +
                            " s, and was ended"
                      : end.Describe())
        << "\n";
    out << "Violations before that:" << (end.violationsSoFar.empty() ? " none" : "") << "\n";
    for (const std::string& violation : end.violationsSoFar)
        out << "  " << simhost::PrintableText(violation) << "\n";
    for (const FileAsked& file : files) {
        if (file.path.empty() || relay.Written(file.path))
            continue;
        if (relay.Begun(file.path))
            out << "Cut short: " << file.option << " " << file.path
                << " holds the session up to where it " << (hung ? "hung" : "ended early") << "\n";
        else
            out << "Not written: " << file.option << " " << file.path << ", as the session "
                << (hung ? "hung" : "ended early") << "\n";
    }
    out.flush();
    return hung ? kHungSessionStatus : 1;
}

} // namespace simhost_tool
