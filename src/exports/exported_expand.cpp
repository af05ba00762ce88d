#include "exports/outside_call.h"
#include "lzh/expand.h"

// Expand as other programs call it: `void __cdecl Expand(const char*, unsigned long, char*)`,
// exported under that signature's names (lumora.def).
void ExportedExpand(const char* archivePath, unsigned long headerOffset, char* destinationPath);

void ExportedExpand(const char* archivePath, unsigned long headerOffset, char* destinationPath) {
  PrepareForOutsideCall();
  lzh::Expand(archivePath, static_cast<uint32_t>(headerOffset), destinationPath);
}
