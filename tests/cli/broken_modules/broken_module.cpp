// A tiny module of this protocol with one deliberate fault, for showing that the validator
// catches it and names the right check. The source is compiled once; each copy of the module
// (broken_<fault>, tests/cli/CMakeLists.txt) carries one of these faults, which its own small
// unit names (broken_module_fault.h):
//   keeps_suite                 keeps "AI Art Suite" after shut-down
//   leaks_art_list              never gives back the art list of its menu command
//   calls_after_release         asks for an art type through a suite it has just released
//   crashes_on_message          writes through a null pointer when a notifier fires
//   prints_success_line         prints the validator child's old success line at start-up and
//                               ends the process with status 0
//   garbles_and_aborts          prints invalid UTF-8 and control characters when a notifier
//                               fires, then aborts
//   notifier_fails              answers its notifier with a failure no host call gave it
//   leaks_when_empty            keeps the art list of its command when nothing is selected
//   hangs_on_command            never returns from its menu command
//   crashes_when_refused        uses a suite the host refused, so that every failed
//                               acquisition crashes it
//   releases_twice_in_plain_group releases the art list of its command a second time when the
//                               selection is one group holding no clipping path
//   releases_refused_suite      asks for "AI Real Math Suite" in its command and gives it back
//                               even when the host refused to hand it out
//   calls_old_code              keeps its command's function in the instance slot and, after a
//                               reload, still calls the one of the code it had before
//   keeps_old_basic_suite       keeps the basic suite in the instance slot and, after a reload,
//                               still uses the one of the code it had before
//   keeps_first_basic_suite     takes the basic suite from the first message after its code
//                               was loaded and uses that one in every later message
//   reacquires_on_reload        acquires every suite again on a reload, also on one sent while
//                               it holds them (no unload before it), and gives each back once
//   works_while_unloaded        keeps its suite pointers when it gives the suites back at
//                               unload, and still runs its command when chosen after an unload
//                               that kept its code in place
//   knows_caller_by_address     keeps the address of its start-up's caller text in its instance
//                               and takes a message whose caller lies there for "SP Interface",
//                               so that it knows shut-down by that address
//   matches_any_case            matches callers and selectors without regard to letter case
//   reads_wide_boolean          reads UrlCheckAvailable's 8-bit truth value as a 32-bit integer
//                               and opens a page in its command when it takes that for "yes"
//   shares_sibling_variable     walks the members of each selected object passing one variable
//                               as both the input and the output of ArtGetNextSibling, and
//                               never looks at the result
//   alerts_silent_code          reports its failures, but shows the alert for 361, a code that
//                               must stay silent
//   repeats_within_window       reports its failures, but never notes when it showed a code, so
//                               the same code shows again within 5 seconds
//   leaks_host_string           never destroys the label it made for its menu item
//   leaves_context_open         enters the application context in its command, never leaves it
//   keeps_instance              leaves its instance in the host's slot after shut-down
//   command_fails               answers its menu command with a failure no host call gave it
//   calls_uncatalogued          calls an entry of "AI Art Suite" that the host does not offer
//   does_nothing                acquires nothing, registers nothing, answers every message 0,
//                               and writes through a null pointer on any menu message
//   hangs_in_startup            spins for ever in start-up, with SIGTERM ignored
//   leaks_in_second_session     keeps the art list of its command once it has been started a
//                               second time in one load (shut down, then started again)
//   throws_on_update            prints a line, then lets a C++ exception out of PluginMain,
//                               when the host sends a menu update
//   busy_startup                works on in start-up for 1.5 s by its own clock, asking the host
//                               for the menu update flags every millisecond, then starts
//   calls_forever               asks the host for the menu update flags every millisecond in
//                               start-up, for ever
//   keeps_art_handle            keeps the first object its command found and asks for its
//                               type again at shut-down, with the handle of that earlier message
//   keeps_group_name            keeps the host's name text of the "View" group from start-up and,
//                               in its command, answers 'BRKN' when the kept name no longer reads
//                               "View" (it takes its menu for gone)
// Apart from its fault it keeps every rule: one menu item, one notifier, suites acquired at
// start-up and at a reload that finds them given back, released at unload and shut-down, every
// message but the lifecycle's answered 0 with no host call while unloaded, its instance in the
// host's slot from start-up to shut-down. A fault's code runs in its own copy alone, and the
// library functions only some faults call are reached through the copy (kBrokenCopy.calls), so that
// a copy links, and on Windows imports, none that its fault does not call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/suite_entry.h"
#include "tests/cli/broken_modules/broken_module_fault.h"

