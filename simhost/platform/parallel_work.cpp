// Threads and a lock: std::thread on Linux, the Win32 API on Windows.
#include "simhost/platform/parallel_work.h"

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace simhost {

#ifdef _WIN32

unsigned ProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::max<unsigned>(1, info.dwNumberOfProcessors);
}

namespace {

DWORD WINAPI RunWork(LPVOID work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}

} // namespace

void RunOnThreads(unsigned count, const std::function<void()>& work) {
    std::vector<HANDLE> threads;
    for (unsigned i = 1; i < count; ++i) {
        HANDLE thread = CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work),
                                     0, nullptr);
        // A thread that cannot be made leaves its share to the others.
        if (thread != nullptr)
            threads.push_back(thread);
    }
    work();
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

void WorkLock::lock() {
    AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&slimLock_));
}

void WorkLock::unlock() {
    ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&slimLock_));
}

#else

unsigned ProcessorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnThreads(unsigned count, const std::function<void()>& work) {
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

void WorkLock::lock() {
    mutex_.lock();
}

void WorkLock::unlock() {
    mutex_.unlock();
}

#endif

} // namespace simhost
