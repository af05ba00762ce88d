/*
 * Reads one configured CMOS byte, giving 0xFF without a board or for an index out of range.
 */
#include "KorvoCLibA.h"
#include "library.h"

CCmos::CCmos(HANDLE driver) : driver_(driver) {}

CCmos::~CCmos() {}

BYTE CCmos::ReadCMOS(int index) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  if (!board || index < 0 || index >= hwsim::kCmosBytes) return 0xFF;
  return board->Config().cmos[index];
}
