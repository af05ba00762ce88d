#include "platform/hardware.h"

#include <cstring>

#include "state/work_files.h"

CMemoryIo* gMemoryIo;
CAwardBiosRom* gBiosRom;
CMbInformation* gMbInformation;
CPci* gPci;
CCmos* gCmos;

namespace {
constexpr char kDriverService[] = "Lumora";
constexpr size_t kToolFileNameSize = 260;
constexpr int kChipSelect = 1;
}  // namespace

void CreateHardwareObjects(const char* driverPath) {
  gMemoryIo = new CMemoryIo(kDriverService, driverPath);
  HANDLE driver = gMemoryIo->GetDriverHandle();
  gBiosRom = new CAwardBiosRom(driver, kChipSelect);
  gMbInformation = new CMbInformation(driver);
  gToolFileName = new char[kToolFileNameSize]();
  std::strcpy(gToolFileName, WorkFiles::kToolCopy);
  gPci = new CPci(driver);
  gCmos = new CCmos(driver);
}
