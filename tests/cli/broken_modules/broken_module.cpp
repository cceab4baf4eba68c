// A tiny module of this protocol with one deliberate fault, chosen at build time, for showing
// that the validator catches it and names the right check:
//   BROKEN_KEEPS_SUITE          keeps "AI Art Suite" after shut-down
//   BROKEN_LEAKS_ART_LIST       never gives back the art list of its menu command
//   BROKEN_CALLS_AFTER_RELEASE  asks for an art type through a suite it has just released
//   BROKEN_CRASHES_ON_MESSAGE   writes through a null pointer when a notifier fires
//   BROKEN_PRINTS_SUCCESS_LINE  prints the validator child's old success line at start-up and
//                               ends the process with status 0
//   BROKEN_GARBLES_AND_ABORTS   prints invalid UTF-8 and control characters when a notifier
//                               fires, then aborts
//   BROKEN_NOTIFIER_FAILS       answers its notifier with a failure no host call gave it
//   BROKEN_LEAKS_WHEN_EMPTY     keeps the art list of its command when nothing is selected
//   BROKEN_HANGS_ON_COMMAND     never returns from its menu command
//   BROKEN_CRASHES_WHEN_REFUSED uses a suite the host refused, so that every failed
//                               acquisition crashes it
//   BROKEN_RELEASES_TWICE_IN_PLAIN_GROUP releases the art list of its command a second time
//                               when the selection is one group holding no clipping path
//   BROKEN_RELEASES_REFUSED_SUITE asks for "AI Real Math Suite" in its command and gives it
//                               back even when the host refused to hand it out
//   BROKEN_CALLS_OLD_CODE       keeps its command's function in the instance slot and, after a
//                               reload, still calls the one of the code it had before
//   BROKEN_KEEPS_OLD_BASIC_SUITE keeps the basic suite in the instance slot and, after a reload,
//                               still uses the one of the code it had before
//   BROKEN_MATCHES_ANY_CASE     matches callers and selectors without regard to letter case
//   BROKEN_READS_WIDE_BOOLEAN   reads UrlCheckAvailable's 8-bit truth value as a 32-bit integer
//                               and opens a page in its command when it takes that for "yes"
//   BROKEN_SHARES_SIBLING_VARIABLE walks the members of each selected object passing one
//                               variable as both the input and the output of ArtGetNextSibling,
//                               and never looks at the result
//   BROKEN_ALERTS_SILENT_CODE   reports its failures, but shows the alert for 361, a code that
//                               must stay silent
//   BROKEN_REPEATS_WITHIN_WINDOW reports its failures, but never notes when it showed a code, so
//                               the same code shows again within 5 seconds
//   BROKEN_LEAKS_HOST_STRING    never destroys the label it made for its menu item
//   BROKEN_LEAVES_CONTEXT_OPEN  enters the application context in its command, never leaves it
//   BROKEN_KEEPS_INSTANCE       leaves its instance in the host's slot after shut-down
//   BROKEN_COMMAND_FAILS        answers its menu command with a failure no host call gave it
//   BROKEN_CALLS_UNCATALOGUED   calls an entry of "AI Art Suite" that the host does not offer
//   BROKEN_DOES_NOTHING         acquires nothing, registers nothing, answers every message 0,
//                               and writes through a null pointer on any menu message
//   BROKEN_HANGS_IN_STARTUP     spins for ever in start-up, with SIGTERM ignored
//   BROKEN_LEAKS_IN_SECOND_SESSION keeps the art list of its command once it has been started a
//                               second time in one load (shut down, then started again)
// Apart from its fault it keeps every rule: one menu item, one notifier, suites acquired at
// start-up and reload and released at unload and shut-down, its instance in the host's slot
// from start-up to shut-down.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/suite_entry.h"

#if defined(_WIN32)
#define BROKEN_EXPORT __declspec(dllexport)
#else
#define BROKEN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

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

Result AcquireAll() {
    for (SuiteSlot& slot : gSlots) {
        if (Result result = gBasic->SuiteAcquire(slot.name, slot.version, slot.table)) {
            *slot.table = nullptr;
#if defined(BROKEN_CRASHES_WHEN_REFUSED)
            const ArtSuite* volatile refused = nullptr;
            int16_t type = 0;
            refused->ArtGetType(nullptr, &type);
#endif
            return result;
        }
    }
    return 0;
}

void ReleaseAll(bool atShutdown) {
    for (SuiteSlot& slot : gSlots) {
        if (*slot.table == nullptr)
            continue;
#if defined(BROKEN_KEEPS_SUITE)
        if (atShutdown && std::strcmp(slot.name, "AI Art Suite") == 0)
            continue;
#endif
        gBasic->SuiteRelease(slot.name, slot.version);
#if defined(BROKEN_CALLS_AFTER_RELEASE)
        if (atShutdown && std::strcmp(slot.name, "AI Art Suite") == 0) {
            int16_t type = 0;
            gArt->ArtGetType(nullptr, &type);
        }
#endif
        *slot.table = nullptr;
    }
    (void)atShutdown;
}

