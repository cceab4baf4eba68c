// ContextScope: entering and leaving the host's application context around a notifier message.
#include "plugin/context_scope.h"

#include "host/suite_pointers.h"

namespace ai {

ContextScope::ContextScope(Handle pluginRef) noexcept {
    // The host's answer is not needed: the handle it writes (or null) is all the pop needs.
    if (host::gContextSuite != nullptr)
        host::Context().ContextPushApp(pluginRef, &context_);
}

ContextScope::~ContextScope() {
    if (host::gContextSuite != nullptr)
        host::Context().ContextPopApp(context_);
}

} // namespace ai
