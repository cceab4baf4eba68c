// Functions to run when the module is unloaded: the destructors of static objects, which the
// compiler registers through atexit.
#pragma once

namespace snugview_runtime {

using ExitFunction = void (*)();

// Returns false when the list cannot grow.
bool RegisterExitFunction(ExitFunction function);

// Runs the registered functions, last registered first, and empties the list.
void RunExitFunctions();

} // namespace snugview_runtime
