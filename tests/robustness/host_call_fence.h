// The module, linked into the test program, entered through a fence: FencedPluginMain runs
// PluginMain as module code, and hands it a basic suite whose every suite (and every catalogued
// entry of it) runs the host's function as host code. The allocation hook can then tell the
// module's allocations from the host's.
#pragma once

#include "host/abi_types.h"

namespace robustness {

extern "C" Result FencedPluginMain(const char* caller, const char* selector, void* message);

} // namespace robustness
