// The module's code as the host holds it: a file loaded with dlopen (LoadLibraryA on Windows)
// whose PluginMain is found by name, or a PluginMain linked into this process (white-box tests,
// benchmarks), for which unloading and reloading change nothing.
//
// With a fresh address for each load (the strict host), every load opens a copy of the file of
// its own, so the loader maps it anew rather than at the address the last load had, and after
// an unload the old range is reserved inaccessible: a pointer into the earlier load's code
// faults at once rather than running on by luck.
#pragma once

#include <cstdint>
#include <string>

#include "host/abi_types.h"

namespace simhost {

using PluginMainFn = Result (*)(const char* caller, const char* selector, void* message);

class ModuleCode {
public:
    ModuleCode() = default;
    ~ModuleCode(); // unloads a loaded file
    ModuleCode(const ModuleCode&) = delete;
    ModuleCode& operator=(const ModuleCode&) = delete;

    // Loads the file and finds PluginMain; false with a reason in error() otherwise.
    bool LoadFile(const std::string& path);
    // Set before LoadFile; see above.
    void SetFreshAddressEachLoad(bool fresh) { freshAddress_ = fresh; }
    void UseInProcess(PluginMainFn inProcessEntry);

    // Real unload: the code leaves the process. False (reason in error()) when it stays
    // mapped after the last close, which would make a reload test meaningless.
    bool Unload();
    // Loads the same file again (no-op in process).
    bool Reload();

    bool loaded() const { return entry_ != nullptr; }
    bool inProcess() const { return inProcess_; }
    PluginMainFn entry() const { return entry_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    uint32_t loads() const { return loads_; }     // successful loads of the file
    uint32_t unloads() const { return unloads_; } // unloads after which the code was gone

    // Asks the loader, without loading, whether the file's code is mapped in the process now.
    bool IsResident() const;

private:
    bool Open();
    void Close(); // closes the library; with fresh addresses fences off its range
    void ForgetCopyOf(const std::string& file) const; // a copy that did not load
    std::string path_;                                // as named, for messages
    std::string named_; // the file named, as a path the loader cannot search for
    bool freshAddress_ = false;
    std::string file_; // the file opened (a copy of named_ with fresh addresses)
    std::string error_;
    void* library_ = nullptr;
    PluginMainFn entry_ = nullptr;
    bool inProcess_ = false;
    uint32_t loads_ = 0;
    uint32_t unloads_ = 0;
};

} // namespace simhost
