// Random message sequences against the module, in process: a random document and view, then
// start-up, a run of messages (callers and selectors from the routing table or random bytes,
// notifier and menu item handles the module registered or made up, unloads, reloads, failed host
// calls) and shut-down. Traps on an exception out of PluginMain, a protocol violation, more than
// one ViewSetCenter or ViewSetZoom in one menu message, or a broken balance at shut-down.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/suite_pointers.h"
#include "host/suite_table.h"
#include "plugin/plugin_main.h"
#include "simhost/engine/simulated_host.h"

namespace {

const char* const kCallers[] = {
    "SP Interface",   "SP Access", "SP Cache",        "SP Properties",  "Action Manager",
    "AI Menu",        "AI Filter", "AI Plugin Group", "AI File Format", "AI Tool",
    "AI Live Effect", "AI Timer",  "AI Notifier",     "AI Clipboard",   "Workspace Manager",
};
const char* const kSelectors[] = {
    "Startup",         "Shutdown",          "About",           "Unload",          "Reload",
    "Plug-in Purge",   "Acquire",           "Release",         "Do Action",       "AI Go",
    "AI Update",       "AI Get Parameters", "AI Notify",       "AI Notify Edits", "AI Check",
    "AI Update AI140", "AI Edit Options",   "AI Mouse Down",   "AI Select",       "AI Can Copy",
    "AI Clone",        "AI Dispose",        "Write Workspace",
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "message sequence fuzzer: %s\n", what.c_str());
    __builtin_trap();
}

RealRect RandomRect(FuzzedDataProvider& data) {
    const double left = data.ConsumeIntegralInRange<int32_t>(-100000, 100000);
    const double bottom = data.ConsumeIntegralInRange<int32_t>(-100000, 100000);
    const double width = data.ConsumeIntegralInRange<int32_t>(-10, 5000);
    const double height = data.ConsumeIntegralInRange<int32_t>(-10, 5000);
    return {left, bottom + height, left + width, bottom};
}

void AddArt(simhost::Document& document, FuzzedDataProvider& data, simhost::Art* parent, int depth,
            int& budget) {
    const int members = data.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < members && budget > 0; ++i, --budget) {
        const std::string name = "a" + std::to_string(budget);
        simhost::Art* added = nullptr;
        switch (data.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1:
            if (depth < 6) {
                added = &document.AddGroup(name, parent);
                AddArt(document, data, added, depth + 1, budget);
                break;
            }
            [[fallthrough]];
        case 2:
            if (depth < 6) {
                added = &document.AddClipGroup(name, parent);
                if (data.ConsumeBool())
                    document.AddClipPath(name + "c", RandomRect(data), *added);
                AddArt(document, data, added, depth + 1, budget);
                break;
            }
            [[fallthrough]];
        case 3:
            added = &document.AddCompoundPath(name, RandomRect(data), parent);
            break;
        case 4:
            added = &document.AddTextFrame(name, RandomRect(data), parent);
            break;
        default:
            added = &document.AddPath(name, RandomRect(data), parent);
            break;
        }
        if (data.ConsumeBool())
            added->attributes |= kArtAttrClipMask;
        if (data.ConsumeBool())
            added->transformedBounds = RandomRect(data);
        if (data.ConsumeIntegralInRange(0, 3) == 0)
            document.Select(*added);
    }
}

void PrepareView(simhost::View& view, FuzzedDataProvider& data) {
    view.width = data.ConsumeIntegralInRange<int32_t>(0, 4000);
    view.height = data.ConsumeIntegralInRange<int32_t>(0, 4000);
    view.zoom = data.ConsumeFloatingPointInRange<double>(1.0 / 32.0, 64.0);
    view.center = {double(data.ConsumeIntegralInRange<int32_t>(-100000, 100000)),
                   double(data.ConsumeIntegralInRange<int32_t>(-100000, 100000))};
}

