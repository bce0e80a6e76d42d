// GoogleTest's own hook for porting, used when it is built for Windows with
// mingw-w64's win32 thread model. That model's C++ library (GCC 12) has no
// std::mutex or std::condition_variable, which GoogleTest's Notification
// is made of; everything else of its locking it builds on Windows' own
// critical sections. Notification serves only GoogleTest's own threads,
// which the tests never start, so a flag is enough.
#ifndef ZELVO_GTEST_CUSTOM_PORT_H
#define ZELVO_GTEST_CUSTOM_PORT_H

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal

#endif
