// SameText: the one comparison of the host's 8-bit names (callers, selectors, menu group names).
#pragma once

#include <cstring>

namespace ai {

// True when both NUL-terminated strings hold the same bytes: exact and case-sensitive, as the
// host compares its names.
inline bool SameText(const char* a, const char* b) noexcept {
    return std::strcmp(a, b) == 0;
}

} // namespace ai
