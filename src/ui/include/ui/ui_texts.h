// What the window tells the user outside the panel's tables: captions, messages, questions and
// dialog titles, each written once here. The spelling is the program's own and is kept as it is.
#ifndef LUMORA_UI_UI_TEXTS_H
#define LUMORA_UI_UI_TEXTS_H

#include <string>

// The message boxes' captions.
constexpr char kErrorCaption[] = "Error";
constexpr char kWarningCaption[] = "Warning";
constexpr char kNoteCaption[] = "Note";
constexpr char kRestartCaption[] = "Reboot System";

// The panel's values for a failed query, a target the board lacks and no picture.
constexpr char kUnknownText[] = "Unknown";
constexpr char kUnavailableText[] = "Unavailable";
constexpr char kNoneText[] = "None";

// Load Image.
constexpr char kOpenTitle[] = "Load Skin Image";
// Both kinds the BIOS takes, then each alone, then every kind Load Image can prepare, which the
// dialog opens with.
constexpr char kOpenFilter[] =
    "Pictures (*.gif;*.bmp)\0*.gif;*.bmp\0GIF\0*.gif\0BMP\0*.bmp\0"
    "All pictures\0*.png;*.jpg;*.jpeg;*.bmp;*.gif\0ROM images (*.bin)\0*.bin\0";
constexpr char kLoadFailedMessage[] = "Load Skin Image failed!";

// "Restore from backup...": its Open dialog, on the backup folder.
constexpr char kRestoreOpenTitle[] = "Restore ROM from Backup";

// The Update button when the loaded picture's size cannot be told (caption and text alike).
constexpr char kSkinSizeUnknownText[] = "error";

// The restart offered after a write.
constexpr char kRestartQuestion[] =
    "You have to reboot your system before the changes take effect! Reboot now?";

// The web site button when the Explorer cannot be started (a printf format for the address).
constexpr char kWebSiteFailedFormat[] =
    "Connect to WebSite failed !\nThe Explorer could not be started. Please open %s in your web browser.";

// The pictures in the dumped ROMs and the loaded picture's preview.
constexpr char kNoPictures[] = "The dumped ROMs hold no full-screen logo, Prism or Cadenza skin or EPA logo.";
constexpr char kSaveTitle[] = "Save Picture As";
// The preview's view button names the view it shows; a press switches to the other.
constexpr char kLogoViewText[] = "Logo view";
constexpr char kSkinViewText[] = "Skin view";
constexpr char kSaveFilter[] = "Pictures (*.gif;*.bmp)\0*.gif;*.bmp\0All files\0*.*\0";
std::string PictureSavedText(const std::string& path);

// The backups: where the About box says they are, and the backup folder that would not open.
std::string AboutVersionText();
std::string BackupsText();
std::string BackupFolderFailedText();

#endif
