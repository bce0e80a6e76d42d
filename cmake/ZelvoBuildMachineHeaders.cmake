# A header-only library from the build machine's Debian, the same in every
# build: a cross build takes its headers from the build machine, and only
# them, since a folder of the build holds a link to the library's own folder
# alone and the rest of /usr/include stays out.
# folder: the library's folder in /usr/include; header: a file inside it.
function(zelvo_build_machine_headers target folder header)
  string(MAKE_C_IDENTIFIER "${folder}" name)
  string(TOUPPER "ZELVO_${name}_INCLUDE_DIR" found)
  find_path(${found} "${folder}/${header}" PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(links "${CMAKE_CURRENT_BINARY_DIR}/${name}_include")
  file(MAKE_DIRECTORY "${links}")
  file(CREATE_LINK "${${found}}/${folder}" "${links}/${folder}" SYMBOLIC)
  target_include_directories(${target} SYSTEM PRIVATE "${links}")
endfunction()
