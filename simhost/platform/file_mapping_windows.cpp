// On Windows a trace is read into memory: mapping would keep the file open and locked against
// being replaced while it is compared, for a gain only large traces see.
#include "simhost/platform/file_mapping.h"

namespace simhost {

std::optional<MappedFile> MapFile(const std::string&) {
    return std::nullopt;
}

void UnmapFile(const MappedFile&) {}

} // namespace simhost
