// ai::HostText: making, joining and destroying host strings through the Unicode string suite.
#include "host/host_text.h"

#include <cstring>
#include <utility>

#include "host/error.h"
#include "host/suite_pointers.h"

namespace ai {

HostText::HostText(const char* text, uint32_t encoding) {
    if (text == nullptr)
        return;
    CheckHostResult(
        host::UnicodeString().TextCreateFromBytes(&handle_, text, std::strlen(text), encoding));
}

HostText::~HostText() {
    // A text may outlive the release of the suites; then there is nobody left to tell.
    if (handle_ != nullptr && host::gUnicodeStringSuite != nullptr)
        host::UnicodeString().TextDestroy(&handle_);
}

HostText& HostText::Append(const HostText& other) {
    CheckHostResult(host::UnicodeString().TextAppend(&handle_, other.Address()));
    return *this;
}

void HostText::Swap(HostText& other) noexcept {
    std::swap(handle_, other.handle_);
}

} // namespace ai
