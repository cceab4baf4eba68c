// Reading and writing a test's files whole.
#include "tests/support/scratch_files.h"

#include <fstream>
#include <sstream>
#include <string>

namespace test_files {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

} // namespace test_files
