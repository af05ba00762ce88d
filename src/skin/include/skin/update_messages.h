// What the update targets say when the picture does not fit.
#ifndef LUMORA_SKIN_UPDATE_MESSAGES_H
#define LUMORA_SKIN_UPDATE_MESSAGES_H

constexpr char kRom1PrismSpaceMessage[] = "Space insufficient in first BIOS ROM(000)!";
constexpr char kRom1CadenzaSpaceMessage[] = "Space insufficient in first BIOS ROM(001)!";
constexpr char kRom1FullScreenSpaceMessage[] = "Space insufficient in first BIOS ROM(002)!";
constexpr char kRom2PrismSpaceMessage[] = "Space insufficient in second BIOS ROM(000)!";
constexpr char kRom2CadenzaSpaceMessage[] = "Space insufficient in second BIOS ROM(001)!";
constexpr char kRom2FullScreenSpaceMessage[] = "Space insufficient in second BIOS ROM(002)!";

#endif