// A handle the module handed out, or one it never saw.
Handle PickHandle(FuzzedDataProvider& data, const std::vector<Handle>& known) {
    if (!known.empty() && data.ConsumeBool())
        return known[data.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
    return reinterpret_cast<Handle>(data.ConsumeIntegral<uintptr_t>());
}

std::vector<Handle> MenuItems(simhost::SimHost& host) {
    std::vector<Handle> items;
    for (const simhost::MenuItem* item : host.menus().items())
        items.push_back(item->handle());
    return items;
}

std::vector<Handle> Notifiers(simhost::SimHost& host) {
    std::vector<Handle> notifiers;
    for (const auto& notifier : host.plugins().notifiers())
        notifiers.push_back(notifier->handle());
    return notifiers;
}

Result SendOne(simhost::SimHost& host, FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 6)) {
    case 0:
        return host.MenuGo(PickHandle(data, MenuItems(host)));
    case 1:
        return host.MenuUpdate(PickHandle(data, MenuItems(host)));
    case 2:
        return host.Notify(PickHandle(data, Notifiers(host)));
    case 3:
        return host.Unload();
    case 4:
        return host.Reload();
    case 5: {
        const char* caller =
            kCallers[data.ConsumeIntegralInRange<size_t>(0, std::size(kCallers) - 1)];
        const char* selector =
            kSelectors[data.ConsumeIntegralInRange<size_t>(0, std::size(kSelectors) - 1)];
        // The lifecycle's own messages come once each, from the host's start and end.
        if (std::string(caller) == "SP Interface")
            return 0;
        return host.Send(caller, selector, PickHandle(data, MenuItems(host)));
    }
    default: {
        const std::string caller = data.ConsumeRandomLengthString(24);
        const std::string selector = data.ConsumeRandomLengthString(24);
        if (caller == "SP Interface")
            return 0;
        return host.Send(caller.c_str(), selector.c_str(), PickHandle(data, Notifiers(host)));
    }
    }
}

// The host unloads the module's code after shut-down, and the next load starts with every suite
// pointer null and the use count 0. In process the code stays, so each input starts that way
// explicitly: a suite that one input's failed release left with the module (as the suite
// holder's rules say it must) belongs to that input's host, not to the next one's.
void ForgetModuleState() {
    const host::SuiteTables& tables = host::ModuleSuiteTables();
    for (size_t i = 0; i < tables.basicCount; ++i)
        *tables.basic[i].destination = nullptr;
    for (const host::SuiteEntry* entry = tables.main; entry->name != nullptr; ++entry)
        *entry->destination = nullptr;
    *tables.useCount = 0;
    host::gBasicSuite = nullptr;
}

void RunSequence(FuzzedDataProvider& data) {
    ForgetModuleState();
    simhost::SimHost host;
    host.UseInProcessModule(PluginMain);
    host.log().SetEnabled(false);
    int budget = 60;
    AddArt(host.document(), data, nullptr, 0, budget);
    PrepareView(host.view(), data);
    host.url().available = data.ConsumeBool();
    if (data.ConsumeIntegralInRange(0, 3) == 0) {
        const auto outputs =
            data.ConsumeBool() ? simhost::Outputs::Written : simhost::Outputs::NotWritten;
        host.faults().FailSessionCall(data.ConsumeIntegralInRange<uint64_t>(1, 600),
                                      simhost::kInjectedSessionFault, outputs);
    }

    host.Startup();
    const int messages = data.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < messages && data.remaining_bytes() > 0; ++i) {
        const size_t centres = host.view().centersSet.size();
        const size_t zooms = host.view().zoomsRequested.size();
        SendOne(host, data);
        if (host.view().centersSet.size() > centres + 1)
            Fail("more than one ViewSetCenter in one message");
        if (host.view().zoomsRequested.size() > zooms + 1)
            Fail("more than one ViewSetZoom in one message");
    }
    host.Shutdown();

    if (!host.violations().empty())
        Fail("violation: " + host.violations().front());
    // A planned fault may leave a suite or handle with the host by its own doing (the session
    // sweeps check those cases one by one); without one, the balance must hold.
    if (!host.faults().fired() && !host.lastBalance().ok)
        Fail("balance: " + host.lastBalance().problems.front());
    if (host.instanceSlot() != nullptr)
        Fail("the instance outlived shut-down");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    try {
        RunSequence(data);
    } catch (...) {
        Fail("an exception left PluginMain");
    }
    return 0;
}
