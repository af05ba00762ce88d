// GoogleTest's customisation point, used by the Win32 build. MinGW's win32 thread model has
// no std::mutex or std::condition_variable, which GoogleTest's Notification needs; only
// GoogleTest's own threading tests use that class, so a plain flag serves.
#ifndef LUMORA_GTEST_CUSTOM_PORT_H
#define LUMORA_GTEST_CUSTOM_PORT_H

#include <atomic>

#if defined(__MINGW32__) && !defined(_GLIBCXX_HAS_GTHREADS)
#define GTEST_HAS_NOTIFICATION_ 1
namespace testing {
namespace internal {
class Notification {
public:
    Notification() : notified_(false) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { notified_ = true; }
    void WaitForNotification() {
        while (!notified_) {
        }
    }

private:
    std::atomic<bool> notified_;
};
}  // namespace internal
}  // namespace testing
#endif

#endif
