# Cross toolchain for the i386 Linux lumora-rom that the board flash test runs inside an emulated
# board (Debian g++-i686-linux-gnu). libflashrom and its libraries come from Debian's i386
# packages unpacked, not installed, into LUMORA_I386_ROOT (scripts/i386-parts.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# try_compile projects see the variable only when it is passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMORA_I386_ROOT)
if(NOT LUMORA_I386_ROOT)
  message(FATAL_ERROR "Set LUMORA_I386_ROOT to the unpacked i386 packages (scripts/i386-parts.sh)")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu ${LUMORA_I386_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# The guest has Debian's libc and libflashrom, not this compiler's C++ runtime; the linker
# finds libflashrom's own libraries in the unpacked tree.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-libstdc++ -static-libgcc -Wl,-rpath-link,${LUMORA_I386_ROOT}/lib/i386-linux-gnu -Wl,-rpath-link,${LUMORA_I386_ROOT}/usr/lib/i386-linux-gnu")
