// PluginMain: the entry point and the host's instance slot.
#include "plugin/plugin_main.h"

#include "host/same_text.h"
#include "host/suite_pointers.h"
#include "plugin/exception_boundary.h"
#include "plugin/failure_report.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"

namespace {

void DestroyInstance(ai::Plugin*& instance, MessageHeader& header) noexcept {
    delete instance;
    instance = nullptr;
    header.instance = nullptr;
}

} // namespace

// No exception may reach the host: every call into the instance goes through the same boundary
// that the product's dispatcher uses.
extern "C" Result PluginMain(const char* caller, const char* selector, void* message) {
    auto& header = *static_cast<MessageHeader*>(message);
    auto* instance = static_cast<ai::Plugin*>(header.instance);
    host::gBasicSuite = header.basic;
    Result result = 0;

    if (ai::SameText(caller, "SP Interface")) {
        if (ai::SameText(selector, "Startup")) {
            instance = ai::CreateInstance(header.pluginRef);
            if (instance == nullptr) {
                result = ai::kOutOfMemory;
            } else {
                header.instance = instance;
                result = ai::GuardedResult([&] { return instance->OnStartup(message); });
                if (result != 0)
                    DestroyInstance(instance, header);
            }
        } else if (ai::SameText(selector, "Shutdown") && instance != nullptr) {
            result = ai::GuardedResult([&] { return instance->OnShutdown(message); });
            DestroyInstance(instance, header);
        }
    }

    if (instance != nullptr) {
        if (ai::SameText(caller, "SP Access") && ai::SameText(selector, "Reload")) {
            ai::RebindInstance(instance);
            result = ai::GuardedResult([&] { return instance->OnReload(message); });
        } else if (instance->Suites() != nullptr) {
            result =
                ai::GuardedResult([&] { return instance->Dispatch(caller, selector, message); });
        } else {
            result = 0;
        }
        if (result == ai::kNotHandled)
            result = 0;
    }

    if (result != 0) {
        if (instance != nullptr)
            instance->ReportFailure(result, caller, selector, message);
        else
            ai::ShowFailureAlert(header.pluginRef, result);
    }
    return result;
}
