# Runs zelvo-code for one folder of cases/ and compares, byte for byte, what
# it wrote to standard output and standard error, and its exit status, with
# the folder's stdout, stderr and status files.
#   TOOL      the program
#   EMULATOR  what runs it when cross-built (empty for a native build); the
#             Windows program runs under wine itself, in the project's Wine
#             (scripts/wine-env.sh, beside the emulator), so that its output
#             reaches the files byte for byte
#   CASE      the case folder: args (one argument a line, an empty line for
#             an empty argument), optional stdin, stdout, stderr, status, and
#             an optional env: the locale's variables the case runs with, one
#             NAME=VALUE a line, in place of the Chinese the cases are
#             otherwise pinned to
#   FIXTURES  the folder the program runs in
#   WORK      a scratch folder for what the program wrote
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK}")
if(EMULATOR)
  # Quiet Wine's own messages.
  if(NOT DEFINED ENV{WINEDEBUG})
    set(ENV{WINEDEBUG} "-all")
  endif()
endif()

# The language the case is written in, whatever the machine's: the tool's
# own Chinese, as the C locale gives it; under Wine, whose user interface
# language follows the locale and is English for C, Chinese (PRC), as the
# project's Wine is set. Either way UTF-8, so that Wine reads arguments so.
set(locale "")
if(EMULATOR)
  list(APPEND locale "LC_ALL=zh_CN.UTF-8" "LANG=zh_CN.UTF-8")
else()
  list(APPEND locale "LC_ALL=C.UTF-8")
endif()
if(EXISTS "${CASE}/env")
  file(STRINGS "${CASE}/env" locale)
endif()
# Set in the command itself: the project's Wine sets its own locale first.
set(environment "${CMAKE_COMMAND}" -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG --unset=LANGUAGE)
foreach(setting IN LISTS locale)
  if(NOT setting MATCHES "^(LC_ALL|LC_MESSAGES|LANG|LANGUAGE)=")
    message(FATAL_ERROR "${CASE}/env: '${setting}' sets no locale variable")
  endif()
  list(APPEND environment "${setting}")
endforeach()

# Bracket arguments keep empty arguments and semicolons as they are.
set(runner "")
if(EMULATOR)
  if(NOT DEFINED ENV{ZELVO_WINE_READY})
    get_filename_component(scripts "${EMULATOR}" DIRECTORY)
    list(APPEND runner "${scripts}/wine-env.sh")
  endif()
endif()
list(APPEND runner ${environment})
if(EMULATOR)
  list(APPEND runner wine)
endif()
set(command "")
foreach(part IN LISTS runner ITEMS "${TOOL}")
  string(APPEND command " [==[${part}]==]")
endforeach()
if(EXISTS "${CASE}/args")
  file(READ "${CASE}/args" args)
  while(NOT args STREQUAL "")
    string(FIND "${args}" "\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${CASE}/args: the last argument needs a line end")
    endif()
    string(SUBSTRING "${args}" 0 ${end} arg)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${args}" ${next} -1 args)
    string(APPEND command " [==[${arg}]==]")
  endwhile()
endif()

set(input "${CASE}/stdin")
if(NOT EXISTS "${input}")
  set(input "${WORK}/no-input")
  file(WRITE "${input}" "")
endif()

cmake_language(EVAL CODE "
  execute_process(COMMAND ${command}
    WORKING_DIRECTORY [==[${FIXTURES}]==]
    INPUT_FILE [==[${input}]==]
    OUTPUT_FILE [==[${WORK}/stdout]==]
    ERROR_FILE [==[${WORK}/stderr]==]
    RESULT_VARIABLE status)")
file(WRITE "${WORK}/status" "${status}\n")

set(failed "")
foreach(stream IN ITEMS stdout stderr status)
  set(expected "${CASE}/${stream}")
  # Raw bytes on every build: a CR lost or added fails.
  if(NOT EXISTS "${expected}")
    set(expected "${WORK}/expected-empty")
    file(WRITE "${expected}" "")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${WORK}/${stream}"
    RESULT_VARIABLE differs)
  if(differs)
    file(READ "${expected}" want)
    file(READ "${WORK}/${stream}" got)
    string(APPEND failed "--- ${stream}: expected\n${want}\n--- ${stream}: got\n${got}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${CASE}\n${failed}")
endif()