#if defined(_WIN32)
#define BROKEN_EXPORT __declspec(dllexport)
#else
#define BROKEN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

bool Has(BrokenFault fault) {
    return kBrokenCopy.fault == fault;
}

const BrokenLibraryCalls& Library() {
    return kBrokenCopy.calls;
}

// The faults whose module reports its failures.
bool ReportsFailures() {
    return Has(BrokenFault::AlertsSilentCode) || Has(BrokenFault::RepeatsWithinWindow);
}

const BasicSuite* gBasic = nullptr;
const ArtSuite* gArt = nullptr;
const MatchingArtSuite* gMatching = nullptr;
const MenuSuite* gMenu = nullptr;
const NotifierSuite* gNotifier = nullptr;
const UnicodeStringSuite* gStrings = nullptr;

struct SuiteSlot {
    const char* name;
    int32_t version;
    const void** table;
};
SuiteSlot gSlots[] = {
    {"AI Art Suite", 21, reinterpret_cast<const void**>(&gArt)},
    {"AI Matching Art Suite", 7, reinterpret_cast<const void**>(&gMatching)},
    {"AI Menu Suite", 11, reinterpret_cast<const void**>(&gMenu)},
    {"AI Notifier Suite", 4, reinterpret_cast<const void**>(&gNotifier)},
    {"AI Unicode String Suite", 9, reinterpret_cast<const void**>(&gStrings)},
};

// The suites are held from a successful AcquireAll to the next ReleaseAll: a host may keep the
// code in place through an unload, and may send a reload to a module it never unloaded.
bool gHolding = false;

Result AcquireAll() {
    gHolding = true;
    for (SuiteSlot& slot : gSlots) {
        if (Result result = gBasic->SuiteAcquire(slot.name, slot.version, slot.table)) {
            *slot.table = nullptr;
            if (Has(BrokenFault::CrashesWhenRefused)) {
                const ArtSuite* volatile refused = nullptr;
                int16_t type = 0;
                refused->ArtGetType(nullptr, &type);
            }
            return result;
        }
    }
    return 0;
}

void ReleaseAll(bool atShutdown) {
    gHolding = false;
    for (SuiteSlot& slot : gSlots) {
        if (*slot.table == nullptr)
            continue;
        const bool artAtShutdown = atShutdown && std::strcmp(slot.name, "AI Art Suite") == 0;
        if (Has(BrokenFault::KeepsSuite) && artAtShutdown)
            continue;
        gBasic->SuiteRelease(slot.name, slot.version);
        if (Has(BrokenFault::CallsAfterRelease) && artAtShutdown) {
            int16_t type = 0;
            gArt->ArtGetType(nullptr, &type);
        }
        if (!Has(BrokenFault::WorksWhileUnloaded) || atShutdown)
            *slot.table = nullptr;
    }
}

Handle gItem = nullptr;
// Start-ups since the code was loaded.
int gStartups = 0;
// keeps_art_handle: the first object of the last command's selection.
Handle gKeptArt = nullptr;
// keeps_group_name: the host's name text of the "View" group, read at start-up.
const char* gKeptGroupName = nullptr;

// The host's name text of the group of that name, or null.
const char* FindGroupName(const char* wanted) {
    int32_t count = 0;
    if (gMenu->MenuCountGroups(&count) != 0)
        return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        Handle group = nullptr;
        const char* name = nullptr;
        if (gMenu->MenuGetNthGroup(i, &group) != 0 || gMenu->MenuGetGroupName(group, &name) != 0)
            return nullptr;
        if (name != nullptr && std::strcmp(name, wanted) == 0)
            return name;
    }
    return nullptr;
}

void Install(MessageHeader* header) {
    if (Has(BrokenFault::KeepsGroupName))
        gKeptGroupName = FindGroupName("View");
    HostTextHandle label = nullptr;
    if (gStrings->TextCreateFromBytes(&label, "Broken", 6, 0) != 0)
        return;
    const MenuItemSpec spec{"View", label};
    gMenu->MenuAddItem(header->pluginRef, "Broken", &spec, 1, &gItem);
    if (!Has(BrokenFault::LeaksHostString))
        gStrings->TextDestroy(&label);
    Handle notifier = nullptr;
    gNotifier->NotifierAdd(header->pluginRef, "Broken", "AI Application Started Notifier",
                           &notifier);
}

