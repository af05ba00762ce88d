#ifndef LUMORA_ROM_ROM_DUMP_H
#define LUMORA_ROM_ROM_DUMP_H

#include <windows.h>

#include <cstdint>

// Copies the live ROM, byte for byte from its first byte, into fileName (created anew), in
// 16-byte pieces, advancing the gauge from base in steps of step. A file that cannot be created
// is not reported here: the later steps meet it missing.
void DumpRom(HWND window, const char* fileName, uint32_t base, uint32_t step);

// Reads the full-screen logo flag and, on Bastion boards, the sense and toggle line numbers
// into BoardFeatures, with dual ROM usable as the board first tells it. Returns the gauge step.
uint32_t ReadRomFeatures();

// Window creation's dump sequence with the ROM analysis: reads the board features, dumps ROM 1
// (and ROM 2 on Bastion boards, whose probe copies it makes right after), makes ROM 1 live
// again, probes ROM 1 and builds the space table; ends with UiPhase ready. Returns 1 when
// window creation goes on, 0 when a failure has destroyed the window.
int RunDumpSequence(HWND window);

#endif
