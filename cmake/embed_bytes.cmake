# Writes a file's bytes as a C++ source file that hands them out as a span,
# so that a program carries them and reads no file at run time.
#   INPUT     the file
#   OUTPUT    the source file to write
#   FUNCTION  the function's name, with its namespace (a::b::name)
#   HEADER    the header that declares it
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" hex HEX)
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX MATCH "^(.*)::([^:]+)$" whole "${FUNCTION}")
set(space "${CMAKE_MATCH_1}")
set(name "${CMAKE_MATCH_2}")
get_filename_component(from "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new" "// Written by the build from ${from}; not to be edited.
#include \"${HEADER}\"

#include <span>

namespace ${space} {

namespace {

constexpr unsigned char bytes[] = {
${bytes}
};

}  // namespace

std::span<const unsigned char> ${name}() { return bytes; }

}  // namespace ${space}
")
# Left alone when the bytes are the same, so nothing is rebuilt for them.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
