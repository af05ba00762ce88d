// Texts of the ROM analysis.
#ifndef LUMORA_SKIN_SKIN_MESSAGES_H
#define LUMORA_SKIN_SKIN_MESSAGES_H

constexpr char kBoardNameMessage[] = "Get motherboard information failed!(001)";
constexpr char kRom1ProbeMessage[] = "Get motherboard information failed!(002)";
constexpr char kRom2ProbeMessage[] = "Get motherboard information failed!(003)";

#endif
