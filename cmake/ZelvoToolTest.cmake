# zelvo_tool_test(NAME name TOOLS program... [ALSO_MISSING what...] COMMAND ...)
# A test that runs programs of this machine (named in COMMAND as they are
# found on PATH). Where any of TOOLS is not found, or ALSO_MISSING names
# something else the caller found missing, the test is still listed, and
# skipped with the reason; the test command installs them all.
function(zelvo_tool_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "TOOLS;ALSO_MISSING;COMMAND")
  set(missing ${arg_ALSO_MISSING})
  foreach(tool IN LISTS arg_TOOLS)
    string(MAKE_C_IDENTIFIER "ZELVO_TOOL_${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " text)
    message(STATUS "${arg_NAME} will be skipped: ${text} not found")
    add_test(NAME ${arg_NAME}
      COMMAND sh -c "echo '${arg_NAME} skipped: needs ${text} (scripts/deps.sh qt qt-test installs them)'; exit 77")
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  else()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  endif()
endfunction()
