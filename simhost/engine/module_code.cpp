// Loading and unloading the module's code.
#include "simhost/engine/module_code.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>

#include <filesystem>
#endif

namespace simhost {

namespace {

#ifdef _WIN32
// The file named, as a full path: a bare name must not send the loader searching the system's
// folders for a library of that name.
std::string FileToOpen(const std::string& path) {
    char full[4096];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}
void* OpenLibrary(const std::string& path) {
    return LoadLibraryA(path.c_str());
}
void* FindEntry(void* library) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), "PluginMain"));
}
void CloseLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}
bool Resident(const std::string& path) {
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, path.c_str(),
                              &module) != 0;
}
// The system's own words for the error ("The specified module could not be found."), then its
// number.
std::string LastError() {
    const DWORD code = GetLastError();
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    while (length > 0 &&
           (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        --length;
    std::string words(text, length);
    for (char& c : words)
        c = c == '\r' || c == '\n' ? ' ' : c;
    return (words.empty() ? std::string() : words + " ") + "(Windows error " +
           std::to_string(code) + ")";
}
#else
// The file named, as a path from the current folder when it is not absolute: a bare name must
// not send the loader searching the system's library folders for a file of that name.
std::string FileToOpen(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}
void* OpenLibrary(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void* FindEntry(void* library) {
    return dlsym(library, "PluginMain");
}
void CloseLibrary(void* library) {
    dlclose(library);
}
bool Resident(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return false;
    dlclose(library); // gives back the reference NOLOAD took
    return true;
}
std::string LastError() {
    const char* error = dlerror();
    return error != nullptr ? error : "unknown loader error";
}
#endif

} // namespace

ModuleCode::~ModuleCode() {
    if (library_ != nullptr)
        CloseLibrary(library_);
}

bool ModuleCode::LoadFile(const std::string& path) {
    if (library_ != nullptr)
        CloseLibrary(library_);
    library_ = nullptr;
    entry_ = nullptr;
    inProcess_ = false;
    path_ = path;
    file_ = FileToOpen(path);
    return Open();
}

void ModuleCode::UseInProcess(PluginMainFn inProcessEntry) {
    if (library_ != nullptr)
        CloseLibrary(library_);
    library_ = nullptr;
    path_.clear();
    file_.clear();
    inProcess_ = true;
    entry_ = inProcessEntry;
}

bool ModuleCode::Open() {
    library_ = OpenLibrary(file_);
    if (library_ == nullptr) {
        error_ = "cannot load " + path_ + ": " + LastError();
        return false;
    }
    void* symbol = FindEntry(library_);
    if (symbol == nullptr) {
        error_ = path_ + " has no PluginMain";
        CloseLibrary(library_);
        library_ = nullptr;
        return false;
    }
    entry_ = reinterpret_cast<PluginMainFn>(symbol);
    ++loads_;
    return true;
}

bool ModuleCode::Unload() {
    if (inProcess_)
        return true;
    if (library_ == nullptr) {
        error_ = "no module code is loaded";
        return false;
    }
    CloseLibrary(library_);
    library_ = nullptr;
    entry_ = nullptr;
    if (IsResident()) {
        error_ = path_ + " is still mapped after its last close";
        return false;
    }
    ++unloads_;
    return true;
}

bool ModuleCode::Reload() {
    if (inProcess_)
        return true;
    if (library_ != nullptr)
        return true;
    return Open();
}

bool ModuleCode::IsResident() const {
    if (inProcess_)
        return true;
    if (file_.empty())
        return false;
    return Resident(file_);
}

} // namespace simhost
