#include "platform_code.h"

namespace hwsim {

int PlatformCode(VersionFamily family, uint32_t major, uint32_t minor, uint32_t build) {
  constexpr uint32_t kWin98SEBuild = 2222;
  if (family == VersionFamily::kWin9x) {
    if (major != 4) return kUnknown;
    if (minor == 0) return kWin95;
    if (minor == 10) return build >= kWin98SEBuild ? kWin98SE : kWin98;
    if (minor == 90) return kWinME;
    return kUnknown;
  }
  if (family == VersionFamily::kNt) {
    if (major >= 6) return kVistaOrLater;
    if (major == 4) return kNT4;
    if (major == 5) return minor == 0 ? kWin2000 : minor == 1 ? kWinXP : kWin2003;
    return kUnknown;
  }
  return kUnknown;
}

}  // namespace hwsim
