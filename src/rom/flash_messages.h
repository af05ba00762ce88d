// Texts of the ROM flash.
#ifndef LUMORA_ROM_FLASH_MESSAGES_H
#define LUMORA_ROM_FLASH_MESSAGES_H

constexpr char kRom2ImageMessage[] = "Lumora runtime error!(001)";  // ROM 2 image unusable
constexpr char kRom1ImageMessage[] = "Lumora runtime error!(002)";  // ROM 1 image unusable
constexpr char kRom2NotLiveForFlashMessage[] = "Lumora runtime error!(007)";
constexpr char kRom1NotLiveAfterRom2Message[] = "Lumora runtime error!(008)";
constexpr char kFlashVerifyMessage[] = "Lumora runtime error!(009)";  // read-back differs
constexpr char kRom1NotLiveForFlashMessage[] = "Lumora runtime error!(015)";

#endif