void Release(ArtList list) {
    const MdMemorySuite* memory = nullptr;
    if (gBasic->SuiteAcquire("AI MdMemory Suite", 3, reinterpret_cast<const void**>(&memory)) != 0)
        return;
    memory->MemoryReleaseHandle(list);
    gBasic->SuiteRelease("AI MdMemory Suite", 3);
}

// One group selected, holding no clipping path.
bool PlainGroupSelected(ArtList list, int32_t count) {
    int16_t type = 0;
    if (count != 1 || gArt->ArtGetType((*list)[0], &type) != 0 || type != kArtTypeGroup)
        return false;
    ArtMatchSpec clipping{kArtTypeAny, 0, kArtAttrClipMask, kArtAttrClipMask};
    ArtList inside = nullptr;
    int32_t clippingPaths = 0;
    gMatching->MatchingFindArtInArt((*list)[0], &clipping, 1, &inside, &clippingPaths);
    if (inside != nullptr)
        Release(inside);
    return clippingPaths == 0;
}

// Takes and gives back a suite it has no use for; the fault is in the giving back.
void BorrowRealMath() {
    const void* math = nullptr;
    const Result refused = gBasic->SuiteAcquire("AI Real Math Suite", 5, &math);
    if (refused != 0 && !Has(BrokenFault::ReleasesRefusedSuite))
        return;
    gBasic->SuiteRelease("AI Real Math Suite", 5);
}

void OpenPageIfAvailable() {
    const UrlSuite* url = nullptr;
    if (gBasic->SuiteAcquire("AI URL Suite", 3, reinterpret_cast<const void**>(&url)) != 0)
        return;
    using WideCheck = int32_t (*)();
    const auto check =
        reinterpret_cast<WideCheck>(reinterpret_cast<HostEntry>(url->UrlCheckAvailable));
    if (check() != 0)
        url->UrlOpenPage("https://example.invalid/broken");
    gBasic->SuiteRelease("AI URL Suite", 3);
}

void WalkMembers(ArtList list, int32_t count) {
    for (int32_t i = 0; list != nullptr && i < count; ++i) {
        Handle member = nullptr;
        gArt->ArtGetFirstChild((*list)[i], &member);
        while (member != nullptr)
            gArt->ArtGetNextSibling(member, &member);
    }
}

// Enters the application context and never leaves it.
void EnterContext(Handle plugin) {
    const ContextSuite* context = nullptr;
    if (gBasic->SuiteAcquire("AI Context Suite", 10, reinterpret_cast<const void**>(&context)) != 0)
        return;
    Handle entered = nullptr;
    context->ContextPushApp(plugin, &entered);
    gBasic->SuiteRelease("AI Context Suite", 10);
}

// Entry 5 of "AI Art Suite" is reserved space the host fills with a trap. Called as the host's
// entries are made, answering a result, so that only the entry itself is wrong.
void CallUncataloguedEntry() {
    using ReservedEntry = Result (*)();
    const HostEntry* entries = reinterpret_cast<const HostEntry*>(gArt);
    reinterpret_cast<ReservedEntry>(entries[5])();
}

// Asks the host for something every millisecond for seconds by the module's own clock; for
// ever when seconds is negative.
void KeepCallingHost(double seconds) {
    const double start = Library().steadySeconds();
    for (double next = start;;) {
        const double now = Library().steadySeconds();
        if (seconds >= 0 && now - start >= seconds)
            return;
        if (now < next)
            continue;
        next = now + 0.001;
        uint32_t inDocument = 0, selected = 0, other = 0;
        gMenu->MenuGetUpdateFlags(&inDocument, &selected, &other);
    }
}

Result Command(Handle plugin) {
    if (Has(BrokenFault::LeavesContextOpen))
        EnterContext(plugin);
    if (Has(BrokenFault::CallsUncatalogued))
        CallUncataloguedEntry();
    if (Has(BrokenFault::ReleasesRefusedSuite))
        BorrowRealMath();
    ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    ArtList list = nullptr;
    int32_t count = 0;
    gMatching->MatchingFindArt(&targeted, 1, &list, &count);
    if (Has(BrokenFault::KeepsArtHandle) && list != nullptr && count > 0)
        gKeptArt = (*list)[0];
    if (Has(BrokenFault::ReadsWideBoolean))
        OpenPageIfAvailable();
    if (Has(BrokenFault::SharesSiblingVariable))
        WalkMembers(list, count);
    if (Has(BrokenFault::LeaksWhenEmpty) && count == 0)
        return 0;
    if (Has(BrokenFault::LeaksInSecondSession) && gStartups > 1)
        return 0;
    if (Has(BrokenFault::HangsOnCommand)) {
        for (volatile bool forever = true; forever;) {
        }
    }
    if (Has(BrokenFault::ReleasesTwiceInPlainGroup) && list != nullptr &&
        PlainGroupSelected(list, count))
        Release(list);
    if (!Has(BrokenFault::LeaksArtList) && list != nullptr)
        Release(list);
    if (Has(BrokenFault::CommandFails))
        return 0x42524B4E; // 'BRKN'
    // A reload brings the code back without a start-up, and with it no kept name.
    if (Has(BrokenFault::KeepsGroupName) && gKeptGroupName != nullptr &&
        std::strcmp(gKeptGroupName, "View") != 0)
        return 0x42524B4E; // 'BRKN'
    return 0;
}

