// The child-to-parent channel over a plain file.
#include "simhost/isolation/child_channel.h"

#include <cstring>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace simhost {

namespace {

#ifdef _WIN32
HANDLE gChannel = INVALID_HANDLE_VALUE;

void WriteAll(const char* bytes, size_t size) {
    DWORD written = 0;
    WriteFile(gChannel, bytes, static_cast<DWORD>(size), &written, nullptr);
}
#else
int gChannel = -1;

void WriteAll(const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(gChannel, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}
#endif

// Longer lines are cut: a line is written whole or not at all, from a fixed buffer.
constexpr size_t kLongestLine = 4096;

} // namespace

bool OpenChannelToParent(const std::string& path, std::string& error) {
#ifdef _WIN32
    gChannel = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (gChannel != INVALID_HANDLE_VALUE)
        return true;
    error = "cannot create " + path + " (Windows error " + std::to_string(GetLastError()) + ")";
#else
    gChannel = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (gChannel >= 0)
        return true;
    error = "cannot create " + path + ": " + std::strerror(errno);
#endif
    return false;
}

void WriteToParent(std::string_view line) {
#ifdef _WIN32
    if (gChannel == INVALID_HANDLE_VALUE)
        return;
#else
    if (gChannel < 0)
        return;
#endif
    char buffer[kLongestLine + 1];
    const size_t size = line.size() < kLongestLine ? line.size() : kLongestLine;
    std::memcpy(buffer, line.data(), size);
    buffer[size] = '\n';
    WriteAll(buffer, size + 1);
}

std::vector<std::string> ReadChannelLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace simhost
