// The child's end of the channel, and the one writer of its records.
#include "simhost/isolation/child_channel.h"

#include <charconv>

#include "simhost/isolation/channel_record.h"
#include "simhost/isolation/record_encoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace simhost {

namespace {

// Longer records are cut: a record is written whole or not at all, from a fixed buffer.
constexpr size_t kLongestRecord = 4096;

#ifdef _WIN32
HANDLE gChannel = INVALID_HANDLE_VALUE;

void WriteAll(const char* bytes, size_t size) {
    DWORD written = 0;
    WriteFile(gChannel, bytes, static_cast<DWORD>(size), &written, nullptr);
}

// The module's output and the program's share one file; its size is what they wrote so far.
uint64_t OutputMark() {
    LARGE_INTEGER size{};
    return GetFileSizeEx(GetStdHandle(STD_OUTPUT_HANDLE), &size)
               ? static_cast<uint64_t>(size.QuadPart)
               : 0;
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

uint64_t OutputMark() {
    struct stat status {};
    return fstat(STDOUT_FILENO, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}
#endif

} // namespace

bool OpenChannelToParent(const std::string& handle, std::string& error) {
    unsigned long long number = 0;
    const auto [end, failure] =
        std::from_chars(handle.data(), handle.data() + handle.size(), number);
    if (handle.empty() || failure != std::errc() || end != handle.data() + handle.size()) {
        error = "the channel to the parent is not a handle: " + handle;
        return false;
    }
#ifdef _WIN32
    HANDLE channel = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(number));
    if (GetFileType(channel) != FILE_TYPE_DISK) {
        error = "the channel to the parent, handle " + handle + ", is not an open file";
        return false;
    }
    gChannel = channel;
#else
    const int channel = static_cast<int>(number);
    if (fcntl(channel, F_SETFD, FD_CLOEXEC) != 0) {
        error = "the channel to the parent, descriptor " + handle + ", is not open";
        return false;
    }
    gChannel = channel;
#endif
    return true;
}

void WriteRecord(RecordKind kind, std::initializer_list<std::string_view> fields) {
#ifdef _WIN32
    if (gChannel == INVALID_HANDLE_VALUE)
        return;
#else
    if (gChannel < 0)
        return;
#endif
    char buffer[kLongestRecord];
    WriteAll(buffer, EncodeRecord(buffer, sizeof buffer, kind, OutputMark(), fields));
}

} // namespace simhost
