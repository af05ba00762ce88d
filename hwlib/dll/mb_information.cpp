#include <cstring>

#include "KorvoCLibA.h"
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
  if (!board || !buffer || size <= 0) return 0;
  const std::string* text;
  if (selector == 0)
    text = &board->Config().biosModel;
  else if (selector == 1)
    text = &board->Config().biosVersion;
  else
    return 0;
  size_t n = text->size() < static_cast<size_t>(size - 1) ? text->size() : size - 1;
  std::memcpy(buffer, text->data(), n);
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