Result Notified() {
    if (Has(BrokenFault::CrashesOnMessage)) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (Has(BrokenFault::GarblesAndAborts)) {
        std::fputs("garbled \xFF\xFE\xC3 \x1B[31m\x01\x7F <&\"\n", stdout);
        Library().flushOutput();
        std::abort();
    }
    if (Has(BrokenFault::NotifierFails))
        return 0x42524B4E; // 'BRKN'
    return 0;
}

bool Is(const char* a, const char* b) {
    if (Has(BrokenFault::MatchesAnyCase)) {
        for (; *a != '\0' && *b != '\0'; ++a, ++b) {
            if (Library().lowerCase(static_cast<unsigned char>(*a)) !=
                Library().lowerCase(static_cast<unsigned char>(*b)))
                return false;
        }
        return *a == *b;
    }
    return std::strcmp(a, b) == 0;
}

// The report path of this module family, taken by the faults that report failures: silent
// codes dropped, a code shown again only 5 s after it was last shown, and an alert that borrows
// the user suite for itself.
constexpr Result Code(const char (&letters)[5]) {
    return FourCharCode(letters);
}
const Result kSilentCodes[] = {Code("FMT?"),
                               Code("RFSE"),
                               Code("AFTR"),
                               Code("VALD"),
                               Code("MOOT"),
                               Code("TRSH"),
                               Code("CHEK"),
                               Code("CHIT"),
                               Code("TLTK"),
                               Code("pFls"),
                               Code("S!Fd"),
                               Code("!Acq"),
                               Code("dsRP"),
                               Code("skpE"),
                               Code("DONE"),
                               Code("STOP"),
                               0};
// Silent too, but for alerts_silent_code.
constexpr Result kSilentNumber = 361;
constexpr Result kNotHandled = Code("!MSG");

// Kept by the host in the instance slot, so that it outlives an unload of the code.
struct ReportState {
    Result lastCode = 0;
    int64_t lastTime = 0;
};

bool Silent(Result code) {
    if (code == kSilentNumber)
        return !Has(BrokenFault::AlertsSilentCode);
    for (const Result* silent = kSilentCodes; *silent != 0; ++silent) {
        if (*silent == code)
            return true;
    }
    return false;
}

// The product has no texts, so the alert shows nothing; it only borrows the suite it would use.
void ShowAlert(Result code) {
    if (code == 0 || Silent(code))
        return;
    const void* user = nullptr;
    if (gBasic->SuiteAcquire("AI User Suite", 21, &user) == 0)
        gBasic->SuiteRelease("AI User Suite", 21);
}

void Report(ReportState* state, Result code) {
    if (state == nullptr || code == 0 || Silent(code)) {
        ShowAlert(code);
        return;
    }
    const int64_t now = Library().calendarSeconds();
    if (code == state->lastCode && now < state->lastTime + 5)
        return;
    state->lastCode = code;
    if (!Has(BrokenFault::RepeatsWithinWindow))
        state->lastTime = now;
    ShowAlert(code);
}

// What the module keeps in the host's instance slot: it lives on in the host across an unload
// and a reload, so whatever it points into the module's own code must be bound again on reload.
struct Instance {
    const BasicSuite* basic;
    Result (*command)(Handle plugin);
    Handle item;               // the host's handle: the same across reloads
    const char* startupCaller; // knows_caller_by_address
};

// The instance of the faults that report failures, which keeps their report state too.
struct ReportingInstance : Instance {
    ReportState report;
};

Instance* NewInstance() {
    if (ReportsFailures())
        return new (Library().allocate(sizeof(ReportingInstance))) ReportingInstance{};
    return new (Library().allocate(sizeof(Instance))) Instance{};
}

void DeleteInstance(Instance* instance) {
    if (instance != nullptr)
        Library().release(instance);
}

