#include <chrono>
#include <thread>

#include "platform/real_time.h"

RealTimePriority::RealTimePriority() = default;

RealTimePriority::~RealTimePriority() = default;

void Pause(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
