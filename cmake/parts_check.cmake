# Configures a copy of the tree that holds the library alone: choosing only
# the library must work, and choosing a part whose folder is missing must stop
# the configure with an error that names the folder, never drop the part.
#   cmake -DSOURCE=DIR -DWORK=DIR -DGENERATOR=NAME -P parts_check.cmake
foreach(var SOURCE WORK GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "parts_check: ${var} is not set")
  endif()
endforeach()

set(tree "${WORK}/tree")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${tree}")
file(COPY "${SOURCE}/CMakeLists.txt" "${SOURCE}/cmake" "${SOURCE}/calc" DESTINATION "${tree}")

function(configure name expect_ok)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${tree}" -B "${WORK}/${name}" -G "${GENERATOR}" -DZELVO_BUILD_TESTS=OFF ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the library alone did not configure:\n${err}")
  endif()
  if(NOT expect_ok)
    if(status EQUAL 0)
      message(FATAL_ERROR "${name}: configured although a chosen part's folder is missing")
    endif()
    set(last_err "${err}" PARENT_SCOPE)
  endif()
endfunction()

configure(library_only TRUE -DZELVO_BUILD_WINDOW=OFF -DZELVO_BUILD_CLI=OFF)

configure(missing_cli FALSE -DZELVO_BUILD_WINDOW=OFF -DZELVO_BUILD_CLI=ON)
if(NOT last_err MATCHES "\"cli\"")
  message(FATAL_ERROR "missing_cli: the error does not name the cli folder:\n${last_err}")
endif()

configure(missing_window FALSE -DZELVO_BUILD_WINDOW=ON -DZELVO_BUILD_CLI=OFF)
if(NOT last_err MATCHES "\"window\"")
  message(FATAL_ERROR "missing_window: the error does not name the window folder:\n${last_err}")
endif()

file(REMOVE_RECURSE "${WORK}")
