// A pointer as text for logs and records: the same digits on every platform.
#pragma once

#include <string>

namespace simhost {

// "0x" and the address in lower-case hexadecimal ("0x0" for null). "%p" is not used because it
// prints differently on Windows (no 0x), and a log must read the same everywhere.
std::string PointerText(const void* pointer);

} // namespace simhost
