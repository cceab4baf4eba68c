// How the module ends the process when the language runtime gives up (std::terminate). A plug-in
// has no console to write to, so the runtime's verbose terminate handler, and the demangler it
// drags in, are replaced by a silent one.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The exit status that the C runtime's abort uses.
constexpr UINT kAbortExitCode = 3;

} // namespace

extern "C" [[noreturn]] void abort() {
    TerminateProcess(GetCurrentProcess(), kAbortExitCode);
    // TerminateProcess on the own process does not return; if it ever did, trap.
    __builtin_trap();
}

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    abort();
}

} // namespace __gnu_cxx
