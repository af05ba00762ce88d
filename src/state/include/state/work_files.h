// The fixed work-file names. Every name is relative to the current directory, which is the
// program directory whenever these files are touched (Load Image makes it current again after
// its Open dialog, before it writes the picture archive). The names are unusual on purpose, so
// that they never meet a file of the user's.
#ifndef LUMORA_STATE_WORK_FILES_H
#define LUMORA_STATE_WORK_FILES_H

namespace WorkFiles {

// ROM images, as dumped at window creation; the skin update edits them in place.
constexpr char kRom1Image[] = "~tt@123!.tmp";
constexpr char kRom2Image[] = "~tt@323!.tmp";
inline const char* RomImageOf(int rom) { return rom == 2 ? kRom2Image : kRom1Image; }  // ROM 1 or 2

// Probe copies: a ROM image with the pictures that an update of one target releases.
constexpr char kRom1PrismProbe[] = "~tt@124!.tmp";
constexpr char kRom1CadenzaProbe[] = "~tt@113!.tmp";
constexpr char kRom1FullScreenProbe[] = "~tt@127!.tmp";
constexpr char kRom2PrismProbe[] = "~tt@103!.tmp";
constexpr char kRom2CadenzaProbe[] = "~tt@120!.tmp";
constexpr char kRom2FullScreenProbe[] = "~tt@107!.tmp";

// The eight ROM names in their fixed-width slots (12 characters, zero-filled); the clean-up
// walks them from the last slot to the first.
constexpr int kRomSlotCount = 8;
constexpr int kRomSlotSize = 16;
extern const char kRomNameSlots[kRomSlotCount][kRomSlotSize];

constexpr char kToolReport[] = "~td@#00.tmp";      // the module tool's report of the last query
constexpr char kPictureArchive[] = "~!00qq#.tmp";  // LH5 archive of the picture being measured
constexpr char kToolCopy[] = "kill.exe";           // runnable copy of the module tool

// Copies of the picture under the names the module tool records in the ROM image.
constexpr char kPrismPicture[] = "Prism";
constexpr char kCadenzaPicture[] = "Cadenza";
constexpr char kFullScreenPicture[] = "FullScr";
constexpr char kEpaPicture[] = "EpaLogo";  // a prepared EPA logo handed to the module tool

// Files the module tool may leave behind.
constexpr char kToolFileBuffer[] = "file_buf.bin";
constexpr char kToolBiosRom[] = "bios.rom";
constexpr char kToolCpuFile[] = "cpu_file.stv";

}  // namespace WorkFiles

// Files shipped beside the program; never deleted.
namespace ShippedFiles {
constexpr char kModuleTool[] = "rnd.dat";
constexpr char kLevel2Image[] = "2nd.dat";        // second-ROM image for Bastion BIOS 2
constexpr char kLevel2ImageNvidia[] = "3nd.dat";  // the same for boards of PCI vendor 0x10DE
constexpr char kDriver[] = "lumora.sys";
}  // namespace ShippedFiles

// Deletes every work file from the current directory, in a fixed order, ignoring every
// failure (a file that does not exist is the normal case). Shipped files are never touched.
void DeleteWorkFiles();

// Deletes the copies of the picture handed to the module tool and the files the tool may leave,
// once an edit course ends without a write: the ROM images, probes and the tool's copy stay for
// the next command.
void DeleteEditLeftovers();

// Work files are always writable and removable: a copy carries the read-only attribute of its
// source, which would stop the next copy over it, the edits in place and the clean-up.
void MakeWritable(const char* name);

// Deletes one file, read-only or not; one that does not exist is no failure.
void RemoveWorkFile(const char* name);

#endif
