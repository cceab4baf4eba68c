// Forced into every GoogleTest compile of the MinGW build. GoogleTest's thread-safe Windows build
// uses std::mutex and std::condition_variable for one helper, Notification, and MinGW's win32
// thread model provides neither. Notification only starts GoogleTest's own test threads, which
// these suites never create, so a flag that the waiter polls is enough.
#pragma once

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true, std::memory_order_release); }

    void WaitForNotification() {
        while (!notified_.load(std::memory_order_acquire)) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

} // namespace testing::internal
