#!/usr/bin/env bash
# Sourced: configures and builds the build trees from one source tree, with the same
# cmake lines for every caller (scripts/test.sh, scripts/run.sh).
#   lumora_build_native   build/native  (g++; the generated boards and artwork)
#   lumora_build_asan     build/asan    (clang, ASan+UBSan, fuzzers)
#   lumora_build_win32    build/win32   (MinGW cross build, run under Wine)
#   lumora_build_emulator build/native/emulator (the BIOS start test's emulator; once, then kept)
#   lumora_build_i386     build/i386    (lumora-rom alone, for Linux inside an emulated board; its
#                                        i386 packages downloaded once into build/i386/parts)
LUMORA_ROOT=${LUMORA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
LUMORA_JOBS=${LUMORA_JOBS:-$(nproc)}

lumora_build() {
  cmake -S "$LUMORA_ROOT" -B "$LUMORA_ROOT/$1" "${@:2}" >/dev/null &&
    cmake --build "$LUMORA_ROOT/$1" -j "$LUMORA_JOBS"
}

lumora_build_native() {
  lumora_build build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

lumora_build_asan() {
  lumora_build build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLUMORA_SANITIZE=ON -DLUMORA_FUZZ=ON -DLUMORA_BENCH=OFF
}

lumora_build_win32() {
  lumora_build build/win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake \
    -DLUMORA_NATIVE_DIR="$LUMORA_ROOT/build/native"
}

lumora_build_emulator() {
  LUMORA_JOBS=$LUMORA_JOBS cmake --build "$LUMORA_ROOT/build/native" --target emulator
}

lumora_build_i386() {
  local parts=$LUMORA_ROOT/build/i386/parts
  bash "$LUMORA_ROOT/scripts/i386-parts.sh" "$parts" &&
    cmake -S "$LUMORA_ROOT" -B "$LUMORA_ROOT/build/i386" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-linux.cmake -DLUMORA_I386_ROOT="$parts/root" \
      -DLUMORA_BENCH=OFF >/dev/null &&
    cmake --build "$LUMORA_ROOT/build/i386" -j "$LUMORA_JOBS" --target lumora-rom
}
