// The host's session: messages to the module, suite bookkeeping and art lists.
#include "simhost/engine/simulated_host.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "simhost/engine/flight_record.h"
#include "simhost/text/pointer_text.h"

namespace simhost {

namespace {

SimHost* gActiveHost = nullptr;

// A message record: the header, the message kind's field at offset 32, and zeroed room beyond.
struct MessageRecordBytes {
    MessageHeader header;
    Handle payload;
    unsigned char room[64];
};
static_assert(offsetof(MessageRecordBytes, payload) == 32);

} // namespace

SimHost::SimHost() : suiteUse_(kGrantedSuiteCount) {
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

bool SimHost::LoadModule(const std::string& path) {
    Flight().BeginLoading();
    const bool loaded = module_.LoadFile(path);
    Flight().EndLoading();
    return loaded;
}

void SimHost::UseInProcessModule(PluginMainFn entry) {
    module_.UseInProcess(entry);
}

Handle SimHost::pluginRef() const {
    return pluginRef_;
}

Result SimHost::Deliver(const char* caller, const char* selector, void* record) {
    if (!module_.loaded()) {
        log_.RecordViolation(std::string("message ") + caller + "/" + selector +
                             " sent while the module's code is not loaded");
        return kNotLoaded;
    }
    const size_t stringsBefore = strings_.live();
    const size_t listsBefore = artLists_.size();
    const uint64_t firstCall = log_.totalCalls() + 1;
    const uint64_t failedBefore = log_.failedCalls();
    Flight().BeginMessage(caller, selector);
    const Result result = module_.entry()(caller, selector, record);
    Flight().EndMessage();
    instance_ = static_cast<MessageHeader*>(record)->instance;
    if (strings_.live() > stringsBefore || artLists_.size() > listsBefore)
        ++messagesLeaking_;
    log_.RecordMessage({caller, selector, result, firstCall, log_.failedCalls() - failedBefore});
    return result;
}

Result SimHost::Send(const char* caller, const char* selector, Handle payload) {
    MessageRecordBytes record{};
    record.header.hostData = &hostDataToken_;
    record.header.pluginRef = pluginRef();
    record.header.instance = instance_;
    record.header.basic = basicSuite();
    record.payload = payload;
    return Deliver(caller, selector, &record);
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
    if (!module_.Reload()) {
        log_.RecordViolation("reload: " + module_.error());
        return kNotLoaded;
    }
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
    *table = GrantedSuiteTable(static_cast<size_t>(index));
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
    SuiteUse& use = suiteUse_[static_cast<size_t>(index)];
    if (use.useCount == 0) {
        log_.RecordViolation("release of \"" + shown + "\" " + std::to_string(version) +
                             ", which is not acquired");
        return kSuiteNotFound;
    }
    --use.useCount;
    ++use.releases;
    return 0;
}

void SimHost::RecordSuiteEvent(bool acquisition, const char* name, int32_t version, Result result) {
    (acquisition ? acquisitions_ : releases_)
        .push_back({name != nullptr ? name : "(null)", version, result});
}

ArtList SimHost::NewArtList(const std::vector<Art*>& art) {
    auto* elements = new Handle[art.empty() ? 1 : art.size()];
    for (size_t i = 0; i < art.size(); ++i)
        elements[i] = art[i]->handle();
    auto* list = new Handle*(elements);
    artLists_.push_back(list);
    return list;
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
    if (const Art* art = document_.FromHandle(handle))
        return "art '" + art->name + "'";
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
