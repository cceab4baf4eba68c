// Text placed in a document for machines: XML (the SVG picture, the JUnit report).
#pragma once

#include <string>

namespace simhost {

// Escapes markup characters; control characters other than tab and newline, which XML 1.0 does
// not allow, become blanks.
std::string XmlEscape(const std::string& text);

} // namespace simhost
