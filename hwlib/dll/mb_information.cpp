#include <cstring>
#include <string>

#include "KorvoCLibA.h"
#include "bios_name.h"
#include "library.h"

namespace {

const char kMakerName[] = "Korvo";

}  // namespace

CMbInformation::CMbInformation(HANDLE driver) : driver_(driver) {}

CMbInformation::~CMbInformation() {}

int CMbInformation::IsKorvoMb() {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->Config().maker == kMakerName;
}

int CMbInformation::Function(int selector, char* buffer, int size) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  if (!board || !buffer || size <= 0 || (selector != 0 && selector != 1)) return 0;
  std::string model, version;
  hwsim::ReadBiosName(*board, model, version);
  const std::string& text = selector == 0 ? model : version;
  size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return 1;
}

BYTE CMbInformation::GetAddData(int index) {
  hwsim::Board* board = korvo::BoardFor(driver_);
  if (!board) return 0xFF;
  const hwsim::BoardConfig& c = board->Config();
  switch (index) {
    case 1:
      return c.fullscreenLogo ? 1 : 0;
    case 4:
      return static_cast<BYTE>(c.senseLine);
    case 5:
      return static_cast<BYTE>(c.toggleLine);
    default:
      return 0xFF;
  }
}

int CMbInformation::SupportBastionBiosII() {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->Config().dualRom;
}

int CMbInformation::SupportPrismBios() {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->Config().prism;
}

int CMbInformation::SupportCadenza() {
  hwsim::Board* board = korvo::BoardFor(driver_);
  return board && board->Config().cadenza;
}
