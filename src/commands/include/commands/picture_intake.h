// Load Image's judgement of a chosen picture: taken as it is, or a prepared copy that the BIOS
// takes, saved in the folder "pictures" beside the program. The user's file is never changed.
#ifndef LUMORA_COMMANDS_PICTURE_INTAKE_H
#define LUMORA_COMMANDS_PICTURE_INTAKE_H

#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_host.h"
#include "skin/update_targets.h"

inline constexpr char kPicturesFolder[] = "pictures";

struct PictureIntake {
  bool take = false;        // false: nothing is loaded (the user was told why, or said No)
  std::string path;         // the picture to load: the chosen one or the prepared copy
  bool fullScreen = false;  // prepared on a black 640x480 screen, as a full-screen logo
  std::vector<uint8_t> bytes;  // the picture to load as read once (or as prepared)
};

// Judges the picture at path (a full path). When the BIOS does not take it as it is, says why in
// one line and asks whether to prepare a copy; a copy smaller than the screen is laid on a black
// 640x480 screen when the user asks for a full-screen logo, else kept at its own size for a skin.
// A GIF or BMP that the user keeps as it is is still taken, for the update's checks to judge.
// A prepared copy larger than the room of every target in `rooms` (all known) is offered in
// fewer colours: the most that fit the largest room, told with both sizes; No keeps the larger.
// The chosen file is read once; its bytes are judged, decoded and prepared from.
PictureIntake TakeInPicture(CommandHost& host, const std::string& path, const std::vector<TargetRoom>& rooms = {});

// A new full path in the pictures folder of the program directory for the copy prepared from
// the file named fileName: its name with ".gif", numbered when that is taken. Makes the folder.
// Empty when the folder cannot be made.
std::string NewPreparedPicturePath(const std::string& fileName);

#endif
