# GoogleTest from Debian's source package, built in each tree (native, sanitized, Win32).
enable_testing()
set(LUMORA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${LUMORA_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${LUMORA_GTEST_SOURCE}: install Debian's googletest "
    "(scripts/install-deps.sh) or set LUMORA_GTEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${LUMORA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
if(WIN32)
  # MinGW's win32 thread model lacks what GoogleTest's Notification needs: see the header.
  foreach(lib gtest gtest_main gmock gmock_main)
    target_include_directories(${lib} BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/gtest-mingw)
  endforeach()
endif()
include(GoogleTest)

# lumora_add_gtest(NAME SOURCES src... [LIBS lib...] [LABELS label...])
# Native tests are discovered case by case; Win32 tests run as one CTest entry per
# program under Wine, since discovery would start Wine once more per build.
function(lumora_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    # The program's DLLs (KorvoCLibA.dll) live in the program directory.
    file(TO_NATIVE_PATH "${CMAKE_BINARY_DIR}/bin" bin_dir)
    set_tests_properties(${name} PROPERTIES LABELS "win32;${T_LABELS}"
      ENVIRONMENT "WINEPATH=Z:${bin_dir}")
  else()
    # Discovered tests carry one label: a list value does not survive discovery's property pass.
    gtest_discover_tests(${name} PROPERTIES LABELS native DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# lumora_add_fuzzer(NAME SOURCES src... LIBS lib... SEEDS command... [OPTIONS flag...]
#                   [LABELS label...] [DEPENDS target...])
# A libFuzzer target and two tests: NAME_seeds writes a fresh corpus, running SEEDS with the
# corpus folder as its last argument, and NAME runs the fuzzer on it for LUMORA_FUZZ_SECONDS
# in a temporary folder of its own, which it must leave empty.
set(LUMORA_FUZZ_SECONDS 8 CACHE STRING "How long each fuzzer runs in the test command")
function(lumora_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS;OPTIONS;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMORA_TEST_BIN_DIR})
  if(F_DEPENDS)
    add_dependencies(${name} ${F_DEPENDS})
  endif()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  add_test(NAME ${name}_seeds
    COMMAND sh -c "rm -rf \"\$0\" && mkdir \"\$0\" && \"\$@\" \"\$0\"" ${corpus} ${F_SEEDS})
  set_tests_properties(${name}_seeds PROPERTIES LABELS "native;fuzz;${F_LABELS}" FIXTURES_SETUP ${name}_corpus)
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/common/run_fuzzer.sh $<TARGET_FILE:${name}> ${corpus}
            ${LUMORA_FUZZ_SECONDS} ${F_OPTIONS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "native;fuzz;${F_LABELS}" FIXTURES_REQUIRED ${name}_corpus)
endfunction()

# lumora_add_e2e_scenarios(GROUP SCRIPT TIMEOUT seconds NAMES name...)
# End-to-end scenarios of the real lumora.exe under Wine: one CTest entry e2e_GROUP_NAME a
# scenario, each running SCRIPT NAME in its own copy of the test prefix on its own display, so
# that it may run beside other tests. Win32 trees only.
function(lumora_add_e2e_scenarios group script)
  cmake_parse_arguments(E "" "TIMEOUT" "NAMES" ${ARGN})
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(env
    "LUMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "LUMORA_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
    "LUMORA_BOARDS_DIR=${LUMORA_NATIVE_DIR}/boards"
    "LUMORA_NATIVE_BIN=${LUMORA_NATIVE_DIR}/bin"
    "LUMORA_WINTEST=$<TARGET_FILE:wintest>"
    "LUMORA_OPEN_FILE=$<TARGET_FILE:open_file>")
  foreach(name IN LISTS E_NAMES)
    add_test(NAME e2e_${group}_${name} COMMAND ${Python3_EXECUTABLE} ${script} ${name})
    set_tests_properties(e2e_${group}_${name} PROPERTIES
      LABELS "win32;e2e" TIMEOUT ${E_TIMEOUT} ENVIRONMENT "${env}")
  endforeach()
endfunction()
