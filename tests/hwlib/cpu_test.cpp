#include "cpu.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

hwsim::CpuIdentity Cpu(const char* vendor, uint32_t maxLeaf, bool htt, uint32_t logical,
                       uint32_t coresMinusOne) {
  hwsim::CpuIdentity cpu;
  std::strcpy(cpu.vendor, vendor);
  cpu.maxLeaf = maxLeaf;
  cpu.leaf1Edx = htt ? 1u << 28 : 0;
  cpu.leaf1Ebx = logical << 16;
  cpu.leaf4Eax = maxLeaf >= 4 ? (coresMinusOne << 26) | 1 : 0;  // 1: a data cache is described
  return cpu;
}

TEST(Cpu, HyperThreadingMeansMoreLogicalProcessorsThanCores) {
  struct Case {
    const char* name;
    hwsim::CpuIdentity cpu;
    bool ht;
  };
  const Case cases[] = {
      {"Pentium 4 with HT", Cpu("GenuineIntel", 2, true, 2, 0), true},
      {"Pentium 4 without HT", Cpu("GenuineIntel", 2, false, 1, 0), false},
      {"HT flag, one logical processor", Cpu("GenuineIntel", 2, true, 1, 0), false},
      {"dual core without HT", Cpu("GenuineIntel", 10, true, 2, 1), false},
      {"quad core with HT", Cpu("GenuineIntel", 11, true, 8, 3), true},
      {"other vendor, many threads", Cpu("AuthenticAMD", 13, true, 16, 7), false},
      {"no identification", hwsim::CpuIdentity(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hwsim::RunsHyperThreading(c.cpu), c.ht);
  }
}

TEST(Cpu, ReadsTheRunningProcessor) {
  hwsim::CpuIdentity cpu = hwsim::ReadCpuIdentity();
  EXPECT_GE(cpu.maxLeaf, 1u);
  EXPECT_EQ(std::strlen(cpu.vendor), 12u);
}

}  // namespace
