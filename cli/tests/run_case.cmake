# Runs zelvo-code for one folder of cases/ and compares, byte for byte, what
# it wrote to standard output and standard error, and its exit status, with
# the folder's stdout, stderr and status files.
#   TOOL      the program
#   EMULATOR  what runs it when cross-built (empty for a native build); the
#             Windows program runs under wine itself, in the project's Wine
#             (scripts/wine-env.sh, beside the emulator), so that its output
#             reaches the files byte for byte
#   CASE      the case folder: args (one argument a line, an empty line for
#             an empty argument), optional stdin, stdout, stderr, status
#   FIXTURES  the folder the program runs in
#   WORK      a scratch folder for what the program wrote
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK}")
if(EMULATOR)
  # Quiet Wine's own messages, and let it read arguments as UTF-8.
  if(NOT DEFINED ENV{WINEDEBUG})
    set(ENV{WINEDEBUG} "-all")
  endif()
  if(NOT "$ENV{LC_ALL}$ENV{LANG}" MATCHES "[Uu][Tt][Ff]-?8")
    set(ENV{LC_ALL} "C.UTF-8")
  endif()
endif()

# Bracket arguments keep empty arguments and semicolons as they are.
set(runner "")
if(EMULATOR)
  if(NOT DEFINED ENV{ZELVO_WINE_READY})
    get_filename_component(scripts "${EMULATOR}" DIRECTORY)
    list(APPEND runner "${scripts}/wine-env.sh")
  endif()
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
