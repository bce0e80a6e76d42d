# A gettext catalogue carried in a program: the .po compiled by Debian's
# msgfmt (which checks it as it goes), its bytes then written into a
# source file by embed_bytes.cmake. Every build does it alike, the cross
# builds too: msgfmt runs on the build machine.
#   zelvo_catalogue_source(VARIABLE NAME name PO file FUNCTION ns::name HEADER h
#                          [LEAVE_OUT note] [OPTIONS msgfmt options...])
# sets VARIABLE to the source file written, NAME.mo's bytes behind FUNCTION;
# LEAVE_OUT leaves out the texts whose comment for translators is note
# (msggrep). The hash table is left out too: the reader searches by halves.
find_program(ZELVO_MSGFMT msgfmt REQUIRED)
set(ZELVO_EMBED_BYTES "${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake")

function(zelvo_catalogue_source out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;PO;FUNCTION;HEADER;LEAVE_OUT" "OPTIONS")
  set(mo "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.mo")
  if(arg_LEAVE_OUT)
    find_program(ZELVO_MSGGREP msggrep REQUIRED)
    set(kept "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.po")
    add_custom_command(OUTPUT "${kept}"
      COMMAND "${ZELVO_MSGGREP}" --invert-match --extracted-comment -e "${arg_LEAVE_OUT}" -o "${kept}" "${arg_PO}"
      DEPENDS "${arg_PO}"
      VERBATIM)
    set(arg_PO "${kept}")
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}_mo.cpp")
  add_custom_command(OUTPUT "${mo}"
    COMMAND "${ZELVO_MSGFMT}" --check --no-hash ${arg_OPTIONS} -o "${mo}" "${arg_PO}"
    DEPENDS "${arg_PO}"
    COMMENT "Compiling ${arg_NAME}.mo"
    VERBATIM)
  add_custom_command(OUTPUT "${source}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${mo}" "-DOUTPUT=${source}" "-DFUNCTION=${arg_FUNCTION}"
            "-DHEADER=${arg_HEADER}" -P "${ZELVO_EMBED_BYTES}"
    DEPENDS "${mo}" "${ZELVO_EMBED_BYTES}"
    VERBATIM)
  set(${out} "${source}" PARENT_SCOPE)
endfunction()
