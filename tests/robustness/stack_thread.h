// Running work on a thread whose stack has a chosen size, the same way on every platform the
// tests run on: a POSIX thread natively, a Windows thread (CreateThread, the size as the stack's
// reservation, as the linker's default gives a program's main thread) in the Windows build.
#pragma once

#include <cstddef>

namespace robustness {

// Runs work(context) on a new thread whose whole stack is stackBytes, and waits for it.
void RunWithStack(size_t stackBytes, void (*work)(void*), void* context);

} // namespace robustness
