// The session trace written as the session goes. The file is the trace's beginning (the run,
// the window, the document, "calls": [), the calls listed so far, then an end: the calls'
// count, the messages, views, menus, what was shown, the violations and how the session ended.
// Until Finish the end says the session ended early, as it will have if the process goes before
// Finish (a crash, an abort, the module ending the process); each flush writes the calls since
// the last one and that end after them again.
#include "simhost/report/session_trace.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "simhost/report/live_file.h"
#include "simhost/report/trace_json.h"

namespace simhost {

namespace {

// What tells two runs of one module apart by their nature rather than by what the module did is
// kept together under "run", so that a reader comparing sessions can set it aside in one piece.
#ifdef _WIN32
constexpr const char* kPlatform = "windows";
#else
constexpr const char* kPlatform = "linux";
#endif

// The first host calls of every message reach the file one by one, so that a module that ends
// the session early leaves every call it made before; past them, calls go in blocks
// (kWriteBlockBytes, some 300 calls), so that a long message costs one write per block rather than
// one per call. An end longer than a block (many violations, the report's page with many calls
// kept) is written at most once per as many bytes of calls.
constexpr uint64_t kCallsOneByOne = 256;

// What a trace cut short says of the parts only the end of a session tells.
constexpr const char* kNotJudged = "not judged: the session ended early";
constexpr int kEndedEarlyStatus = 1; // run's status for a session that ended early

void AppendView(JsonWriter& out, const View& view) {
    const double center[] = {view.center.h, view.center.v};
    out.Raw("{").Key("center").Numbers(center, 2);
    out.Next().Key("zoom").Number(view.zoom);
    out.Next().Key("visible");
    AppendRect(out, view.VisibleBounds());
    out.Raw("}");
}

void AppendLink(JsonWriter& out, uint64_t call) {
    if (call != 0)
        out.Count(call);
    else
        out.Null();
}

// The start of the trace's next member, on a line of its own.
JsonWriter& Member(JsonWriter& out, std::string_view name) {
    return out.Raw(",").Line(kTraceMemberDepth).Key(name);
}

// The start of a list's next item, on a line of its own; first: whether it is the first.
JsonWriter& Item(JsonWriter& out, bool first) {
    return out.Raw(first ? "" : ",").Line(kTraceMemberDepth + 1);
}

// The end of one of the trace's lists; empty: whether it held nothing.
JsonWriter& EndList(JsonWriter& out, bool empty) {
    if (!empty)
        out.Line(kTraceMemberDepth);
    return out.Raw("]");
}

// Messages shown and pages opened, each with the call that showed or opened it.
void AppendLinked(JsonWriter& out, const std::vector<std::string>& texts,
                  const std::vector<uint64_t>& calls) {
    out.Raw("[");
    for (size_t i = 0; i < texts.size(); ++i) {
        Item(out, i == 0).Raw("{").Key("text").String(texts[i]);
        out.Next().Key("call");
        AppendLink(out, i < calls.size() ? calls[i] : 0);
        out.Raw("}");
    }
    EndList(out, texts.empty());
}

void AppendMessage(JsonWriter& out, const std::string& caller, const std::string& selector,
                   const std::optional<Result>& result, uint64_t firstCall) {
    out.Raw("{").Key("caller").String(caller);
    out.Next().Key("selector").String(selector);
    out.Next().Key("result");
    if (result)
        out.Integer(*result);
    else
        out.Null();
    out.Next().Key("firstCall").Count(firstCall).Raw("}");
}

} // namespace

class SessionTraceWriter::Writing final : public CallLogListener {
public:
    Writing(SimHost& host, const SessionTraceInput& input, Form form)
        : host_(host), input_(input), form_(form),
          limits_(form == Form::Report ? kReportLimits : TraceLimits{}), ids_(host.document()),
          fit_(input.fit != nullptr ? input.fit->Start(ids_, limits_.maxObjects, place())
                                    : nullptr) {}
    ~Writing() { host_.log().RemoveListener(this); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

    bool Open(const std::string& path) {
        if (!file_.Open(path))
            return false;
        JsonWriter out(file_.pending(), place(), [this] { file_.WriteOut(); });
        if (form_ == Form::Report) {
            page_ = ReportPage();
            out.Raw(page_.before);
        }
        const View& view = host_.view();
        out.Raw("{").Line(kTraceMemberDepth).Key("format").String("simhost-session-trace");
        Member(out, "version").Integer(kTraceVersion);
        Member(out, "run").Raw("{").Key("scene").String(input_.scene);
        out.Next().Key("module").String(input_.module);
        out.Next().Key("platform").String(kPlatform).Raw("}");
        Member(out, "window").Raw("[").Integer(view.width).Next();
        out.Integer(view.height).Raw("]");
        const double zoomLimits[] = {view.minZoom, view.maxZoom};
        Member(out, "zoomLimits").Numbers(zoomLimits, 2);
        Member(out, "document");
        AppendDocument(out, ids_, limits_.maxObjects);
        Member(out, "calls").Raw("[");
        host_.log().AddListener(this);
        Flush();
        return true;
    }

    bool Finish() {
        host_.log().RemoveListener(this);
        JsonWriter out(file_.pending(), place(), [this] { file_.WriteOut(); });
        AppendEnd(out, true);
        return file_.Close("");
    }

    void MessageBegun(const char* caller, const char* selector, uint64_t firstCall) override {
        inProgress_ = {caller, selector, firstCall};
        callsInMessage_ = 0;
        if (fit_)
            fit_->MessageBegun(selector, host_.log().messages().size());
        Flush();
    }

    void CallMade(const CallRecord& call) override {
        ++callsInMessage_;
        if (fit_)
            fit_->CallMade(call);
        if (call.result == 0 && call.operation == "UserShowMessage")
            shownCalls_.push_back(call.sequence);
        if (call.result == 0 && call.operation == "UrlOpenPage")
            pageCalls_.push_back(call.sequence);
        if (listed_ < HeadCalls()) {
            JsonWriter out(file_.pending(), place());
            Item(out, listed_++ == 0);
            AppendCall(out, call, ids_, limits_.maxObjects);
        } else {
            Keep(call);
        }
        const size_t pending = file_.pending().size();
        if ((callsInMessage_ <= kCallsOneByOne && lastEnd_ <= kWriteBlockBytes) ||
            pending >= std::max(kWriteBlockBytes, lastEnd_))
            Flush();
    }

    void MessageEnded(const MessageRecord&) override {
        inProgress_.reset();
        if (fit_)
            fit_->MessageEnded();
        Flush();
    }

private:
    struct Message {
        std::string caller;
        std::string selector;
        uint64_t firstCall;
    };
    // A listed call kept as text while it may still be among the last ones listed.
    struct Kept {
        uint64_t sequence;
        TextBuffer text;
    };

    JsonPlace place() const {
        return form_ == Form::Report ? JsonPlace::ScriptElement : JsonPlace::Anywhere;
    }

    // Calls listed as they come: all of them, or the first half of a report's.
    size_t HeadCalls() const {
        return limits_.maxCalls == SIZE_MAX ? SIZE_MAX : limits_.maxCalls / 2;
    }

    // Past the first half, a report keeps the last calls, the oldest one going each time a new
    // one comes once there are as many as the other half.
    void Keep(const CallRecord& call) {
        const size_t room = limits_.maxCalls - HeadCalls();
        if (room == 0)
            return Omit(call.sequence);
        Kept* slot = nullptr;
        if (kept_.size() < room) {
            slot = &kept_.emplace_back();
        } else {
            slot = &kept_[keptNext_];
            Omit(slot->sequence);
            keptNext_ = (keptNext_ + 1) % room;
        }
        slot->sequence = call.sequence;
        slot->text.clear();
        JsonWriter out(slot->text, place());
        AppendCall(out, call, ids_, limits_.maxObjects);
    }

    void Omit(uint64_t sequence) {
        if (omitted_ == 0)
            omittedFrom_ = sequence;
        omittedTo_ = sequence;
        ++omitted_;
    }

    void Flush() {
        end_.clear();
        JsonWriter out(end_, place());
        AppendEnd(out, false);
        file_.Flush(end_.view());
        lastEnd_ = end_.size();
    }

    // Everything after the calls listed so far: the session as it ended, or, before the end, as
    // a session that ended early would leave it.
    void AppendEnd(JsonWriter& out, bool finished) const {
        const CallLog& log = host_.log();
        bool first = listed_ == 0;
        for (size_t i = 0; i < kept_.size(); ++i) {
            Item(out, first).Raw(kept_[(keptNext_ + i) % kept_.size()].text.view());
            out.ItemDone();
            first = false;
        }
        EndList(out, first);
        Member(out, "callCount").Count(log.totalCalls());
        Member(out, "callsOmitted");
        if (omitted_ == 0) {
            out.Null();
        } else {
            out.Raw("{").Key("count").Count(omitted_);
            out.Next().Key("from").Count(omittedFrom_);
            out.Next().Key("to").Count(omittedTo_).Raw("}");
        }
        Member(out, "before");
        AppendView(out, input_.before);
        Member(out, "after");
        AppendView(out, host_.view());
        Member(out, "messages").Raw("[");
        for (size_t i = 0; i < log.messages().size(); ++i) {
            const MessageRecord& message = log.messages()[i];
            Item(out, i == 0);
            AppendMessage(out, message.caller, message.selector, message.result, message.firstCall);
        }
        if (inProgress_) {
            // The message the session ended in has no answer.
            Item(out, log.messages().empty());
            AppendMessage(out, inProgress_->caller, inProgress_->selector, std::nullopt,
                          inProgress_->firstCall);
        }
        EndList(out, log.messages().empty() && !inProgress_);
        Member(out, "menus").Raw("[");
        for (size_t i = 0; i < input_.menuItems.size(); ++i) {
            Item(out, i == 0).Raw("{").Key("path").String(input_.menuItems[i].path);
            out.Next().Key("enabled").Bool(input_.menuItems[i].enabled).Raw("}");
        }
        EndList(out, input_.menuItems.empty());
        Member(out, "fit");
        if (finished && fit_)
            fit_->Append(out);
        else
            out.Null();
        Member(out, "shown");
        AppendLinked(out, host_.messageBox().shown, shownCalls_);
        Member(out, "pagesOpened");
        AppendLinked(out, host_.url().pagesOpened, pageCalls_);
        Member(out, "violations").Raw("[");
        for (size_t i = 0; i < log.violations().size(); ++i) {
            Item(out, i == 0).Raw("{").Key("text").String(log.violations()[i]);
            out.Next().Key("call");
            AppendLink(out, log.violationCalls()[i]);
            out.Raw("}");
        }
        EndList(out, log.violations().empty());
        AppendBalance(out, finished);
        Member(out, "ended").String(finished ? "normally" : "early");
        Member(out, "exitStatus").Integer(finished ? input_.exitStatus : kEndedEarlyStatus);
        out.Raw(form_ == Form::Report ? "\n}" : "\n}\n");
        if (form_ == Form::Report)
            out.Raw(page_.after);
    }

    // {"ok", "problems": [...]}, a member a line and a problem a line.
    void AppendBalance(JsonWriter& out, bool finished) const {
        const int depth = kTraceMemberDepth + 1; // of the balance's members
        Member(out, "balance").Raw("{").Line(depth).Key("ok");
        out.Bool(finished && input_.balance.ok).Raw(",").Line(depth).Key("problems").Raw("[");
        const std::vector<std::string> notJudged{kNotJudged};
        const std::vector<std::string>& problems = finished ? input_.balance.problems : notJudged;
        for (size_t i = 0; i < problems.size(); ++i)
            out.Raw(i > 0 ? "," : "").Line(depth + 1).String(problems[i]);
        if (!problems.empty())
            out.Line(depth);
        out.Raw("]").Line(kTraceMemberDepth).Raw("}");
    }

    SimHost& host_;
    const SessionTraceInput& input_;
    Form form_;
    TraceLimits limits_;
    ArtIds ids_;
    std::unique_ptr<FitReader> fit_; // none: the trace's "fit" is null
    LiveFile file_;
    PageAround page_;
    size_t listed_ = 0; // calls in the file's body
    std::vector<Kept> kept_;
    size_t keptNext_ = 0; // the oldest of kept_ once it is full
    uint64_t omitted_ = 0;
    uint64_t omittedFrom_ = 0;
    uint64_t omittedTo_ = 0;
    std::optional<Message> inProgress_;
    uint64_t callsInMessage_ = 0;
    std::vector<uint64_t> shownCalls_;
    std::vector<uint64_t> pageCalls_;
    TextBuffer end_;
    size_t lastEnd_ = 0; // the size of the end last written
};

SessionTraceWriter::SessionTraceWriter(SimHost& host, const SessionTraceInput& input, Form form)
    : writing_(std::make_unique<Writing>(host, input, form)) {}

SessionTraceWriter::~SessionTraceWriter() = default;

bool SessionTraceWriter::Open(const std::string& path) {
    return writing_->Open(path);
}

bool SessionTraceWriter::Finish() {
    return writing_->Finish();
}

} // namespace simhost
