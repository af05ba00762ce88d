#!/usr/bin/env bash
# CTest's emulator for the Win32 build: runs a Windows program under Wine. Uses the
# prefix that scripts/test.sh prepared, or a private one made on first use.
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="${HOME}/.cache/lumora-wine"
  here=$(cd "$(dirname "$0")" && pwd)
  # shellcheck source=wine-prefix.sh
  . "$here/wine-prefix.sh"
  [ -f "$WINEPREFIX/system.reg" ] || lumora_wine_init
  if [ -z "${DISPLAY:-}" ]; then
    # One shared display for hand-run tests, started once and kept, not one per program.
    shared=77
    if ! [ -e "/tmp/.X11-unix/X$shared" ]; then
      ( flock -n 9 && { setsid Xvfb ":$shared" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & } ) 9>/tmp/lumora-xvfb.lock
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$shared" ] && break; sleep 0.1; done
    fi
    export DISPLAY=":$shared"
  fi
fi
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
