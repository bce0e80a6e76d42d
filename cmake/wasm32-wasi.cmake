# Builds for WebAssembly (wasm32-wasi) with Debian's clang, lld and the wasm32
# builds of libc++ and wasi-libc, and runs the target programs under Node's
# WASI through web/wasi/run.mjs wherever CMake or CTest needs to run one.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no such system: cmake/Platform/WASI.cmake describes it.
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")

set(ZELVO_LLVM_VERSION 22)
set(CMAKE_C_COMPILER clang-${ZELVO_LLVM_VERSION})
set(CMAKE_CXX_COMPILER clang++-${ZELVO_LLVM_VERSION})
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Debian's wasm32 libc++ and libc++abi are built without exceptions, so no
# code of ours may throw; Debian keeps the wasi-libc and libc++ files under
# the older triple name, which clang 22 still reads but calls deprecated.
# Nothing asks a type at run time: without type information, the classes'
# tables no longer pull in the C++ runtime's catch matching, which would
# bring its abort message and with it the whole of printf (17 KB).
set(CMAKE_C_FLAGS_INIT "-Wno-deprecated")
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wno-deprecated -fuse-ld=lld")
# What goes on a web page is small: optimised for size, unused code and data
# dropped, no names. Optimised at the link as well, across the library, the
# list coder and the module, which takes the list module from 102 KB to
# 78 KB: most of the list coder's calls and virtual readers fold into their
# one caller there.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG -ffunction-sections -fdata-sections -flto" CACHE STRING "Release flags")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG -ffunction-sections -fdata-sections -flto" CACHE STRING "Release flags")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-flto -Wl,--gc-sections -Wl,--strip-all")
# The static libraries then hold LLVM 22 bitcode, whose symbols an older
# llvm-ar cannot read; binutils' ar reads them through the linker plugin
# clang-22 installs (LLVMgold), and both come with clang-22.
find_program(CMAKE_AR NAMES ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ranlib REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

get_filename_component(_zelvo_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# GoogleTest without capturing stdout/stderr through pipes and dup, which
# WASI has not, and with its throws trapping.
set(ZELVO_GTEST_DEFINITIONS GTEST_HAS_STREAM_REDIRECTION=0)
set(ZELVO_GTEST_SOURCES "${_zelvo_source_dir}/web/wasi/exception_traps.cpp")

find_program(ZELVO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZELVO_NODE};${_zelvo_source_dir}/web/wasi/run.mjs")
