// The board library's identity objects as a BoardIdentity.
#ifndef LUMORA_PLATFORM_KORVO_BOARD_IDENTITY_H
#define LUMORA_PLATFORM_KORVO_BOARD_IDENTITY_H

#include "platform/board_identity.h"
#include "platform/hardware.h"

class KorvoBoardIdentity : public BoardIdentity {
 public:
  uint8_t AdditionalData(int index) override { return gMbInformation->GetAddData(index); }
  bool SupportsBastionBiosII() override { return gMbInformation->SupportBastionBiosII() != 0; }
  bool SupportsPrism() override { return gMbInformation->SupportPrismBios() != 0; }
  bool SupportsCadenza() override { return gMbInformation->SupportCadenza() != 0; }
  bool BiosText(int selector, char* buffer, int size) override {
    return gMbInformation->Function(selector, buffer, size) != 0;
  }
  uint16_t PciVendor() override { return gPci->GetVendorID(); }
};

#endif
