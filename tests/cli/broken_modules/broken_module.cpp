// A tiny module of this protocol with one deliberate fault, chosen at build time, for showing
// that the validator catches it and names the right check:
//   BROKEN_KEEPS_SUITE          keeps "AI Art Suite" after shut-down
//   BROKEN_LEAKS_ART_LIST       never gives back the art list of its menu command
//   BROKEN_CALLS_AFTER_RELEASE  asks for an art type through a suite it has just released
//   BROKEN_CRASHES_ON_MESSAGE   writes through a null pointer when a notifier fires
// Apart from its fault it keeps every rule: one menu item, one notifier, suites acquired at
// start-up and reload and released at unload and shut-down.
#include <cstring>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"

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

void Install(MessageHeader* header) {
    HostTextHandle label = nullptr;
    if (gStrings->TextCreateFromBytes(&label, "Broken", 6, 0) != 0)
        return;
    const MenuItemSpec spec{"View", label};
    gMenu->MenuAddItem(header->pluginRef, "Broken", &spec, 1, &gItem);
    gStrings->TextDestroy(&label);
    Handle notifier = nullptr;
    gNotifier->NotifierAdd(header->pluginRef, "Broken", "AI Application Started Notifier",
                           &notifier);
}

void Command() {
    ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    ArtList list = nullptr;
    int32_t count = 0;
    gMatching->MatchingFindArt(&targeted, 1, &list, &count);
#if !defined(BROKEN_LEAKS_ART_LIST)
    if (list != nullptr) {
        const MdMemorySuite* memory = nullptr;
        if (gBasic->SuiteAcquire("AI MdMemory Suite", 3, reinterpret_cast<const void**>(&memory)) ==
            0) {
            memory->MemoryReleaseHandle(list);
            gBasic->SuiteRelease("AI MdMemory Suite", 3);
        }
    }
#endif
}

void Notified() {
#if defined(BROKEN_CRASHES_ON_MESSAGE)
    volatile int* nowhere = nullptr;
    *nowhere = 1;
#endif
}

bool Is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

} // namespace

extern "C" BROKEN_EXPORT Result PluginMain(const char* caller, const char* selector,
                                           void* message) {
    auto* header = static_cast<MessageHeader*>(message);
    gBasic = header->basic;
    if (Is(caller, "SP Interface") && Is(selector, "Startup")) {
        if (Result result = AcquireAll()) {
            ReleaseAll(false);
            return result;
        }
        Install(header);
        return 0;
    }
    if (Is(caller, "SP Interface") && Is(selector, "Shutdown")) {
        ReleaseAll(true);
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Unload")) {
        ReleaseAll(false);
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Reload")) {
        if (Result result = AcquireAll()) {
            ReleaseAll(false);
            return result;
        }
        return 0;
    }
    if (Is(caller, "AI Menu") && Is(selector, "AI Go")) {
        if (reinterpret_cast<MenuMessage*>(message)->menuItem == gItem)
            Command();
        return 0;
    }
    if (Is(caller, "AI Notifier") && Is(selector, "AI Notify")) {
        Notified();
        return 0;
    }
    return 0;
}
