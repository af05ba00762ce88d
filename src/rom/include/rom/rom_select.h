// Choosing the live ROM through the two GPIO lines, behind a small interface so that the rule
// runs against the board library in the program and against a model in tests.
#ifndef LUMORA_ROM_ROM_SELECT_H
#define LUMORA_ROM_ROM_SELECT_H

// What the selection needs of the board.
class RomLines {
 public:
  virtual ~RomLines() = default;
  virtual bool HasDualRom() = 0;       // asked anew on every selection
  virtual int ReadLine(int line) = 0;  // 1 enabled, 0 not, -1 failure
  virtual void EnableLine(int line) = 0;
  virtual void DisableLine(int line) = 0;
  virtual void BusDelay() = 0;  // a short pause between GPIO operations
};

constexpr int kSelectAttempts = 10;

// Makes rom (1 or 2) live: reads the sense line (1 means ROM 2 is live) and, while it shows
// the other ROM or fails, pulses the toggle line (left enabled), at most kSelectAttempts
// times. Returns 1 when rom is live, 0 when it did not become live. A single-ROM board needs
// no selection: 1 at once, no line touched.
int SelectRomOn(RomLines& lines, int rom, int senseLine, int toggleLine);

// Makes ROM 1 or ROM 2 live through the board's GPIO lines (the sense and toggle lines of
// BoardFeatures). Returns 1 when that ROM is live, 0 when it did not become live. On a board
// without Bastion BIOS II it returns 1 at once without touching any line.
int SelectRom(RomLines& lines, int rom);

// SelectRom on the board library's lines (the Windows program).
int SelectRom(int rom);

#endif
