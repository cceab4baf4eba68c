// Mapping a regular file's bytes into memory, where the platform can: the one part of reading a
// trace that differs between systems.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace simhost {

struct MappedFile {
    const char* data;
    size_t size;
};

// Nothing when the file is not a regular file of at least one byte, or cannot be mapped; the
// caller reads it then, and says why that fails.
std::optional<MappedFile> MapFile(const std::string& path);
void UnmapFile(const MappedFile& mapped);

} // namespace simhost