Instance* InstanceOf(void* message) {
    return static_cast<Instance*>(static_cast<MessageHeader*>(message)->instance);
}

ReportState* ReportStateOf(Instance* instance) {
    return instance != nullptr ? &static_cast<ReportingInstance*>(instance)->report : nullptr;
}

// After a reload the instance must point into the code and at the basic suite of this load.
void Rebind(void* message) {
    Instance* instance = InstanceOf(message);
    if (instance == nullptr)
        return;
    gItem = instance->item;
    if (!Has(BrokenFault::CallsOldCode))
        instance->command = &Command;
    if (!Has(BrokenFault::KeepsOldBasicSuite))
        instance->basic = static_cast<MessageHeader*>(message)->basic;
}

Result RunCommand(void* message) {
    const Handle plugin = static_cast<MessageHeader*>(message)->pluginRef;
    if (Has(BrokenFault::CallsOldCode))
        return InstanceOf(message)->command(plugin);
    return Command(plugin);
}

} // namespace

extern "C" BROKEN_EXPORT Result PluginMain(const char* caller, const char* selector,
                                           void* message) {
    auto* header = static_cast<MessageHeader*>(message);
    if (!Has(BrokenFault::KeepsFirstBasicSuite) || gBasic == nullptr)
        gBasic = header->basic;
    if (Has(BrokenFault::KeepsOldBasicSuite) && header->instance != nullptr)
        gBasic = InstanceOf(message)->basic;
    if (Has(BrokenFault::DoesNothing)) {
        if (Is(caller, "AI Menu")) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
        return 0;
    }
    if (Has(BrokenFault::HangsInStartup) && Is(caller, "SP Interface") && Is(selector, "Startup")) {
        Library().ignoreTermination();
        for (volatile bool spinning = true; spinning;) {
        }
    }
    if (Is(caller, "SP Interface") && Is(selector, "Startup")) {
        if (Has(BrokenFault::PrintsSuccessLine)) {
            std::fputs("end pass\n", stdout);
            Library().flushOutput();
            Library().exitPassing();
        }
        if (Result result = AcquireAll()) {
            ReleaseAll(false);
            if (ReportsFailures())
                Report(nullptr, result);
            return result;
        }
        Install(header);
        if (Has(BrokenFault::BusyStartup))
            KeepCallingHost(1.5);
        if (Has(BrokenFault::CallsForever))
            KeepCallingHost(-1);
        ++gStartups;
        Instance* instance = NewInstance();
        instance->basic = header->basic;
        instance->command = &Command;
        instance->item = gItem;
        instance->startupCaller = caller;
        header->instance = instance;
        return 0;
    }
    const bool fromInterface = Has(BrokenFault::KnowsCallerByAddress) && header->instance != nullptr
                                   ? caller == InstanceOf(message)->startupCaller
                                   : Is(caller, "SP Interface");
    if (fromInterface && Is(selector, "Shutdown")) {
        if (Has(BrokenFault::KeepsArtHandle) && gKeptArt != nullptr && gHolding) {
            int16_t type = 0;
            gArt->ArtGetType(gKeptArt, &type);
        }
        ReleaseAll(true);
        if (!Has(BrokenFault::KeepsInstance)) {
            DeleteInstance(InstanceOf(message));
            header->instance = nullptr;
        }
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Unload")) {
        ReleaseAll(false);
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Reload")) {
        Rebind(message);
        if (gHolding && !Has(BrokenFault::ReacquiresOnReload))
            return 0;
        Result result = AcquireAll();
        if (result != 0)
            ReleaseAll(false);
        if (ReportsFailures()) {
            // The instance's "not handled" is no failure.
            if (result == kNotHandled)
                result = 0;
            Report(ReportStateOf(InstanceOf(message)), result);
        }
        return result;
    }
    if (!gHolding && !Has(BrokenFault::WorksWhileUnloaded))
        return 0;
    if (Has(BrokenFault::ThrowsOnUpdate) && Is(caller, "AI Menu") && Is(selector, "AI Update")) {
        std::fputs("about to throw out of PluginMain\n", stdout);
        Library().flushOutput();
        Library().throwOut();
    }
    if (Is(caller, "AI Menu") && Is(selector, "AI Go")) {
        if (reinterpret_cast<MenuMessage*>(message)->menuItem == gItem)
            return RunCommand(message);
        return 0;
    }
    if (Is(caller, "AI Notifier") && Is(selector, "AI Notify"))
        return Notified();
    return 0;
}
