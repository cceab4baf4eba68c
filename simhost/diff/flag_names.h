// Sets of bits as the words they stand for, so that a change reads "targeted, in the selection ->
// in the selection" rather than "17 -> 16". A bit with no name stays a number, so no two sets read
// alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace simhost::diff {

// A document object's flags in the trace: targeted, clipping path, clipping group, hidden by a
// clip, in the selection; "none" for none.
std::string ObjectFlagsText(uint64_t flags);

// The bits a host call passed or wrote, named by what the operation means by them (art
// attributes, the art kinds of a menu's update flags) after the number: "0x1000 (clip mask)".
// Bits of other operations: the number alone.
std::string CallBitsText(std::string_view op, uint64_t bits);

} // namespace simhost::diff
