#!/usr/bin/env bash
# CTest's emulator for the Win32 build: runs a Windows program under Wine. Uses the
# prefix that scripts/test.sh prepared, or a private one made on first use.
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="${HOME}/.cache/lumora-wine"
  here=$(cd "$(dirname "$0")" && pwd)
  # shellcheck source=wine-prefix.sh
  . "$here/wine-prefix.sh"
  [ -f "$WINEPREFIX/system.reg" ] || lumora_wine_init
  [ -n "${DISPLAY:-}" ] || lumora_wine_display
fi
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
