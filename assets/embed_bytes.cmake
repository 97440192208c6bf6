# Writes a file's bytes as a C++ array, for building them into the program:
#   cmake -DINPUT=in.gif -DOUTPUT=out.cpp -DSYMBOL=name -P embed_bytes.cmake
# defines bomo::stored_bytes::<name>[] and <name>_size.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// The bytes of ${name}, written at build time; do not edit.
#include <cstddef>
#include <cstdint>

namespace bomo::stored_bytes {

extern const std::uint8_t ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_size;

const std::uint8_t ${SYMBOL}[] = {
    ${bytes}
};
const std::size_t ${SYMBOL}_size = sizeof(${SYMBOL});

}  // namespace bomo::stored_bytes
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
