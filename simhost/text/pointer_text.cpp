// PointerText: a pointer in the hexadecimal form every log of the simulated host uses.
#include "simhost/text/pointer_text.h"

#include <cstdint>
#include <cstdio>

namespace simhost {

std::string PointerText(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
    return text;
}

} // namespace simhost