Handle gItem = nullptr;
// Start-ups since the code was loaded.
[[maybe_unused]] int gStartups = 0;

void Install(MessageHeader* header) {
    HostTextHandle label = nullptr;
    if (gStrings->TextCreateFromBytes(&label, "Broken", 6, 0) != 0)
        return;
    const MenuItemSpec spec{"View", label};
    gMenu->MenuAddItem(header->pluginRef, "Broken", &spec, 1, &gItem);
#if !defined(BROKEN_LEAKS_HOST_STRING)
    gStrings->TextDestroy(&label);
#endif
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
[[maybe_unused]] bool PlainGroupSelected(ArtList list, int32_t count) {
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
[[maybe_unused]] void BorrowRealMath() {
    const void* math = nullptr;
    const Result refused = gBasic->SuiteAcquire("AI Real Math Suite", 5, &math);
#if !defined(BROKEN_RELEASES_REFUSED_SUITE)
    if (refused != 0)
        return;
#endif
    (void)refused;
    gBasic->SuiteRelease("AI Real Math Suite", 5);
}

[[maybe_unused]] void OpenPageIfAvailable() {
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

[[maybe_unused]] void WalkMembers(ArtList list, int32_t count) {
    for (int32_t i = 0; list != nullptr && i < count; ++i) {
        Handle member = nullptr;
        gArt->ArtGetFirstChild((*list)[i], &member);
        while (member != nullptr)
            gArt->ArtGetNextSibling(member, &member);
    }
}

// Enters the application context and never leaves it.
[[maybe_unused]] void EnterContext(Handle plugin) {
    const ContextSuite* context = nullptr;
    if (gBasic->SuiteAcquire("AI Context Suite", 10, reinterpret_cast<const void**>(&context)) != 0)
        return;
    Handle entered = nullptr;
    context->ContextPushApp(plugin, &entered);
    gBasic->SuiteRelease("AI Context Suite", 10);
}

// Entry 5 of "AI Art Suite" is reserved space the host fills with a trap. Called as the host's
// entries are made, answering a result, so that only the entry itself is wrong.
[[maybe_unused]] void CallUncataloguedEntry() {
    using ReservedEntry = Result (*)();
    const HostEntry* entries = reinterpret_cast<const HostEntry*>(gArt);
    reinterpret_cast<ReservedEntry>(entries[5])();
}

Result Command(Handle plugin) {
    (void)plugin;
#if defined(BROKEN_LEAVES_CONTEXT_OPEN)
    EnterContext(plugin);
#endif
#if defined(BROKEN_CALLS_UNCATALOGUED)
    CallUncataloguedEntry();
#endif
#if defined(BROKEN_RELEASES_REFUSED_SUITE)
    BorrowRealMath();
#endif
    ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    ArtList list = nullptr;
    int32_t count = 0;
    gMatching->MatchingFindArt(&targeted, 1, &list, &count);
#if defined(BROKEN_READS_WIDE_BOOLEAN)
    OpenPageIfAvailable();
#endif
#if defined(BROKEN_SHARES_SIBLING_VARIABLE)
    WalkMembers(list, count);
#endif
#if defined(BROKEN_LEAKS_WHEN_EMPTY)
    if (count == 0)
        return 0;
#endif
#if defined(BROKEN_LEAKS_IN_SECOND_SESSION)
    if (gStartups > 1)
        return 0;
#endif
#if defined(BROKEN_HANGS_ON_COMMAND)
    for (volatile bool forever = true; forever;) {
    }
#endif
#if defined(BROKEN_RELEASES_TWICE_IN_PLAIN_GROUP)
    if (list != nullptr && PlainGroupSelected(list, count))
        Release(list);
#endif
#if !defined(BROKEN_LEAKS_ART_LIST)
    if (list != nullptr)
        Release(list);
#endif
#if defined(BROKEN_COMMAND_FAILS)
    return 0x42524B4E; // 'BRKN'
#endif
    return 0;
}

Result Notified() {
#if defined(BROKEN_CRASHES_ON_MESSAGE)
    volatile int* nowhere = nullptr;
    *nowhere = 1;
#endif
#if defined(BROKEN_GARBLES_AND_ABORTS)
    std::fputs("garbled \xFF\xFE\xC3 \x1B[31m\x01\x7F <&\"\n", stdout);
    std::fflush(stdout);
    std::abort();
#endif
#if defined(BROKEN_NOTIFIER_FAILS)
    return 0x42524B4E; // 'BRKN'
#endif
    return 0;
}

bool Is(const char* a, const char* b) {
#if defined(BROKEN_MATCHES_ANY_CASE)
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
#else
    return std::strcmp(a, b) == 0;
#endif
}

#if defined(BROKEN_ALERTS_SILENT_CODE) || defined(BROKEN_REPEATS_WITHIN_WINDOW)
#define BROKEN_REPORTS_FAILURES
#endif

#if defined(BROKEN_REPORTS_FAILURES)
// The report path of this module family: silent codes dropped, a code shown again only 5 s after
// it was last shown, and an alert that borrows the user suite for itself.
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
#if !defined(BROKEN_ALERTS_SILENT_CODE)
                               361,
#endif
                               0};
constexpr Result kNotHandled = Code("!MSG");

// Kept by the host in the instance slot, so that it outlives an unload of the code.
struct ReportState {
    Result lastCode = 0;
    int64_t lastTime = 0;
};

bool Silent(Result code) {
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
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (code == state->lastCode && now < state->lastTime + 5)
        return;
    state->lastCode = code;
#if !defined(BROKEN_REPEATS_WITHIN_WINDOW)
    state->lastTime = now;
#endif
    ShowAlert(code);
}
#endif

// What the module keeps in the host's instance slot: it lives on in the host across an unload
// and a reload, so whatever it points into the module's own code must be bound again on reload.
struct Instance {
    const BasicSuite* basic;
    Result (*command)(Handle plugin);
    Handle item; // the host's handle: the same across reloads
#if defined(BROKEN_REPORTS_FAILURES)
    ReportState report;
#endif
};

Instance* InstanceOf(void* message) {
    return static_cast<Instance*>(static_cast<MessageHeader*>(message)->instance);
}

// After a reload the instance must point into the code and at the basic suite of this load.
void Rebind(void* message) {
    Instance* instance = InstanceOf(message);
    if (instance == nullptr)
        return;
    gItem = instance->item;
#if !defined(BROKEN_CALLS_OLD_CODE)
    instance->command = &Command;
#endif
#if !defined(BROKEN_KEEPS_OLD_BASIC_SUITE)
    instance->basic = static_cast<MessageHeader*>(message)->basic;
#endif
}

Result RunCommand([[maybe_unused]] void* message) {
    const Handle plugin = static_cast<MessageHeader*>(message)->pluginRef;
#if defined(BROKEN_CALLS_OLD_CODE)
    return InstanceOf(message)->command(plugin);
#else
    return Command(plugin);
#endif
}

} // namespace

extern "C" BROKEN_EXPORT Result PluginMain(const char* caller, const char* selector,
                                           void* message) {
    auto* header = static_cast<MessageHeader*>(message);
    gBasic = header->basic;
#if defined(BROKEN_KEEPS_OLD_BASIC_SUITE)
    if (header->instance != nullptr)
        gBasic = InstanceOf(message)->basic;
#endif
#if defined(BROKEN_DOES_NOTHING)
    if (Is(caller, "AI Menu")) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return 0;
#endif
#if defined(BROKEN_HANGS_IN_STARTUP)
    if (Is(caller, "SP Interface") && Is(selector, "Startup")) {
        std::signal(SIGTERM, SIG_IGN);
        for (volatile bool spinning = true; spinning;) {
        }
    }
#endif
    if (Is(caller, "SP Interface") && Is(selector, "Startup")) {
#if defined(BROKEN_PRINTS_SUCCESS_LINE)
        std::fputs("end pass\n", stdout);
        std::fflush(stdout);
        std::exit(0);
#endif
        if (Result result = AcquireAll()) {
            ReleaseAll(false);
#if defined(BROKEN_REPORTS_FAILURES)
            Report(nullptr, result);
#endif
            return result;
        }
        Install(header);
        ++gStartups;
        auto* instance = new Instance{};
        instance->basic = header->basic;
        instance->command = &Command;
        instance->item = gItem;
        header->instance = instance;
        return 0;
    }
    if (Is(caller, "SP Interface") && Is(selector, "Shutdown")) {
        ReleaseAll(true);
#if !defined(BROKEN_KEEPS_INSTANCE)
        delete InstanceOf(message);
        header->instance = nullptr;
#endif
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Unload")) {
        ReleaseAll(false);
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Reload")) {
        Rebind(message);
        Result result = AcquireAll();
        if (result != 0)
            ReleaseAll(false);
#if defined(BROKEN_REPORTS_FAILURES)
        // The instance's "not handled" is no failure.
        if (result == kNotHandled)
            result = 0;
        Instance* instance = InstanceOf(message);
        Report(instance != nullptr ? &instance->report : nullptr, result);
#endif
        return result;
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
