// The simulated host: loads the module, sends it messages the way the real host does, grants it
// suites, answers its calls from a document, a view, menus and smaller services, and watches
// the protocol.
//
// Only one SimHost is active at a time: the suite functions are plain C functions that reach
// the active host through one process-wide pointer, set by the constructor and cleared by the
// destructor (a second host made while one is active throws std::logic_error).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/abi_types.h"
#include "host/framework_suites.h"
#include "simhost/engine/art_handles.h"
#include "simhost/engine/balance_rules.h"
#include "simhost/engine/call_log.h"
#include "simhost/engine/codes.h"
#include "simhost/engine/faults.h"
#include "simhost/engine/granted_tables.h"
#include "simhost/engine/module_code.h"
#include "simhost/engine/suite_list.h"
#include "simhost/state/document.h"
#include "simhost/state/menus.h"
#include "simhost/state/services.h"
#include "simhost/state/view.h"
#include "simhost/text/handle_roles.h"

struct BasicSuite;

namespace simhost {

struct MessageRecordBytes;
struct MessageTexts;

// One SuiteAcquire or SuiteRelease as the module asked for it.
struct SuiteEvent {
    std::string name;
    int32_t version;
    Result result;
};

struct SuiteUse {
    uint32_t useCount = 0; // acquisitions not yet given back
    uint32_t acquisitions = 0;
    uint32_t releases = 0;
};

class SimHost {
public:
    SimHost();
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    static SimHost* Active();

    // ----- the strict host (set before LoadModule; the validator's host): each load of the code
    // at a new address with the old range made inaccessible, fresh suite tables, a fresh message
    // record, basic suite, caller and selector text for every message, poisoned tables once given
    // back, once their message has ended or left by an earlier load (a call through one is a
    // violation that ends the message: PoisonedEntryCalled), art handles of each message's own
    // (art_handles.h; one from an earlier message is refused as stale), menu group names handed
    // out as texts of the message, spoilt when it ends, results narrower than a register with
    // the upper bits set, a release of a suite the module does not hold (its acquisition was
    // refused) and a page opened after the host said pages cannot be opened are violations.
    void SetStrict(bool strict);
    bool strict() const { return tables_.strict(); }

    // ----- the module
    bool LoadModule(const std::string& path); // reason in module().error()
    void UseInProcessModule(PluginMainFn entry);
    ModuleCode& module() { return module_; }
    const ModuleCode& module() const { return module_; }

    // ----- messages; each returns PluginMain's result
    Result Startup();
    Result Shutdown(); // also judges the balance (JudgeBalance) into lastBalance()
    Result Notify(Handle notifier, const char* selector = "AI Notify");
    // Fires every registered notifier of this kind, in registration order; the first nonzero
    // result, or 0.
    Result NotifyKind(const std::string& kind);
    Result ApplicationStarted() { return NotifyKind(host::kApplicationStartedNotifierKind); }
    Result MenuGo(Handle item);
    // An update message naming item (null: the first item added that wants update messages).
    Result MenuUpdate(Handle item = nullptr);
    Result Unload(); // "SP Access"/"Unload", then the code leaves the process
    Result Reload(); // the code comes back, then "SP Access"/"Reload"
    // Any message: the 32-byte header, followed by payload at offset 32.
    Result Send(const char* caller, const char* selector, Handle payload = nullptr);

    Handle pluginRef() const;
    void* instanceSlot() const { return instance_; }

