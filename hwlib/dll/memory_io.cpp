/*
 * Opens a session only if a service name is given and the driver path names an existing file, not
 * a directory; otherwise the handle stays nullptr, which closing ignores.
 */
#include "KorvoCLibA.h"
#include "library.h"

CMemoryIo::CMemoryIo(const char* serviceName, const char* driverPath) : driver_(nullptr) {
  if (!serviceName || !*serviceName || !driverPath) return;
  DWORD attributes = GetFileAttributesA(driverPath);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    korvo::Report(std::string("KorvoCLibA: no driver file ") + driverPath);
    return;
  }
  driver_ = korvo::OpenSession();
}

CMemoryIo::~CMemoryIo() { korvo::CloseSession(driver_); }

HANDLE CMemoryIo::GetDriverHandle() const { return driver_; }
