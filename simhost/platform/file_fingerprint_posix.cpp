// SHA-256 through OpenSSL's libcrypto, which every Linux build machine has.
#include <openssl/evp.h>

#include <array>
#include <cstdio>

#include "simhost/platform/file_fingerprint.h"

namespace simhost {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // A one-shot digest of bytes in memory fails only when the library cannot allocate; an
    // empty text then stands out as no fingerprint at all.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        return "";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace simhost
