// The host's session: messages to the module, suite bookkeeping and art lists.
#include "simhost/engine/simulated_host.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "simhost/engine/flight_record.h"
#include "simhost/engine/host_clock.h"
#include "simhost/text/pointer_text.h"

namespace simhost {

namespace {

SimHost* gActiveHost = nullptr;

// What a message record the module should no longer read is filled with: its pointers point
// nowhere usable.
constexpr unsigned char kStaleRecordByte = 0xDB;
// What the caller and selector texts of a message that has ended read as, to their old length.
constexpr char kStaleTextCharacter = '?';

} // namespace

// The caller and selector the strict host hands one message: texts of their own, at addresses
// no other message's texts ever had, spoilt when the message ends (the host's texts serve that
// message alone), so that a module must compare them by their characters and within the message.
struct MessageTexts {
    std::string caller;
    std::string selector;
};

// A message record: the header, the message kind's field at offset 32, and zeroed room beyond.
struct MessageRecordBytes {
    MessageHeader header;
    Handle payload;
    unsigned char room[64];
};
static_assert(offsetof(MessageRecordBytes, payload) == 32);

SimHost::SimHost()
    : suiteUse_(kGrantedSuiteCount), heldByModule_(kGrantedSuiteCount),
      lastRefusal_(kGrantedSuiteCount) {
    if (gActiveHost != nullptr)
        throw std::logic_error("only one simulated host can be active at a time");
    gActiveHost = this;
    Flight().Reset();
}

SimHost::~SimHost() {
    for (Handle** list : artLists_) {
        delete[] * list;
        delete list;
    }
    gActiveHost = nullptr;
}

SimHost* SimHost::Active() {
    return gActiveHost;
}

void SimHost::SetStrict(bool strict) {
    tables_.SetStrict(strict);
    module_.SetFreshAddressEachLoad(strict);
    artHandles_.SetRenumberedEachMessage(strict);
}

const char* SimHost::TextForMessage(const std::string& text) {
    if (!strict())
        return text.c_str();
    handedTexts_.push_back(std::make_unique<std::string>(text));
    return handedTexts_.back()->c_str();
}

bool SimHost::LoadModule(const std::string& path) {
    Flight().BeginLoading();
    const bool loaded = module_.LoadFile(path);
    Flight().EndLoading();
    if (loaded) {
        tables_.NewLoad(module_.loads());
        AttachHostClock(module_);
    }
    return loaded;
}

const BasicSuite* SimHost::basicSuite() const {
    return tables_.basic();
}

void SimHost::UseInProcessModule(PluginMainFn entry) {
    module_.UseInProcess(entry);
}

Handle SimHost::pluginRef() const {
    return pluginRef_;
}

Result SimHost::Deliver(const char* caller, const char* selector, void* record,
                        const MessageTexts* texts) {
    if (!module_.loaded()) {
        log_.RecordViolation(std::string("message ") + caller + "/" + selector +
                             " sent while the module's code is not loaded");
        return kNotLoaded;
    }
    const size_t stringsBefore = strings_.live();
    const size_t listsBefore = artLists_.size();
    const uint64_t firstCall = log_.totalCalls() + 1;
    const uint64_t failedBefore = log_.failedCalls();
    pagesUnavailableAt_ = 0;
    Flight().BeginMessage(caller, selector);
    log_.BeginMessage(caller, selector, firstCall);
    const Result result =
        texts != nullptr ? module_.entry()(texts->caller.c_str(), texts->selector.c_str(), record)
                         : module_.entry()(caller, selector, record);
    Flight().EndMessage();
    instance_ = static_cast<MessageHeader*>(record)->instance;
    if (strings_.live() > stringsBefore || artLists_.size() > listsBefore)
        ++messagesLeaking_;
    log_.RecordMessage({caller, selector, result, firstCall, log_.failedCalls() - failedBefore});
    return result;
}

Result SimHost::Send(const char* caller, const char* selector, Handle payload) {
    MessageRecordBytes local{};
    // The strict host gives each message a record of its own, never reused, and spoils it when
    // the message ends: a module that keeps a pointer to it reads garbage, not the next one.
    if (strict())
        records_.push_back(std::make_unique<MessageRecordBytes>());
    MessageRecordBytes& record = strict() ? *records_.back() : local;
    record.header.hostData = &hostDataToken_;
    record.header.pluginRef = pluginRef();
    record.header.instance = instance_;
    record.header.basic = basicSuite();
    record.payload = payload;
    if (strict())
        texts_.push_back(std::make_unique<MessageTexts>(MessageTexts{caller, selector}));
    const Result result =
        Deliver(caller, selector, &record, strict() ? texts_.back().get() : nullptr);
    if (strict()) {
        std::memset(static_cast<void*>(&record), kStaleRecordByte, sizeof record);
        for (std::string* text : {&texts_.back()->caller, &texts_.back()->selector})
            std::fill(text->begin(), text->end(), kStaleTextCharacter);
        for (; handedTextsOfMessage_ < handedTexts_.size(); ++handedTextsOfMessage_) {
            std::string& text = *handedTexts_[handedTextsOfMessage_];
            std::fill(text.begin(), text.end(), kStaleTextCharacter);
        }
    }
    tables_.MessageEnded();
    artHandles_.MessageEnded();
    return result;
}

Result SimHost::Startup() {
    return Send("SP Interface", "Startup");
}

Result SimHost::Shutdown() {
    const Result result = Send("SP Interface", "Shutdown");
    lastBalance_ = JudgeBalance(*this);
    return result;
}

Result SimHost::Notify(Handle notifier, const char* selector) {
    return Send("AI Notifier", selector, notifier);
}

Result SimHost::NotifyKind(const std::string& kind) {
    std::vector<Handle> targets;
    for (const auto& notifier : plugins_.notifiers()) {
        if (notifier->kind == kind)
            targets.push_back(notifier->handle());
    }
    Result first = 0;
    for (Handle target : targets) {
        const Result result = Notify(target);
        if (first == 0)
            first = result;
    }
    return first;
}

Result SimHost::MenuGo(Handle item) {
    return Send("AI Menu", "AI Go", item);
}

Result SimHost::MenuUpdate(Handle item) {
    if (item == nullptr) {
        for (MenuItem* candidate : menus_.items()) {
            if (candidate->wantsUpdates() && candidate->plugin == pluginRef()) {
                item = candidate->handle();
                break;
            }
        }
    }
    return Send("AI Menu", "AI Update", item);
}

Result SimHost::Unload() {
    const Result result = Send("SP Access", "Unload");
    if (!module_.Unload())
        log_.RecordViolation("unload: " + module_.error());
    return result;
}

Result SimHost::Reload() {
    const uint32_t loadsBefore = module_.loads();
    if (!module_.Reload()) {
        log_.RecordViolation("reload: " + module_.error());
        return kNotLoaded;
    }
    if (module_.loads() != loadsBefore)
        tables_.NewLoad(module_.loads());
    AttachHostClock(module_);
    return Send("SP Access", "Reload");
}

Result SimHost::AcquireSuite(const char* name, int32_t version, const void** table) {
    if (name != nullptr) {
        if (auto code = faults_.SuiteRefusal(name)) {
            faults_.NoteFired(log_.totalCalls(), std::string("SuiteAcquire ") + name, *code,
                              Outputs::NotWritten);
            Flight().NoteFailedCall(log_.totalCalls(), "SuiteAcquire");
            return *code;
        }
    }
    const int index = FindGrantedSuite(name, version);
    if (index < 0)
        return kSuiteNotFound;
    *table = tables_.Grant(static_cast<size_t>(index));
    SuiteUse& use = suiteUse_[static_cast<size_t>(index)];
    ++use.useCount;
    ++use.acquisitions;
    return 0;
}

Result SimHost::ReleaseSuite(const char* name, int32_t version) {
    const int index = FindGrantedSuite(name, version);
    const std::string shown = name != nullptr ? name : "(null)";
    if (index < 0) {
        log_.RecordViolation("release of a suite the host never grants: \"" + shown + "\" " +
                             std::to_string(version));
        return kSuiteNotFound;
    }
    const auto suite = static_cast<size_t>(index);
    SuiteUse& use = suiteUse_[suite];
    // The strict host counts only what the module was told it got: an acquisition answered
    // with a failure handed nothing out, whatever the host did behind it.
    if (use.useCount == 0 || (strict() && heldByModule_[suite] == 0)) {
        std::string what =
            "release of \"" + shown + "\" " + std::to_string(version) + ", which is not acquired";
        if (strict())
            what =
                "SuiteRelease (host call #" + std::to_string(log_.totalCalls()) + ") of \"" +
                shown + "\" " + std::to_string(version) + ", which the module does not hold" +
                (lastRefusal_[suite] != 0 ? ": its acquisition at host call #" +
                                                std::to_string(lastRefusal_[suite]) + " was refused"
                                          : "");
        log_.RecordViolation(what);
        return kSuiteNotFound;
    }
    --use.useCount;
    ++use.releases;
    if (heldByModule_[suite] > 0)
        --heldByModule_[suite];
    if (use.useCount == 0)
        tables_.Released(suite, log_.totalCalls());
    return 0;
}

void SimHost::PoisonedEntryCalled(size_t suite, size_t entry) {
    const bool heldNow = suite < kGrantedSuiteCount && SuiteHeld(suite);
    const std::string what = tables_.DescribePoisonedCall(suite, entry, heldNow);
    const uint64_t sequence = log_.NextSequence();
    const char* operation = EntryName(suite, entry);
    Flight().NoteCall(sequence, operation != nullptr ? operation : "a poisoned entry");
    log_.RecordViolation(what);
    const std::string suiteName =
        suite < kGrantedSuiteCount ? kGrantedSuites[suite].name : std::string();
    log_.Record({sequence,
                 suiteName,
                 operation != nullptr ? operation : "entry",
                 "",
                 kTrapped,
                 false,
                 {},
                 {}});
    Flight().Stop(what.c_str());
    std::abort();
}

void SimHost::RecordSuiteEvent(bool acquisition, const char* name, int32_t version, Result result) {
    const int index = FindGrantedSuite(name, version);
    if (acquisition && index >= 0) {
        const auto suite = static_cast<size_t>(index);
        // A refusal explains a release the module does not hold only until an acquisition is
        // granted again: from then on an extra release is the module's own miscount.
        if (result == 0) {
            ++heldByModule_[suite];
            lastRefusal_[suite] = 0;
        } else {
            lastRefusal_[suite] = log_.totalCalls();
        }
    }
    (acquisition ? acquisitions_ : releases_)
        .push_back({name != nullptr ? name : "(null)", version, result});
}

ArtList SimHost::NewArtList(const std::vector<Art*>& art) {
    auto* elements = new Handle[art.empty() ? 1 : art.size()];
    for (size_t i = 0; i < art.size(); ++i)
        elements[i] = ArtHandleFor(*art[i]);
    auto* list = new Handle*(elements);
    artLists_.push_back(list);
    artListNames_.Made(PointerText(list), "art list");
    return list;
}

std::string SimHost::ArtListName(const void* handle) const {
    const std::string* name = artListNames_.Find(PointerText(handle));
    return name != nullptr ? *name : std::string();
}

bool SimHost::ReleaseArtList(void* handle) {
    for (auto it = artLists_.begin(); it != artLists_.end(); ++it) {
        if (*it == handle) {
            delete[] * *it;
            delete *it;
            artLists_.erase(it);
            return true;
        }
    }
    return false;
}

void SimHost::ClearRecords() {
    log_.Clear();
    acquisitions_.clear();
    releases_.clear();
    messagesLeaking_ = 0;
}

std::string SimHost::Describe(Handle handle) const {
    if (handle == nullptr)
        return "null";
    if (handle == pluginRef())
        return "plugin";
    const ArtHandles::Found found = ResolveArtHandle(handle);
    if (found.staleFrom != 0)
        return "art handle of message " + std::to_string(found.staleFrom) + " " +
               PointerText(handle);
    if (const Art* art = found.art) {
        // Made once for every call that names art: in one allocation.
        std::string described;
        described.reserve(art->name.size() + 6);
        return described.append("art '").append(art->name).append(1, '\'');
    }
    if (const MenuItem* item = menus_.ItemFromHandle(handle))
        return "item '" + item->key + "'";
    if (const MenuGroup* group = menus_.GroupFromHandle(handle))
        return "group '" + group->name + "'";
    if (const Notifier* notifier = plugins_.NotifierFromHandle(handle))
        return "notifier '" + notifier->name + "'";
    if (const std::string* text = strings_.Find(handle))
        return "text \"" + *text + "\"";
    return PointerText(handle);
}

} // namespace simhost
