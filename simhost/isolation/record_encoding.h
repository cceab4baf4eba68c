// The one encoding of a channel record, shared by the child's writer and the tests of the
// reader: allocation-free, for crash handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "simhost/isolation/channel_record.h"

namespace simhost {

// Writes the record's line, line end included, into buffer (capacity bytes, at least 2) and
// answers its length. What does not fit is cut at the end, never inside an escaped character.
size_t EncodeRecord(char* buffer, size_t capacity, RecordKind kind, uint64_t outputMark,
                    std::initializer_list<std::string_view> fields);

} // namespace simhost
