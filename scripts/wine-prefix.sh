#!/usr/bin/env bash
# Sourced: prepares a 32-bit Wine prefix set to Windows XP in $WINEPREFIX (made if missing)
# with fonts that have the metrics of Arial and Tahoma, and a display (Xvfb when none is set).
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEPREFIX WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

lumora_wine_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=$(( 90 + RANDOM % 400 ))
    while [ -e "/tmp/.X${n}-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    LUMORA_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
}

lumora_wine_init() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  wine reg add 'HKCU\Software\Wine' /v Version /d "${LUMORA_WINE_VERSION:-winxp}" /f >/dev/null 2>&1
  # A crash ends the program at once with its failure status (the backtrace on its standard
  # error), instead of waiting in the crash dialog until the test's timeout.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Without a window manager on the display, Wine waits about 2 s for one to withdraw each
  # managed window that goes away; unmanaged windows go at once.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  lumora_wine_fonts
  wineserver -w
}

# Liberation Sans has Arial's metrics. Wine's own Tahoma has Tahoma's (dialog base
# units 6 x 13 at 8 points, as on Windows), but this Wine does not load it from its data
# folder, so it goes into the prefix; an older replacement by the wider DejaVu Sans is removed.
lumora_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  local lib=/usr/share/fonts/truetype/liberation wine_fonts=/usr/share/wine/fonts
  [ -f "$lib/LiberationSans-Regular.ttf" ] && cp -f "$lib/LiberationSans-Regular.ttf" "$fonts/arial.ttf"
  [ -f "$lib/LiberationSans-Bold.ttf" ] && cp -f "$lib/LiberationSans-Bold.ttf" "$fonts/arialbd.ttf"
  [ -f "$wine_fonts/tahoma.ttf" ] && cp -f "$wine_fonts/tahoma.ttf" "$fonts/tahoma.ttf"
  [ -f "$wine_fonts/tahomabd.ttf" ] && cp -f "$wine_fonts/tahomabd.ttf" "$fonts/tahomabd.ttf"
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
  wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /f >/dev/null 2>&1 || true
}

lumora_wine_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${LUMORA_XVFB_PID:-}" ] && kill "$LUMORA_XVFB_PID" 2>/dev/null || true
}
