// Threads for running checks side by side. The Windows build's runtime has no std::thread or
// std::mutex, so both are made here from each platform's own.
#pragma once

#include <functional>

#ifndef _WIN32
#include <mutex>
#endif

namespace simhost {

// The cores this machine offers, at least 1.
unsigned ProcessorCount();

// Runs work on count threads at once (this one among them) and returns when all have ended.
void RunOnThreads(unsigned count, const std::function<void()>& work);

// A lock over what the threads share.
class WorkLock {
public:
    void lock();
    void unlock();

private:
#ifdef _WIN32
    void* slimLock_ = nullptr; // an SRWLOCK: one pointer, unlocked when null
#else
    std::mutex mutex_;
#endif
};

} // namespace simhost
