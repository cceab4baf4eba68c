// A file's fingerprint is the SHA-256 that `sha256sum` prints, on every system the host builds
// for: the published test vectors, a text longer than one block, and a file read from disk.
#include <gtest/gtest.h>

#include <string>

#include "simhost/platform/file_fingerprint.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

struct DigestCase {
    const char* label;
    std::string bytes;
    const char* sha256;
};

const DigestCase kDigestCases[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    // Two blocks of 64 bytes: the padding spills into the second.
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"ZeroBytes", std::string(3, '\0'),
     "709e80c88487a2411e1ee4dfb9f22a861492d20c4765150c0c794abd70f8147c"},
};

TEST(FileFingerprint, IsTheSha256OfTheBytesInLowercaseHex) {
    for (const DigestCase& c : kDigestCases)
        EXPECT_EQ(simhost::Sha256Hex(c.bytes), c.sha256) << c.label;
}

TEST(FileFingerprint, ReadsTheFileOrSaysWhyNot) {
    const std::string path = test_files::ProcessScratchPath("fingerprint.bin");
    test_files::WriteWholeFile(path, "abc");
    std::string problem;

    EXPECT_EQ(simhost::FileSha256(path, problem),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(problem, "");

    EXPECT_EQ(simhost::FileSha256(path + ".gone", problem), std::nullopt);
    EXPECT_EQ(problem, "cannot open the file: No such file or directory");
}

} // namespace
} // namespace simhost_self