    // ----- what the module works on (each also read-only, for a host looked at after the fact)
    Document& document() { return document_; }
    const Document& document() const { return document_; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    Menus& menus() { return menus_; }
    const Menus& menus() const { return menus_; }
    HostStrings& strings() { return strings_; }
    const HostStrings& strings() const { return strings_; }
    PluginRegistry& plugins() { return plugins_; }
    const PluginRegistry& plugins() const { return plugins_; }
    UrlService& url() { return url_; }
    const UrlService& url() const { return url_; }
    MessageBox& messageBox() { return messageBox_; }
    const MessageBox& messageBox() const { return messageBox_; }

    // ----- watching and failing
    CallLog& log() { return log_; }
    const CallLog& log() const { return log_; }
    Faults& faults() { return faults_; }
    const Faults& faults() const { return faults_; }
    const std::vector<std::string>& violations() const { return log_.violations(); }
    const std::vector<SuiteEvent>& suiteAcquisitions() const { return acquisitions_; }
    const std::vector<SuiteEvent>& suiteReleases() const { return releases_; }
    const SuiteUse& suiteUse(size_t grantedIndex) const { return suiteUse_.at(grantedIndex); }
    size_t liveArtLists() const { return artLists_.size(); }
    // Messages at whose end a host string or art list made during the message was still live.
    uint32_t messagesLeakingHandles() const { return messagesLeaking_; }
    const BalanceReport& lastBalance() const { return lastBalance_; }
    // Clears the call log, the suite events and the balance counters (not the document).
    void ClearRecords();

    // ----- used by the suite functions (engine/operations)
    const BasicSuite* basicSuite() const;
    bool SuiteHeld(size_t grantedIndex) const { return suiteUse_[grantedIndex].useCount > 0; }
    Result AcquireSuite(const char* name, int32_t version, const void** table);
    Result ReleaseSuite(const char* name, int32_t version);
    void RecordSuiteEvent(bool acquisition, const char* name, int32_t version, Result result);
    // A call through a poisoned entry (granted_tables.h): records the violation, then ends
    // the process through abort() with the violation as the flight record's stop reason, so
    // that the last words name the call. suite may be kBasicSuiteIndex.
    [[noreturn]] void PoisonedEntryCalled(size_t suite, size_t entry);
    // UrlCheckAvailable answered that pages cannot be opened (host call `call`).
    void NotePagesUnavailable(uint64_t call) { pagesUnavailableAt_ = call; }
    uint64_t pagesUnavailableAt() const { return pagesUnavailableAt_; }
    // Each list made is named "art list N" by the order it was made in, as the comparison of
    // two traces names it, so that the log and the report read alike.
    ArtList NewArtList(const std::vector<Art*>& art);
    // The handle of art for the message in progress, and the art a handle the module passed
    // stands for (art_handles.h).
    Handle ArtHandleFor(const Art& art) { return artHandles_.HandOut(document_, art); }
    ArtHandles::Found ResolveArtHandle(Handle handle) const {
        return artHandles_.Resolve(document_, handle);
    }
    const ArtHandles& artHandles() const { return artHandles_; }
    // A text of the host's that the module may read until the message in progress ends: the
    // host's own on the everyday host; on the strict host a copy of its own, spoilt when the
    // message ends, as its caller and selector texts are.
    const char* TextForMessage(const std::string& text);
    bool ReleaseArtList(void* handle);
    // The name the list at this address was made under ("art list 2"); "" for one never made.
    std::string ArtListName(const void* handle) const;
    std::string Describe(Handle handle) const; // "art 'name'", "item 'key'", ... for the log

private:
    // texts: what the module is handed as caller and selector (null: the host's own).
    Result Deliver(const char* caller, const char* selector, void* record,
                   const MessageTexts* texts);

    ModuleCode module_;
    Document document_;
    View view_;
    Menus menus_;
    HostStrings strings_;
    PluginRegistry plugins_;
    UrlService url_;
    MessageBox messageBox_;
    CallLog log_;
    Faults faults_;
    std::vector<SuiteUse> suiteUse_;
    GrantedTables tables_;
    // Per suite: acquisitions answered 0 not yet given back, as the module sees them (a failed
    // acquisition that did its work is not among them), and the host call of the last
    // acquisition answered with a failure since the last one answered 0 (0: none).
    std::vector<uint32_t> heldByModule_;
    std::vector<uint64_t> lastRefusal_;
    uint64_t pagesUnavailableAt_ = 0; // in the message in progress; 0: not said
    std::vector<std::unique_ptr<MessageRecordBytes>> records_; // strict: one per message
    std::vector<std::unique_ptr<MessageTexts>> texts_;         // strict: one per message
    ArtHandles artHandles_;
    // strict: every text handed out by TextForMessage, kept so that no address is reused; those
    // from handedTextsOfMessage_ on serve the message in progress.
    std::vector<std::unique_ptr<std::string>> handedTexts_;
    size_t handedTextsOfMessage_ = 0;
    std::vector<SuiteEvent> acquisitions_;
    std::vector<SuiteEvent> releases_;
    std::vector<Handle**> artLists_;
    HandleRoles artListNames_;
    BalanceReport lastBalance_;
    uint32_t messagesLeaking_ = 0;
    void* instance_ = nullptr;
    char pluginRefToken_ = 0;
    Handle pluginRef_ = &pluginRefToken_; // the plug-in reference: the token's address
    char hostDataToken_ = 0;
};

} // namespace simhost
