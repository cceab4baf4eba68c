// atexit for a DLL: the functions run when the module is unloaded, not when the process ends.
#include "plugin/windows/exit_functions.h"

#include <cstdlib>

namespace snugview_runtime {
namespace {

ExitFunction* exitFunctions = nullptr;
size_t exitFunctionCount = 0;
size_t exitFunctionCapacity = 0;

} // namespace

bool RegisterExitFunction(ExitFunction function) {
    if (exitFunctionCount == exitFunctionCapacity) {
        const size_t capacity = exitFunctionCapacity == 0 ? 16 : exitFunctionCapacity * 2;
        void* grown = std::realloc(exitFunctions, capacity * sizeof(ExitFunction));
        if (grown == nullptr) {
            return false;
        }
        exitFunctions = static_cast<ExitFunction*>(grown);
        exitFunctionCapacity = capacity;
    }
    exitFunctions[exitFunctionCount++] = function;
    return true;
}

void RunExitFunctions() {
    // A destructor may register further functions; they run in this same pass.
    while (exitFunctionCount > 0) {
        const ExitFunction function = exitFunctions[--exitFunctionCount];
        function();
    }
    std::free(exitFunctions);
    exitFunctions = nullptr;
    exitFunctionCapacity = 0;
}

} // namespace snugview_runtime

extern "C" int atexit(void (*function)()) {
    return snugview_runtime::RegisterExitFunction(function) ? 0 : -1;
}
