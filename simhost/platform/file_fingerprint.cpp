// What every system shares of a file's fingerprint: reading the bytes.
#include "simhost/platform/file_fingerprint.h"

#include "simhost/platform/file_bytes.h"

namespace simhost {

std::optional<std::string> FileSha256(const std::string& path, std::string& problem) {
    const std::optional<FileBytes> bytes = FileBytes::Open(path, problem);
    if (!bytes)
        return std::nullopt;
    return Sha256Hex(bytes->view());
}

} // namespace simhost
