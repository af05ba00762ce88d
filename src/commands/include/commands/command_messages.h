// What the commands tell the user. The spelling is the program's own and is kept as it is.
#ifndef LUMORA_COMMANDS_COMMAND_MESSAGES_H
#define LUMORA_COMMANDS_COMMAND_MESSAGES_H

// Start-up: the tool copy, the dumps and the analysis.
constexpr char kToolCopyFailedMessage[] = "Lumora runtime error!(014)";
constexpr char kRom2NotLiveMessage[] = "Lumora runtime error!(005)";
constexpr char kRom1NotLiveAgainMessage[] = "Lumora runtime error!(006)";
constexpr char kBoardNameMessage[] = "Get motherboard information failed!(001)";
constexpr char kRom1ProbeMessage[] = "Get motherboard information failed!(002)";
constexpr char kRom2ProbeMessage[] = "Get motherboard information failed!(003)";
constexpr char kRom1DumpMessage[] =
    "Lumora cannot write the copy of the first BIOS ROM into its folder.\nPlease make sure that the "
    "folder is not read-only and the disk is not full, then start Lumora again.";
constexpr char kRom2DumpMessage[] =
    "Lumora cannot write the copy of the second BIOS ROM into its folder.\nPlease make sure that the "
    "folder is not read-only and the disk is not full, then start Lumora again.";

// The skin update.
constexpr char kNoPictureMessage[] = "Image file not found, please load image first!";
constexpr char kNotFullScreenQuestion[] =
    "This image is not 640x480, some part of image may cause damage, are you sure to update the "
    "PrismBIOS skin?";
constexpr char kCentreQuestion[] = "Center the picture on Screen?";

// The dual-BIOS switch.
constexpr char kNoSecondRomMessage[] =
    "This board has no second BIOS ROM that Lumora can switch!\nThe Bastion BIOS mode can only be "
    "changed on boards with two BIOS ROMs of 512 KB or more. Nothing has been changed.";
constexpr char kLevel2CopyMessage[] = "Lumora runtime error!(003)";   // level-2 image not copied
constexpr char kRestoreCopyMessage[] = "Lumora runtime error!(004)";  // ROM 1 image not copied

// An edit or the check before a flash failed.
constexpr char kImageCheckMessage[] = "Lumora runtime error!(010)";

// The flash.
constexpr char kRom2ImageMessage[] = "Lumora runtime error!(001)";  // ROM 2 image unusable
constexpr char kRom1ImageMessage[] = "Lumora runtime error!(002)";  // ROM 1 image unusable
constexpr char kRom2NotLiveForFlashMessage[] = "Lumora runtime error!(007)";
constexpr char kRom1NotLiveAfterRom2Message[] = "Lumora runtime error!(008)";
constexpr char kFlashVerifyMessage[] = "Lumora runtime error!(009)";  // read-back differs
constexpr char kRom1NotLiveForFlashMessage[] = "Lumora runtime error!(015)";

#endif
