// Files a test writes and reads back, in its program's scratch folder: the build folder of the
// program's tests, which the program names at build time in SNUGVIEW_SCRATCH_DIR (under Wine,
// on drive Z:).
#pragma once

#include <random>
#include <string>

namespace test_files {

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);

// A folder of the test's own, made anew and empty, and removed with all it holds when the test
// is done: what a program under test writes there (the replay files of `simhost validate`, say)
// is neither left behind nor read by a later run.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string path);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

#ifdef SNUGVIEW_SCRATCH_DIR
inline std::string ScratchPath(const std::string& name) {
    return std::string(SNUGVIEW_SCRATCH_DIR) + "/" + name;
}

// A scratch file of this process alone: the in-process test programs also run whole under
// memcheck beside their own tests, one at a time, and the two runs must not share a file.
inline std::string ProcessScratchPath(const std::string& name) {
    static const std::string tag = std::to_string(std::random_device{}());
    return ScratchPath(tag + "-" + name);
}
#endif

} // namespace test_files
