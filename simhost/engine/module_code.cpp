// Loading and unloading the module's code.
#include "simhost/engine/module_code.h"

#include <filesystem>
#include <vector>

#include "simhost/engine/retired_code.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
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
unsigned long ProcessId() {
    return GetCurrentProcessId();
}
struct CodeRange {
    uintptr_t begin;
    uintptr_t end;
};
// The whole image as the loader mapped it, from its own headers.
std::vector<CodeRange> MappedRanges(void* library, const std::string&) {
    const auto base = reinterpret_cast<uintptr_t>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return {{base, base + nt->OptionalHeader.SizeOfImage}};
}
bool Fence(const CodeRange& range) {
    return VirtualAlloc(reinterpret_cast<void*>(range.begin), range.end - range.begin, MEM_RESERVE,
                        PAGE_NOACCESS) != nullptr;
}
// A loaded library's file cannot be removed on Windows: its copy goes after the last close.
void ForgetCopyWhileLoaded(const std::string&) {}
void ForgetCopy(const std::string& copy) {
    DeleteFileA(copy.c_str());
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
unsigned long ProcessId() {
    return static_cast<unsigned long>(getpid());
}
struct CodeRange {
    uintptr_t begin;
    uintptr_t end;
};
struct RangeSearch {
    const std::string* file;
    std::vector<CodeRange> ranges;
};
// The loaded segments of the library opened under this file name, whole pages.
int CollectRanges(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<RangeSearch*>(data);
    if (info->dlpi_name == nullptr || *search->file != info->dlpi_name)
        return 0;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const uintptr_t end = begin + segment.p_memsz;
        search->ranges.push_back({begin & ~(page - 1), (end + page - 1) & ~(page - 1)});
    }
    return 1;
}
std::vector<CodeRange> MappedRanges(void*, const std::string& file) {
    RangeSearch search{&file, {}};
    dl_iterate_phdr(CollectRanges, &search);
    return search.ranges;
}
#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif
// Reserves the range inaccessible. NOREPLACE: whatever the process mapped there since is left
// alone (an old kernel takes the address as a hint only, so a mapping elsewhere is undone).
bool Fence(const CodeRange& range) {
    // The address the loader reported; no object of this process lives there any more.
    void* wanted = reinterpret_cast<void*>(range.begin); // NOLINT(performance-no-int-to-ptr)
    const size_t length = range.end - range.begin;
    void* got = mmap(wanted, length, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED)
        return false;
    if (got != wanted) {
        munmap(got, length);
        return false;
    }
    return true;
}
// The loader keeps an open library by name, so its copy can go at once: nothing is left behind
// when the process ends early.
void ForgetCopyWhileLoaded(const std::string& copy) {
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
}
void ForgetCopy(const std::string&) {}
#endif

// The loader's words name the file it opened; a copy is named as the user named the module.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); !what.empty() && at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A copy of the file under a name no earlier load used, in the temporary folder.
std::string CopyForLoad(const std::string& file, const std::string& shown, uint32_t load,
                        std::string& error) {
    const std::filesystem::path source(file);
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("simhost-" + std::to_string(ProcessId()) + "-load" +
                                        std::to_string(load) + "-" + source.filename().string());
    std::error_code failure;
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing,
                               failure);
    if (failure) {
        error = "cannot load " + shown + ": " + failure.message();
        return {};
    }
    return copy.string();
}

} // namespace

ModuleCode::~ModuleCode() {
    Close();
}

void ModuleCode::Close() {
    if (library_ == nullptr)
        return;
    const std::vector<CodeRange> ranges =
        freshAddress_ ? MappedRanges(library_, file_) : std::vector<CodeRange>{};
    CloseLibrary(library_);
    library_ = nullptr;
    entry_ = nullptr;
    if (!freshAddress_ || IsResident())
        return;
    ForgetCopy(file_);
    for (const CodeRange& range : ranges) {
        if (Fence(range))
            NoteRetiredCode(range.begin, range.end, loads_);
    }
}

bool ModuleCode::LoadFile(const std::string& path) {
    Close();
    inProcess_ = false;
    path_ = path;
    named_ = FileToOpen(path);
    return Open();
}

void ModuleCode::UseInProcess(PluginMainFn inProcessEntry) {
    Close();
    path_.clear();
    named_.clear();
    file_.clear();
    inProcess_ = true;
    entry_ = inProcessEntry;
}

void ModuleCode::ForgetCopyOf(const std::string& file) const {
    if (!freshAddress_)
        return;
    ForgetCopyWhileLoaded(file);
    ForgetCopy(file);
}

bool ModuleCode::Open() {
    file_ = named_;
    if (freshAddress_) {
        file_ = CopyForLoad(named_, path_, loads_ + 1, error_);
        if (file_.empty())
            return false;
    }
    library_ = OpenLibrary(file_);
    if (library_ == nullptr) {
        error_ = "cannot load " + path_ + ": " + Replaced(LastError(), file_, path_);
        ForgetCopyOf(file_);
        return false;
    }
    if (freshAddress_)
        ForgetCopyWhileLoaded(file_);
    void* symbol = FindEntry(library_);
    if (symbol == nullptr) {
        error_ = path_ + " has no PluginMain";
        CloseLibrary(library_);
        library_ = nullptr;
        ForgetCopyOf(file_);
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
    Close();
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
