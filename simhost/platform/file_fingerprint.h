// A file's fingerprint: the SHA-256 of its bytes, in the lowercase hex that `sha256sum` prints
// and the release's SHA256SUMS lists, so that a user can check one with the tools they have.
// Each system computes it with its own well-kept library (OpenSSL's libcrypto; Windows' CNG).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace simhost {

// 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);

// The fingerprint of the file's bytes, or nothing with problem set in the words of
// file_problems.h ("cannot open the file: No such file or directory").
std::optional<std::string> FileSha256(const std::string& path, std::string& problem);

} // namespace simhost
