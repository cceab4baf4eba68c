// ContextScope: the host's application context, entered for the life of a notifier message.
#pragma once

#include "host/abi_types.h"

namespace ai {

class ContextScope {
public:
    // Enters the context when the context suite is held; the host may leave the handle null.
    explicit ContextScope(Handle pluginRef) noexcept;
    // Leaves it, with whatever handle the host gave, null included.
    ~ContextScope();

    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Handle context_ = nullptr;
};

} // namespace ai
