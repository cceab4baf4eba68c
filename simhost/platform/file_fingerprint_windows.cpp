// SHA-256 through Windows' own cryptography (CNG, bcrypt.dll), which Wine provides too.
#include <windows.h>

#include <bcrypt.h>

#include <array>
#include <cstdio>

#include "simhost/platform/file_fingerprint.h"

namespace simhost {

namespace {

constexpr ULONG kDigestSize = 32;

// The digest through the provider, or false when the system refuses a step.
bool Digest(BCRYPT_ALG_HANDLE provider, std::string_view bytes,
            std::array<UCHAR, kDigestSize>& digest) {
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0)))
        return false;
    // BCryptHashData takes the input as writable bytes, though it only reads them.
    std::string input(bytes);
    const bool done = BCRYPT_SUCCESS(BCryptHashData(hash, reinterpret_cast<PUCHAR>(input.data()),
                                                    static_cast<ULONG>(input.size()), 0)) &&
                      BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), kDigestSize, 0));
    BCryptDestroyHash(hash);
    return done;
}

} // namespace

std::string Sha256Hex(std::string_view bytes) {
    BCRYPT_ALG_HANDLE provider = nullptr;
    // An empty text stands out as no fingerprint at all when the system refuses.
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return "";
    std::array<UCHAR, kDigestSize> digest{};
    const bool done = Digest(provider, bytes, digest);
    BCryptCloseAlgorithmProvider(provider, 0);
    if (!done)
        return "";
    std::string hex;
    for (UCHAR byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

} // namespace simhost
