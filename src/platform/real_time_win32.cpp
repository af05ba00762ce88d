#include <windows.h>

#include "platform/real_time.h"

RealTimePriority::RealTimePriority() { SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS); }

RealTimePriority::~RealTimePriority() { SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS); }

void Pause(uint32_t milliseconds) { Sleep(milliseconds); }
