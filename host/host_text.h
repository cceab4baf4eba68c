// ai::HostText: single ownership of one host string.
//
// The object is exactly one host string handle, so its address is the handle's address and it
// can be handed to host operations (and placed in host records) as it is. It is moved by
// exchanging handles, never copied.
#pragma once

#include <cstdint>

#include "host/abi_types.h"

namespace ai {

class HostText {
public:
    HostText() noexcept = default;
    // A null text gives an empty object without a host call; "" makes an empty host string.
    // Throws ai::Error with the host's code when the host refuses.
    explicit HostText(const char* text, uint32_t encoding = 0);
    ~HostText();

    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;

    // Adds other's characters at the end of this text. Throws ai::Error when the host refuses.
    HostText& Append(const HostText& other);
    void Swap(HostText& other) noexcept;

    HostTextHandle Handle() const noexcept { return handle_; }
    const HostTextHandle* Address() const noexcept { return &handle_; }

private:
    HostTextHandle handle_ = nullptr;
};

static_assert(sizeof(HostText) == sizeof(HostTextHandle));

} // namespace ai
