// Opening files to read, and the words for what went wrong.
#include "simhost/platform/file_problems.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace simhost {

bool IsStandardInput(const std::string& path) {
    return path == "-";
}

bool NamesStandardInput(const std::string& path) {
    return IsStandardInput(path) || path == "/dev/stdin" || path == "/dev/fd/0" ||
           path == "/proc/self/fd/0";
}

std::string FileNameForUser(const std::string& path) {
    return IsStandardInput(path) ? "standard input" : path;
}

std::FILE* OpenReadFile(const std::string& path, std::string& problem) {
    if (IsStandardInput(path)) {
#ifdef _WIN32
        // Text mode would turn line ends and stop at a Ctrl+Z byte.
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return stdin;
    }
    // A folder opens on some systems and fails only when read; say what it is before that.
    std::error_code status;
    if (std::filesystem::is_directory(path, status)) {
        problem = ReadProblem(EISDIR);
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        problem =
            "cannot open the file: " + std::string(std::strerror(errno != 0 ? errno : ENOENT));
    return file;
}

void CloseReadFile(std::FILE* file) {
    if (file != nullptr && file != stdin)
        std::fclose(file);
}

std::string ReadProblem(int errorNumber) {
    return "cannot read the file: " + std::string(std::strerror(errorNumber));
}

} // namespace simhost
