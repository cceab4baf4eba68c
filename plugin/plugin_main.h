// The module's single exported function: the only way the host enters the plug-in.
#pragma once

#include "host/abi_types.h"

#if defined(_WIN32)
// Exported by name through the module's .def file.
#define SNUGVIEW_EXPORT
#else
#define SNUGVIEW_EXPORT __attribute__((visibility("default")))
#endif

extern "C" SNUGVIEW_EXPORT Result PluginMain(const char* caller, const char* selector,
                                             void* message);
