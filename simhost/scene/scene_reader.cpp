// Reading scene files: the text streams through the checks into a scene, so that a bad file
// never leads to a partial run and a large one is never held whole; a file is read no further
// than the size limit.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <streambuf>

#include "scene_builder.h"
#include "simhost/platform/file_problems.h"
#include "simhost/scene/scene.h"

namespace simhost {

namespace {

std::string Bytes(uint64_t bytes) {
    if (bytes >= (uint64_t{1} << 20) && bytes % (uint64_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// A file read in blocks that ends (as if at the end of the file) once more than limit bytes
// have come, and remembers why it ended.
class CappedFileInput : public std::streambuf {
public:
    CappedFileInput(std::FILE* file, uint64_t limit) : file_(file), limit_(limit) {}
    ~CappedFileInput() override { CloseReadFile(file_); }
    CappedFileInput(const CappedFileInput&) = delete;
    CappedFileInput& operator=(const CappedFileInput&) = delete;

    bool overLimit() const { return overLimit_; }
    bool empty() const { return read_ == 0 && readError_ == 0; }
    int readError() const { return readError_; }                   // errno of a failed read, or 0
    std::optional<uint64_t> zeroByte() const { return zeroByte_; } // where the text ended

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (overLimit_ || readError_ != 0 || zeroByte_)
            return traits_type::eof();
        errno = 0;
        const size_t got = std::fread(block_, 1, sizeof block_, file_);
        if (got == 0) {
            if (std::ferror(file_))
                readError_ = errno != 0 ? errno : EIO;
            return traits_type::eof();
        }
        const uint64_t start = read_;
        read_ += got;
        if (read_ > limit_) {
            overLimit_ = true;
            return traits_type::eof();
        }
        size_t text = got;
        if (const void* zero = std::memchr(block_, 0, got)) {
            text = static_cast<size_t>(static_cast<const char*>(zero) - block_);
            zeroByte_ = start + text;
            if (text == 0)
                return traits_type::eof();
        }
        setg(block_, block_, block_ + text);
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::FILE* file_;
    uint64_t limit_;
    uint64_t read_ = 0;
    bool overLimit_ = false;
    int readError_ = 0;
    std::optional<uint64_t> zeroByte_;
    char block_[64 * 1024];
};

SceneReadResult Finish(Scene& scene, const SceneBuilder& builder, const std::string& source) {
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
    SceneBuilder builder(scene);
    JsonError error;
    if (!ReadJson(text, builder, error) && !builder.fault())
        builder.NotJson(error);
    return Finish(scene, builder, source);
}

SceneReadResult ReadSceneFile(const std::string& path, uint64_t maxBytes) {
    const std::string source = FileNameForUser(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!IsStandardInput(path) && !error && std::filesystem::is_regular_file(status)) {
        const uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > maxBytes)
            return FileError(source, "the file has " + Bytes(size) + ", more than the " +
                                         Bytes(maxBytes) + " a scene may have");
    }
    std::string problem;
    std::FILE* file = OpenReadFile(path, problem);
    if (file == nullptr)
        return FileError(source, problem);
    CappedFileInput input(file, maxBytes);
    Scene scene;
    SceneBuilder builder(scene);
    JsonError jsonError;
    const bool parsed = ReadJson(input, builder, jsonError);
    if (input.overLimit())
        return FileError(source, "more than the " + Bytes(maxBytes) +
                                     " a scene may have; reading stopped there");
    if (const std::optional<uint64_t> zero = input.zeroByte())
        return ZeroByte(source, *zero);
    if (input.readError() != 0)
        return FileError(source, ReadProblem(input.readError()));
    if (input.empty())
        return FileError(source, kEmptyFileProblem);
    if (!parsed && !builder.fault())
        builder.NotJson(jsonError);
    return Finish(scene, builder, source);
}

std::string ArtKindName(int16_t type) {
    for (const KindName& kind : kKindNames) {
        if (kind.type == type)
            return kind.name;
    }
    return std::to_string(type);
}

} // namespace simhost
