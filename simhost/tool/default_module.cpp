// Finding the default module and the program's own file.
#include "simhost/tool/default_module.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace simhost_tool {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string ProgramPath(const char* argv0) {
#ifdef _WIN32
    char buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    if (length > 0 && length < sizeof buffer)
        return std::string(buffer, length);
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.string();
#endif
    return argv0 != nullptr ? argv0 : "";
}

std::string DefaultModulePath(const char* programPath) {
    const std::filesystem::path program(programPath != nullptr ? programPath : "");
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / SIMHOST_MODULE_FILE_NAME, folder.parent_path() / SIMHOST_MODULE_FILE_NAME}) {
        if (!folder.empty() && IsFile(candidate))
            return candidate.string();
    }
    if (IsFile(SIMHOST_BUILT_MODULE_PATH))
        return SIMHOST_BUILT_MODULE_PATH;
    return "";
}

} // namespace simhost_tool
