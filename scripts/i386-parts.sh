#!/usr/bin/env bash
# Downloads the i386 Debian packages the board flash test needs, and unpacks them (never
# installs them) into PARTS_DIR/root: the libflashrom headers and library the i386 lumora-rom
# links against, and the guest's kernel, busybox, flashrom and their libraries. Done once:
# PARTS_DIR/stamp lists the packages unpacked, and a run with the same list does nothing.
#   i386-parts.sh PARTS_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PARTS_DIR" >&2; exit 2; }
parts=$1

kernel=$(apt-cache depends linux-image-686:i386 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*-686\):i386$/\1/p' | head -1)
[ -n "$kernel" ] || { echo "i386-parts: apt knows no linux-image-686:i386 (dpkg --add-architecture i386; apt-get update)" >&2; exit 1; }
packages=("$kernel:i386" busybox-static:i386 flashrom:i386 libflashrom1:i386 libflashrom-dev:i386
          libc6:i386 libpci3:i386 libusb-1.0-0:i386 libftdi1-2:i386 libjaylink0:i386 libudev1:i386
          zlib1g:i386 libgcc-s1:i386 libcap2:i386 pci.ids)
wanted=$(printf '%s\n' "${packages[@]}")
if [ -d "$parts/root" ] && [ "$(cat "$parts/stamp" 2>/dev/null)" = "$wanted" ]; then
  exit 0
fi

echo "i386-parts: downloading and unpacking ${#packages[@]} i386 packages into $parts (once)"
rm -rf "$parts/root" "$parts/stamp"
mkdir -p "$parts/debs" "$parts/root"
( cd "$parts/debs" && apt-get download -q "${packages[@]}" ) || {
  echo "i386-parts: apt-get download failed; the test needs these Debian packages: ${packages[*]}" >&2
  exit 1
}
for pkg in "${packages[@]}"; do
  name=${pkg%:*}
  deb=$(ls "$parts/debs/${name}_"*.deb 2>/dev/null | head -1)
  [ -n "$deb" ] || { echo "i386-parts: no downloaded package file for $pkg" >&2; exit 1; }
  dpkg-deb -x "$deb" "$parts/root"
done
echo "$wanted" >"$parts/stamp"
