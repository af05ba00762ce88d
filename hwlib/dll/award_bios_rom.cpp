/*
 * Passes flash operations on to the board behind a driver handle. Each call looks the board up
 * afresh and keeps no pointer to it, so an object that outlives its driver session fails instead
 * of using a deleted board. EnableWrite has to come before Erase and Write, and the setting is
 * kept in the board, shared by the objects on the same handle.
 */
#include <cstring>

#include "KorvoCLibA.h"
#include "library.h"

namespace {

const int kFlashChip = 1;

// The board behind the ROM; nullptr when there is none.
hwsim::Board* RomBoard(HANDLE driver, int chipSelect) {
  return chipSelect == kFlashChip ? korvo::BoardFor(driver) : nullptr;
}

}  // namespace

CAwardBiosRom::CAwardBiosRom(HANDLE driver, int chipSelect) : driver_(driver), chipSelect_(chipSelect) {}

CAwardBiosRom::~CAwardBiosRom() {}

DWORD CAwardBiosRom::GetStartAddress() {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  return board ? board->StartAddress() : 0;
}

DWORD CAwardBiosRom::GetSize() {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  return board ? board->Size() : 0;
}

int CAwardBiosRom::Read(BYTE* buffer, DWORD address, DWORD count) {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  if (board) return board->Read(address, buffer, count);
  // Without a board the buffer is still filled, so the caller gets 0xFF bytes and not stale data.
  if (buffer) std::memset(buffer, 0xFF, count);
  return 0;
}

int CAwardBiosRom::EnableWrite() {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  if (!board) return 0;
  board->SetWriteEnabled(true);
  return 1;
}

int CAwardBiosRom::DisableWrite() {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  if (!board) return 0;
  board->SetWriteEnabled(false);
  return 1;
}

int CAwardBiosRom::Erase(DWORD address, DWORD size) {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  return board && board->Erase(address, size);
}

int CAwardBiosRom::Write(const BYTE* data, DWORD address) {
  hwsim::Board* board = RomBoard(driver_, chipSelect_);
  return board && board->Write(data, address);
}
