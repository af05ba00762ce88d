#include "cpu.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace hwsim {

CpuIdentity ReadCpuIdentity() {
  CpuIdentity cpu;
#if defined(__i386__) || defined(__x86_64__)
  unsigned a, b, c, d;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return cpu;
  cpu.maxLeaf = a;
  std::memcpy(cpu.vendor, &b, 4);
  std::memcpy(cpu.vendor + 4, &d, 4);
  std::memcpy(cpu.vendor + 8, &c, 4);
  if (cpu.maxLeaf >= 1) {
    __cpuid(1, a, b, c, d);
    cpu.leaf1Ebx = b;
    cpu.leaf1Edx = d;
  }
  if (cpu.maxLeaf >= 4) {
    __cpuid_count(4, 0, a, b, c, d);
    cpu.leaf4Eax = a;
  }
#endif
  return cpu;
}

bool RunsHyperThreading(const CpuIdentity& cpu) {
  constexpr uint32_t kHttFlag = 1u << 28;
  if (std::strcmp(cpu.vendor, "GenuineIntel") != 0 || cpu.maxLeaf < 1) return false;
  if (!(cpu.leaf1Edx & kHttFlag)) return false;
  uint32_t logical = (cpu.leaf1Ebx >> 16) & 0xFF;
  uint32_t cores = 1;
  if (cpu.maxLeaf >= 4 && (cpu.leaf4Eax & 0x1F) != 0) cores = ((cpu.leaf4Eax >> 26) & 0x3F) + 1;
  return logical > cores;
}

}  // namespace hwsim
