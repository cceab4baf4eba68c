// Reading scene files: the text goes through the checks into a scene value by value, so that a
// bad file never leads to a partial run and no tree of the file is ever built; a file is read no
// further than the size limit.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "scene_builder.h"
#include "simhost/scene/scene.h"

namespace simhost {

namespace {

std::string Bytes(uint64_t bytes) {
    if (bytes >= (uint64_t{1} << 20) && bytes % (uint64_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// A file's text, read in blocks until its end, until more than limit bytes have come or until a
// zero byte (no text has one, and a device of zeros never ends); what ended it is kept.
struct CappedText {
    std::string text;
    bool overLimit = false;
    int readError = 0;                // errno of a failed read, or 0
    std::optional<uint64_t> zeroByte; // where the text ended
};

CappedText ReadCapped(std::FILE* file, uint64_t limit) {
    CappedText read;
    char block[64 * 1024];
    for (;;) {
        errno = 0;
        const size_t got = std::fread(block, 1, sizeof block, file);
        if (got == 0) {
            if (std::ferror(file))
                read.readError = errno != 0 ? errno : EIO;
            break;
        }
        if (read.text.size() + got > limit) {
            read.overLimit = true;
            break;
        }
        if (const void* zero = std::memchr(block, 0, got)) {
            read.zeroByte =
                read.text.size() + static_cast<size_t>(static_cast<const char*>(zero) - block);
            break;
        }
        read.text.append(block, got);
    }
    std::fclose(file);
    return read;
}

SceneReadResult Finish(Scene& scene, const detail::SceneBuilder& builder,
                       const std::string& source) {
    SceneReadResult result;
    if (const auto& fault = builder.fault())
        result.error = SceneError{source, fault->pointer, fault->message};
    else
        result.scene = std::move(scene);
    return result;
}

// A zero byte is a fault of the content, though the reader cannot say where in the tree.
SceneReadResult ZeroByte(const std::string& source, uint64_t offset) {
    SceneReadResult result;
    result.error = SceneError{source, "",
                              "not text: a zero byte at byte " + std::to_string(offset) +
                                  " (scene files are JSON text)"};
    return result;
}

SceneReadResult FileError(const std::string& path, std::string message) {
    SceneReadResult result;
    result.error = SceneError{path, "", std::move(message), true};
    return result;
}

} // namespace

std::string SceneError::Describe() const {
    if (aboutTheFile)
        return source + ": " + message;
    return source + ": at " + (pointer.empty() ? std::string("the top") : pointer) + ": " + message;
}

SceneReadResult ParseScene(std::string_view text, const std::string& source) {
    // A zero byte ends the text of many a program that reads it; it is no part of a scene.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        return ZeroByte(source, zero);
    Scene scene;
    detail::SceneBuilder builder(scene);
    JsonError error;
    if (!ReadJson(text, builder, error) && !builder.fault())
        builder.NotJson(error);
    return Finish(scene, builder, source);
}

SceneReadResult ReadSceneFile(const std::string& path, uint64_t maxBytes) {
    // A folder opens on some systems and fails only when read; say what it is before that.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!error && std::filesystem::is_directory(status))
        return FileError(path, "cannot read the file: " + std::string(std::strerror(EISDIR)));
    if (!error && std::filesystem::is_regular_file(status)) {
        const uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > maxBytes)
            return FileError(path, "the file has " + Bytes(size) + ", more than the " +
                                       Bytes(maxBytes) + " a scene may have");
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return FileError(path, "cannot open the file: " +
                                   std::string(std::strerror(errno != 0 ? errno : ENOENT)));
    const CappedText read = ReadCapped(file, maxBytes);
    if (read.overLimit)
        return FileError(path, "more than the " + Bytes(maxBytes) +
                                   " a scene may have; reading stopped there");
    if (read.zeroByte)
        return ZeroByte(path, *read.zeroByte);
    if (read.readError != 0)
        return FileError(path,
                         "cannot read the file: " + std::string(std::strerror(read.readError)));
    return ParseScene(read.text, path);
}

std::string ArtKindName(int16_t type) {
    for (const detail::KindName& kind : detail::kKindNames) {
        if (kind.type == type)
            return kind.name;
    }
    return std::to_string(type);
}

} // namespace simhost
