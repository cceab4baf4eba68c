// SameText: the one comparison of the host's 8-bit names (callers, selectors, menu group names).
#pragma once

#include <string_view>

namespace ai {

// True when both names hold the same bytes: exact and case-sensitive, as the host compares its
// names. Names hold no NUL byte; a NUL-terminated name is read up to its NUL.
//
// Two forms, for the two costs of measuring a name: the entry point and the routing compare
// every message's caller with several names.
//
// Both measured: lengths are compared first, so a name of another length costs no byte compare;
// a name known when compiling (a literal, a routing table's entry) costs nothing to measure.
constexpr bool SameText(std::string_view a, std::string_view b) noexcept {
    return a == b;
}

// A text not measured against a name: byte by byte, so that a text that differs in its first
// bytes (the usual case) is settled without measuring it. The text is never read past its NUL,
// as the name holds none.
constexpr bool SameText(const char* text, std::string_view name) noexcept {
    for (const char letter : name) {
        if (*text != letter)
            return false;
        ++text;
    }
    return *text == '\0';
}

} // namespace ai
