// A child run from start to end, its channel and output relayed while it runs.
#include "simhost/isolation/child_run.h"

#include "simhost/isolation/child_arguments.h"
#include "simhost/isolation/steady_seconds.h"
#include <algorithm>

namespace simhost {

namespace {

// Reads what a file holds beyond what was read before.
class FileTail {
public:
    explicit FileTail(const UnnamedFile& file) : file_(file) {}
    // Appends what is new to text; answers the file's size so far.
    uint64_t ReadNew(std::string& text) {
        char buffer[16384];
        for (;;) {
            const size_t read = file_.ReadAt(size_, buffer, sizeof buffer);
            if (read == 0)
                return size_;
            text.append(buffer, read);
            size_ += read;
        }
    }
    uint64_t size() const { return size_; }

private:
    const UnnamedFile& file_;
    uint64_t size_ = 0;
};

// Hands on the child's records and output lines in the order the child wrote them: a record
// carries how much output came before it, and output is handed on only up to what a record not
// yet read cannot precede (the output's size read before the channel).
class Relay {
public:
    Relay(const UnnamedFile& channel, const UnnamedFile& output, const ChildListener& listener,
          ChildEnd& end)
        : channel_(channel), output_(output), listener_(listener), end_(end) {}

    void Poll(bool last) {
        const uint64_t outputSeen = output_.ReadNew(outputPending_);
        channel_.ReadNew(channelPending_);
        size_t start = 0;
        for (size_t newline; (newline = channelPending_.find('\n', start)) != std::string::npos;
             start = newline + 1) {
            const std::optional<ChannelRecord> record =
                ReadRecord(std::string_view(channelPending_).substr(start, newline - start));
            if (!record)
                continue;
            if (record->outputMark > output_.size())
                output_.ReadNew(outputPending_);
            HandOnOutput(record->outputMark);
            HandOn(*record);
        }
        channelPending_.erase(0, start);
        if (!last) {
            HandOnOutput(outputSeen);
            return;
        }
        output_.ReadNew(outputPending_);
        HandOnOutput(UINT64_MAX);
        if (!outputPending_.empty())
            HandOnLine(outputPending_);
        outputPending_.clear();
    }

private:
    // Every whole line that ends before mark.
    void HandOnOutput(uint64_t mark) {
        size_t start = 0;
        for (size_t newline; (newline = outputPending_.find('\n', start)) != std::string::npos &&
                             outputHandedOn_ + newline < mark;
             start = newline + 1)
            HandOnLine(outputPending_.substr(start, newline - start));
        outputPending_.erase(0, start);
        outputHandedOn_ += start;
    }

    void HandOnLine(std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (listener_.outputLine)
            listener_.outputLine(line);
    }

    void HandOn(const ChannelRecord& record) {
        if (record.kind == RecordKind::ViolationSoFar) {
            end_.violationsSoFar.push_back(Field(record, 0));
            return;
        }
        if (auto words = ParseLastWords(record)) {
            end_.lastWords = std::move(words);
            return;
        }
        if (listener_.record)
            listener_.record(record);
    }

    FileTail channel_;
    FileTail output_;
    const ChildListener& listener_;
    ChildEnd& end_;
    std::string channelPending_;
    std::string outputPending_;
    uint64_t outputHandedOn_ = 0; // the output's offset of outputPending_'s first byte
};

} // namespace

bool ChildEnd::hung() const {
    return outcome.end == ChildOutcome::End::TimedOut ||
           (lastWords && lastWords->how.starts_with("hung "));
}

std::string ChildEnd::Describe() const {
    return DescribeEarlyEnd(outcome, lastWords);
}

ChildEnd RunChild(const ChildTask& task, const ChildListener& listener) {
    ChildEnd end;
    UnnamedFile channel;
    UnnamedFile output;
    if (!channel.ok() || !output.ok()) {
        end.outcome.reason = !channel.ok() ? channel.error() : output.error();
        return end;
    }
    ChildArguments child;
    child.role = task.role;
    child.channel = ChannelHandleName(channel.childEnd());
    child.parentId = CurrentProcessId();
    child.messageSeconds = task.messageSeconds;
    child.work = task.work;
    std::vector<std::string> arguments = task.leading;
    const std::vector<std::string> childArguments = child.List();
    arguments.insert(arguments.end(), childArguments.begin(), childArguments.end());

    ChildProcess process;
    const bool started = process.Start(task.program, arguments, output.childEnd(),
                                       channel.childEnd(), task.keepInput);
    channel.DropChildEnd();
    output.DropChildEnd();
    if (!started) {
        end.outcome = process.outcome();
        return end;
    }
    Relay relay(channel, output, listener, end);
    const double startedAt = SteadySeconds();
    for (double pause = 0.0002; !process.WaitFor(pause); pause = std::min(pause * 2, 0.02)) {
        relay.Poll(false);
        if (task.processSeconds > 0 && SteadySeconds() - startedAt > task.processSeconds) {
            process.Kill();
            process.NoteTimedOut(task.processSeconds);
            break;
        }
    }
    relay.Poll(true);
    end.outcome = process.outcome();
    return end;
}

} // namespace simhost
