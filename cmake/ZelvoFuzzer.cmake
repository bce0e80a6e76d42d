# A libFuzzer target, NAME_fuzzer from NAME_fuzzer.cpp in the calling folder,
# linked with libFuzzer's main and the given libraries. Whichever room holds
# it, it lands in the build's fuzz/ folder, where scripts/fuzz.sh runs each
# target named by a folder of fuzz/corpus/.
#   zelvo_fuzzer(NAME LIBRARY...)
function(zelvo_fuzzer name)
  add_executable(${name}_fuzzer ${name}_fuzzer.cpp)
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzzer PRIVATE ${ARGN})
  set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fuzz")
  zelvo_warnings(${name}_fuzzer)
endfunction()
