/*
 * Finds the running Windows version and turns it into a platform code. Both questions fetch the
 * version record anew, and a failed fetch gives the unknown code or 0.
 */
#include "KorvoCLibA.h"
#include "platform_code.h"

// GetPlatformID returns the result of PlatformCode without translating it, so the public codes
// must equal the internal ones; a change to one side alone stops the build here.
static_assert(COSInformation::kPlatformWin98SE == hwsim::kWin98SE &&
                  COSInformation::kPlatformWinME == hwsim::kWinME &&
                  COSInformation::kPlatformWin2000 == hwsim::kWin2000 &&
                  COSInformation::kPlatformWinXP == hwsim::kWinXP &&
                  COSInformation::kPlatformWinServer2003 == hwsim::kWin2003 &&
                  COSInformation::kPlatformWinVistaOrLater == hwsim::kVistaOrLater &&
                  COSInformation::kPlatformWin95 == hwsim::kWin95 &&
                  COSInformation::kPlatformWin98 == hwsim::kWin98 &&
                  COSInformation::kPlatformNT4 == hwsim::kNT4,
              "platform codes differ");

namespace {

bool GetVersionRecord(OSVERSIONINFOA* info) {
  ZeroMemory(info, sizeof *info);
  // GetVersionExA fails unless the size is set before the call.
  info->dwOSVersionInfoSize = sizeof *info;
  return GetVersionExA(info) != FALSE;
}

}  // namespace

COSInformation::COSInformation() {}

COSInformation::~COSInformation() {}

int COSInformation::GetPlatformID() {
  OSVERSIONINFOA info;
  if (!GetVersionRecord(&info)) return kPlatformUnknown;
  hwsim::VersionFamily family = info.dwPlatformId == VER_PLATFORM_WIN32_NT ? hwsim::VersionFamily::kNt
                                : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                                    ? hwsim::VersionFamily::kWin9x
                                    : hwsim::VersionFamily::kOther;
  // On Windows 9x the high word of the build number repeats the major and minor version, so only
  // the low word is the build.
  return hwsim::PlatformCode(family, info.dwMajorVersion, info.dwMinorVersion, LOWORD(info.dwBuildNumber));
}

int COSInformation::IsNT() {
  OSVERSIONINFOA info;
  return GetVersionRecord(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
