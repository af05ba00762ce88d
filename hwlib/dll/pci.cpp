/*
 * Reads and drives the board's GPIO lines through the driver handle. A failed read gives -1, since
 * 0 means a low line, but a failed drive gives 0.
 */
#include "KorvoCLibA.h"
#include "library.h"

CPci::CPci(HANDLE driver) : driver_(driver) {}

CPci::~CPci() {}

int CPci::IsGPIOEnable(int line) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board ? board->GpioLevel(line) : -1;
}

int CPci::EnableGPIO(int line) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->DriveGpio(line, true);
}

int CPci::DisableGPIO(int line) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->DriveGpio(line, false);
}

WORD CPci::GetVendorID() {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board ? board->Config().pciVendor : 0xFFFF;
}
