// A file's bytes for reading once, front to back. A trace of 10^5 objects is tens of megabytes:
// copied into fresh memory, the copy alone costs more than reading the trace, while pages the
// system already caches for the file cost almost nothing to map. So a regular file is mapped
// where the system can (POSIX), and read into memory otherwise (a pipe, Windows).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace simhost {

class FileBytes {
public:
    // The bytes ("-": the standard input's), or nothing with error set in the words of
    // file_problems.h (an empty file included).
    static std::optional<FileBytes> Open(const std::string& path, std::string& error);
    static FileBytes Holding(std::string text);

    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const;

private:
    FileBytes() = default;
    void Unmap();

    std::string read_;
    const char* mapped_ = nullptr;
    size_t mappedSize_ = 0;
};

} // namespace simhost
