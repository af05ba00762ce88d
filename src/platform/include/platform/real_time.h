// The process at real-time priority for a scope: the flash loop must not be interrupted.
#ifndef LUMORA_PLATFORM_REAL_TIME_H
#define LUMORA_PLATFORM_REAL_TIME_H

#include <cstdint>

// Raises the process on construction and sets it back to normal on destruction. Native builds
// drive a simulated board only, and leave the priority as it is.
class RealTimePriority {
 public:
  RealTimePriority();
  ~RealTimePriority();
  RealTimePriority(const RealTimePriority&) = delete;
  RealTimePriority& operator=(const RealTimePriority&) = delete;
};

// Waits milliseconds on the calling thread.
void Pause(uint32_t milliseconds);

#endif
