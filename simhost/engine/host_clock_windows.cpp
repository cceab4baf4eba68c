// The host's calendar time as the module's code reads it on Windows.
//
// Contract: after AttachHostClock, the loaded module's imports of GetSystemTimeAsFileTime,
// GetSystemTimePreciseAsFileTime and the C runtime's _time64 (whichever it has) lead to the host:
// while a host time is set they answer it, otherwise they call what the loader had bound. The
// slots are rewritten in the module's import address table after each load, so nothing else in
// the process is touched. A module that reads the calendar another way reads the system's.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "simhost/engine/host_clock.h"

namespace simhost {

namespace {

using FileTimeFunction = void(WINAPI*)(FILETIME*);
using Time64Function = int64_t (*)(int64_t*);

// What the loader had bound the module's imports to, for the times no host time is set.
FileTimeFunction gSystemFileTime = nullptr;
FileTimeFunction gSystemPreciseFileTime = nullptr;
Time64Function gSystemTime64 = nullptr;

constexpr int64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

bool HostFileTime(FILETIME* now) {
    const std::optional<int64_t> host = HostCalendarTime();
    if (!host)
        return false;
    const uint64_t ticks =
        static_cast<uint64_t>(*host + kSecondsFrom1601To1970) * kFileTimeTicksPerSecond;
    now->dwLowDateTime = static_cast<DWORD>(ticks);
    now->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return true;
}

void WINAPI FileTimeForModule(FILETIME* now) {
    if (!HostFileTime(now))
        gSystemFileTime(now);
}

void WINAPI PreciseFileTimeForModule(FILETIME* now) {
    if (!HostFileTime(now))
        gSystemPreciseFileTime(now);
}

int64_t Time64ForModule(int64_t* result) {
    const std::optional<int64_t> host = HostCalendarTime();
    if (!host)
        return gSystemTime64(result);
    if (result != nullptr)
        *result = *host;
    return *host;
}

struct Replacement {
    const char* name;
    void* hostFunction;
    void** systemFunction;
};

const Replacement kReplacements[] = {
    {"GetSystemTimeAsFileTime", reinterpret_cast<void*>(&FileTimeForModule),
     reinterpret_cast<void**>(&gSystemFileTime)},
    {"GetSystemTimePreciseAsFileTime", reinterpret_cast<void*>(&PreciseFileTimeForModule),
     reinterpret_cast<void**>(&gSystemPreciseFileTime)},
    {"_time64", reinterpret_cast<void*>(&Time64ForModule),
     reinterpret_cast<void**>(&gSystemTime64)},
};

HMODULE ModuleOf(const ModuleCode& code) {
    HMODULE module = nullptr;
    if (code.inProcess() || code.entry() == nullptr)
        return nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(code.entry()), &module);
    return module;
}

// Calls visit(replacement, slot) for every import slot of the module that one of the
// replacements is for.
template <class Visit> void ForEachTimeImport(HMODULE module, Visit&& visit) {
    auto* base = reinterpret_cast<unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return;
    for (auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // The names stay in the lookup table; the address table is what the loader overwrote.
        if (library->OriginalFirstThunk == 0)
            continue;
        const auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Replacement& replacement : kReplacements) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), replacement.name) == 0)
                    visit(replacement, reinterpret_cast<void**>(&slots->u1.Function));
            }
        }
    }
}

} // namespace

void AttachHostClock(const ModuleCode& code) {
    const HMODULE module = ModuleOf(code);
    if (module == nullptr)
        return;
    ForEachTimeImport(module, [](const Replacement& replacement, void** slot) {
        if (*slot == replacement.hostFunction)
            return;
        *replacement.systemFunction = *slot;
        DWORD protection = 0;
        if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection) == 0)
            return;
        *slot = replacement.hostFunction;
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    });
}

ClockReach HostClockReaches(const ModuleCode& code) {
    const HMODULE module = ModuleOf(code);
    if (module == nullptr)
        return {false, "no module file is loaded"};
    bool reaches = false;
    ForEachTimeImport(module, [&reaches](const Replacement& replacement, void** slot) {
        reaches = reaches || *slot == replacement.hostFunction;
    });
    if (reaches)
        return {true, {}};
    return {false, "the module imports none of GetSystemTimeAsFileTime, "
                   "GetSystemTimePreciseAsFileTime and _time64, the calendar-time functions "
                   "the host can answer for"};
}

} // namespace simhost
