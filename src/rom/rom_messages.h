// Texts of the ROM selection and dump.
#ifndef LUMORA_ROM_ROM_MESSAGES_H
#define LUMORA_ROM_ROM_MESSAGES_H

constexpr char kRom2NotLiveMessage[] = "Lumora runtime error!(005)";
constexpr char kRom1NotLiveAgainMessage[] = "Lumora runtime error!(006)";

#endif
