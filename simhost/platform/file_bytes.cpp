// Reading a file whole, and what every platform shares of FileBytes.
#include "simhost/platform/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <limits>

#include "simhost/platform/file_mapping.h"
#include "simhost/platform/file_problems.h"

namespace simhost {

std::optional<FileBytes> FileBytes::Open(const std::string& path, std::string& error) {
    FileBytes bytes;
    if (!IsStandardInput(path)) {
        if (std::optional<MappedFile> mapped = MapFile(path)) {
            bytes.mapped_ = mapped->data;
            bytes.mappedSize_ = mapped->size;
            return bytes;
        }
    }
    std::FILE* file = OpenReadFile(path, error);
    if (file == nullptr)
        return std::nullopt;
    // Read to the end rather than to the size the file had, so that a pipe reads too.
    char chunk[1 << 16];
    size_t read = 0;
    errno = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.read_.append(chunk, read);
        if (bytes.read_.size() >= std::numeric_limits<uint32_t>::max())
            break;
    }
    const int readError = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    CloseReadFile(file);
    if (readError != 0) {
        error = ReadProblem(readError);
        return std::nullopt;
    }
    // Every file this program reads holds something: an empty one is named as such rather
    // than left to a format's complaint about the end of its text.
    if (bytes.read_.empty()) {
        error = kEmptyFileProblem;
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
