// Running work on a thread with a stack of a chosen size, POSIX or Windows.
#include "tests/robustness/stack_thread.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace robustness {
namespace {

struct ThreadWork {
    void (*work)(void*);
    void* context;
};

[[noreturn]] void Fail(const char* what, size_t stackBytes) {
    std::fprintf(stderr, "%s (stack of %zu bytes)\n", what, stackBytes);
    std::abort();
}

#ifdef _WIN32
DWORD WINAPI ThreadMain(LPVOID argument) {
    auto* work = static_cast<ThreadWork*>(argument);
    work->work(work->context);
    return 0;
}
#else
void* ThreadMain(void* argument) {
    auto* work = static_cast<ThreadWork*>(argument);
    work->work(work->context);
    return nullptr;
}
#endif

} // namespace

void RunWithStack(size_t stackBytes, void (*work)(void*), void* context) {
    ThreadWork threadWork{work, context};
#ifdef _WIN32
    // Without STACK_SIZE_PARAM_IS_A_RESERVATION the size would only be the first commit and the
    // reservation would stay the executable's default.
    HANDLE thread = CreateThread(nullptr, stackBytes, ThreadMain, &threadWork,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr)
        Fail("cannot start a thread", stackBytes);
    if (WaitForSingleObject(thread, INFINITE) != WAIT_OBJECT_0)
        Fail("cannot wait for the thread", stackBytes);
    CloseHandle(thread);
#else
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (pthread_attr_setstacksize(&attributes, stackBytes) != 0)
        Fail("cannot set the thread's stack size", stackBytes);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, ThreadMain, &threadWork) != 0)
        Fail("cannot start a thread", stackBytes);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
#endif
}

} // namespace robustness
