// Hyper-Threading detection from the processor's identification.
#ifndef HWSIM_CPU_H
#define HWSIM_CPU_H

#include <cstdint>

namespace hwsim {

struct CpuIdentity {
  char vendor[13] = {};  // e.g. "GenuineIntel"
  uint32_t maxLeaf = 0;  // highest basic leaf
  uint32_t leaf1Ebx = 0, leaf1Edx = 0;
  uint32_t leaf4Eax = 0;  // deterministic cache parameters, leaf 4 sub-leaf 0
};

// The running processor's identity; all zero without the identification instruction.
CpuIdentity ReadCpuIdentity();

// True when an Intel processor has more logical processors per package than cores.
bool RunsHyperThreading(const CpuIdentity& cpu);

}  // namespace hwsim

#endif
