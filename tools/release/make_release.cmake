# Assembles the program directory and packs it into a zip. Run with cmake -P and:
#   BIN      the Win32 tree's program folder (lumora.exe, KorvoCLibA.dll, rnd.dat, ...)
#   BOARD    the generated default board
#   GUIDE    the user guide (README.txt)
#   STAGE    a scratch folder for the program directory (emptied first)
#   ZIP      the zip to write
foreach(var BIN BOARD GUIDE STAGE ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_release.cmake needs -D${var}=...")
  endif()
endforeach()

set(program_files lumora.exe lumora-rom.exe KorvoCLibA.dll rnd.dat 2nd.dat 3nd.dat lumora.sys)
# The board as generated, without a state.ini left by an earlier run: a fresh board.
set(board_files board.ini rom1.bin rom2.bin)

set(missing)
foreach(file IN LISTS program_files)
  if(NOT EXISTS ${BIN}/${file})
    list(APPEND missing ${BIN}/${file})
  endif()
endforeach()
foreach(file IN LISTS board_files)
  if(NOT EXISTS ${BOARD}/${file})
    list(APPEND missing ${BOARD}/${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "The release needs these files; build the native and Win32 trees first:\n  ${missing_text}")
endif()

set(folder Lumora)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/${folder}/board)
foreach(file IN LISTS program_files)
  file(COPY ${BIN}/${file} DESTINATION ${STAGE}/${folder})
endforeach()
foreach(file IN LISTS board_files)
  file(COPY ${BOARD}/${file} DESTINATION ${STAGE}/${folder}/board)
endforeach()

# Windows line ends, so that Notepad shows the guide as written.
file(READ ${GUIDE} guide)
string(REPLACE "\r\n" "\n" guide "${guide}")
string(REPLACE "\n" "\r\n" guide "${guide}")
file(WRITE ${STAGE}/${folder}/README.txt "${guide}")

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${folder}
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "Could not write ${ZIP}")
endif()
message(STATUS "Release: ${ZIP}")
