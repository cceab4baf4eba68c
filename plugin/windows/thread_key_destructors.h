// Destructors of thread-local values that the language runtime keeps in Windows TLS slots
// (exception globals, emulated thread_local storage).
#pragma once

namespace snugview_runtime {

// Runs, for the calling thread, the destructor of every registered slot that holds a value.
void RunThreadKeyDestructors();

} // namespace snugview_runtime
