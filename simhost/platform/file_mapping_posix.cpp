// Mapping a file on POSIX systems: read-only, private, and on Linux with its pages entered at
// once rather than one fault at a time.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "simhost/platform/file_mapping.h"

namespace simhost {

std::optional<MappedFile> MapFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        return std::nullopt;
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        static_cast<uint64_t>(status.st_size) >= std::numeric_limits<uint32_t>::max()) {
        close(file);
        return std::nullopt;
    }
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    const auto size = static_cast<size_t>(status.st_size);
    void* data = mmap(nullptr, size, PROT_READ, flags, file, 0);
    close(file);
    if (data == MAP_FAILED)
        return std::nullopt;
    return MappedFile{static_cast<const char*>(data), size};
}

void UnmapFile(const MappedFile& mapped) {
    munmap(const_cast<char*>(mapped.data), mapped.size);
}

} // namespace simhost
