// Maps a Windows version to the library's platform codes (COSInformation::GetPlatformID).
#ifndef HWSIM_PLATFORM_CODE_H
#define HWSIM_PLATFORM_CODE_H

#include <cstdint>

namespace hwsim {

// The two version families of the version record.
enum class VersionFamily { kWin9x, kNt, kOther };

// The codes; the library's header gives the same numbers to its callers.
constexpr int kUnknown = 0, kWin95 = 1, kWin98 = 3, kWin98SE = 4, kWinME = 5, kNT4 = 7, kWin2000 = 8,
              kWinXP = 9, kWin2003 = 10, kVistaOrLater = 11;

// build is the low 16 bits of the build number.
int PlatformCode(VersionFamily family, uint32_t major, uint32_t minor, uint32_t build);

}  // namespace hwsim

#endif
