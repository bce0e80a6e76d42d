# GoogleTest: the installed package on the build machine; when cross-compiling,
# the sources Debian ships in /usr/src/googletest, built for the target.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  set(ZELVO_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources to build for the target")
  if(NOT TARGET GTest::gtest_main)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory("${ZELVO_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_gtest" EXCLUDE_FROM_ALL SYSTEM)
    # What the target's toolchain file asks for.
    if(ZELVO_GTEST_DEFINITIONS)
      target_compile_definitions(gtest PUBLIC ${ZELVO_GTEST_DEFINITIONS})
    endif()
    if(ZELVO_GTEST_SOURCES)
      target_sources(gtest PRIVATE ${ZELVO_GTEST_SOURCES})
    endif()
    if(NOT TARGET GTest::gtest_main)  # newer GoogleTest defines these itself
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# Registers a GoogleTest program with CTest, one CTest test per test case.
function(zelvo_add_gtest target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  zelvo_warnings(${target})
  set(discovery)
  if(CMAKE_CROSSCOMPILING)
    # Target programs run only under the emulator, and only at test time.
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 ${discovery} ${ARGN})
endfunction()
