# Cross-builds 32-bit Windows programs with Debian's mingw-w64 (i686) and
# runs them under Wine, through scripts/wine-run.sh, wherever CMake or CTest
# needs to run a target program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZELVO_MINGW_TRIPLE i686-w64-mingw32)
# The win32 thread model: the runtime calls Windows' own threading, so no
# winpthread is linked in. Nothing of Zelvo starts a thread or takes a lock.
# This model's C++ library has no std::mutex; GoogleTest's one class made of
# it is stood in for by its porting hook in gtest-win32/.
set(CMAKE_CXX_COMPILER ${ZELVO_MINGW_TRIPLE}-g++-win32)
set(CMAKE_C_COMPILER ${ZELVO_MINGW_TRIPLE}-gcc-win32)
get_filename_component(_zelvo_cmake_dir "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
set(ZELVO_GTEST_INCLUDES "${_zelvo_cmake_dir}/gtest-win32")
set(CMAKE_RC_COMPILER ${ZELVO_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${ZELVO_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump for the target")

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: no libgcc, libstdc++ or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase,--nxcompat")
# Doubles rounded once, as on every other build, rather than through the
# x87's extended precision.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# A release program is shipped as one small file: optimised for size, unused
# code and data dropped, no symbols.
# Programs are optimised whole at link time. The objects also carry their
# plain code (fat LTO objects) for the test programs, which link without it:
# GCC 12's link-time optimiser fails on GoogleTest's programs, and its
# scalar replacement of aggregates across calls fails on std::vector members
# (an internal compiler error in dead store elimination), so that one is off.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG -ffunction-sections -fdata-sections -flto=auto -ffat-lto-objects -fno-ipa-sra"
    CACHE STRING "Release flags")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s -Wl,--gc-sections")
# Its optimiser also fails (in binds_to_current_def_p) when it splits a
# program into partitions, as it did zelvo-code with fmt; every program of
# the build is small enough to be optimised as one.
set(ZELVO_LINK_OPTIONS -flto-partition=one)
set(ZELVO_TEST_LINK_OPTIONS -fno-lto)

get_filename_component(_zelvo_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_zelvo_source_dir}/scripts/wine-run.sh")
