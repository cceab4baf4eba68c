// Text that came from a module (what it printed, the strings it handed the host) made safe to
// show anywhere: well-formed UTF-8 without control characters, so that the console, the JUnit
// XML and the JSON report stay well-formed whatever bytes the module wrote.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

// Bytes that are not UTF-8 become U+FFFD; control characters (all of C0 but tab, DEL, C1) are
// shown as \xNN or \u00NN; the noncharacters U+FFFE and U+FFFF, which XML forbids, become
// U+FFFD. Everything else is kept as it is.
std::string PrintableText(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0 when the bytes
// there are not one (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i);

} // namespace simhost
