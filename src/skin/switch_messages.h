// Texts of the dual-BIOS switch.
#ifndef LUMORA_SKIN_SWITCH_MESSAGES_H
#define LUMORA_SKIN_SWITCH_MESSAGES_H

constexpr char kLevel2CopyMessage[] = "Lumora runtime error!(003)";   // level-2 image not copied
constexpr char kRestoreCopyMessage[] = "Lumora runtime error!(004)";  // ROM 1 image not copied

#endif
