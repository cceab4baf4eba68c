// Reading a file whole, and what every platform shares of FileBytes.
#include "simhost/platform/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "simhost/platform/file_mapping.h"

namespace simhost {

std::optional<FileBytes> FileBytes::Open(const std::string& path, std::string& error) {
    // A folder opens on some systems and fails only when read; say what it is before that.
    std::error_code status;
    if (std::filesystem::is_directory(path, status)) {
        error = "cannot read the file: " + std::string(std::strerror(EISDIR));
        return std::nullopt;
    }
    FileBytes bytes;
    if (std::optional<MappedFile> mapped = MapFile(path)) {
        bytes.mapped_ = mapped->data;
        bytes.mappedSize_ = mapped->size;
        return bytes;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open the file: " + std::string(std::strerror(errno != 0 ? errno : ENOENT));
        return std::nullopt;
    }
    // Read to the end rather than to the size the file had, so that a pipe reads too.
    char chunk[1 << 16];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.read_.append(chunk, read);
        if (bytes.read_.size() >= std::numeric_limits<uint32_t>::max())
            break;
    }
    const int readError = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (readError != 0) {
        error = "cannot read the file: " + std::string(std::strerror(readError));
        return std::nullopt;
    }
    return bytes;
}

FileBytes FileBytes::Holding(std::string text) {
    FileBytes bytes;
    bytes.read_ = std::move(text);
    return bytes;
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : read_(std::move(other.read_)), mapped_(other.mapped_), mappedSize_(other.mappedSize_) {
    other.mapped_ = nullptr;
    other.mappedSize_ = 0;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other)
        return *this;
    Unmap();
    read_ = std::move(other.read_);
    mapped_ = other.mapped_;
    mappedSize_ = other.mappedSize_;
    other.mapped_ = nullptr;
    other.mappedSize_ = 0;
    return *this;
}

FileBytes::~FileBytes() {
    Unmap();
}

void FileBytes::Unmap() {
    if (mapped_ != nullptr)
        UnmapFile(MappedFile{mapped_, mappedSize_});
    mapped_ = nullptr;
    mappedSize_ = 0;
}

std::string_view FileBytes::view() const {
    if (mapped_ != nullptr)
        return std::string_view(mapped_, mappedSize_);
    return read_;
}

} // namespace simhost
