#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian. Does nothing when
# everything is present already; otherwise it needs root, and a user who is not root has it
# re-run through sudo.
set -euo pipefail

native=(cmake make g++ clang libclang-rt-14-dev googletest libbenchmark-dev
        lhasa jlha-utils strace imagemagick giflib-tools libstb-dev xvfb xdotool zip
        fonts-liberation fonts-dejavu-core fonts-wine python3 tesseract-ocr g++-mingw-w64-i686 binutils-mingw-w64-i686
        libflashrom-dev flashrom dpkg-dev file)
wine=(wine wine32:i386 wine64)
# The PC emulator of the BIOS start test, built from its source by the test command.
# seabios: another maker's BIOS, a case of its damage table.
emulator=(build-essential cmake ninja-build pkg-config libsdl2-dev libopenal-dev libslirp-dev
          libevdev-dev libxkbcommon-dev libsndfile1-dev libzstd-dev libfreetype-dev libpng-dev seabios)
# The board flash test: the i386 lumora-rom's cross compiler, and the tools that make the guest's
# initramfs and boot disk (its i386 packages are downloaded by scripts/i386-parts.sh).
board_flash=(g++-i686-linux-gnu cpio mtools syslinux syslinux-common)

missing=()
for pkg in "${native[@]}" "${wine[@]}" "${emulator[@]}" "${board_flash[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
  if command -v sudo >/dev/null 2>&1; then
    echo "install-deps: installing ${missing[*]} through sudo"
    sudo bash "$self" && exit 0
    echo "install-deps: sudo did not install them; as root run: bash $self" >&2
  else
    echo "install-deps: missing packages (${missing[*]}) and no sudo; as root run: bash $self" >&2
  fi
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
