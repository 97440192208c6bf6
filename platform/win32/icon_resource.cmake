# Writes the window icon file's one image as the program file's icon: the
# image as icon 30001 (RT_ICON) and a group 1 (RT_GROUP_ICON) that names it.
# Both are written as raw data, since windres, given an icon file, numbers
# the images itself.
#   cmake -DICON=bomo.ico -DOUTPUT=icon.rc -P icon_resource.cmake
cmake_minimum_required(VERSION 3.25)

set(_image_id 30001)
file(READ "${ICON}" _hex HEX)
string(LENGTH "${_hex}" _digits)
math(EXPR _size "${_digits} / 2")

# The little-endian number of `count` bytes at byte `at`.
function(_number out at count)
    set(_value 0)
    math(EXPR _last "${count} - 1")
    foreach(_i RANGE ${_last} 0 -1)
        math(EXPR _digit "(${at} + ${_i}) * 2")
        string(SUBSTRING "${_hex}" ${_digit} 2 _byte)
        math(EXPR _value "${_value} * 256 + 0x${_byte}")
    endforeach()
    set(${out} ${_value} PARENT_SCOPE)
endfunction()

if(_size LESS 22)
    message(FATAL_ERROR "${ICON}: too short for an icon file")
endif()
_number(_reserved 0 2)
_number(_type 2 2)
_number(_count 4 2)
if(NOT _reserved EQUAL 0 OR NOT _type EQUAL 1 OR NOT _count EQUAL 1)
    message(FATAL_ERROR "${ICON}: not an icon file of one image")
endif()
# The directory entry: width, height, colours, reserved (a byte each),
# planes, bits a pixel (16 bits each), the image's size and place.
_number(_width_height 6 2)
_number(_colours_reserved 8 2)
_number(_planes 10 2)
_number(_bits 12 2)
_number(_bytes 14 4)
_number(_offset 18 4)
math(EXPR _end "${_offset} + ${_bytes}")
if(_end GREATER _size OR _bytes EQUAL 0)
    message(FATAL_ERROR "${ICON}: the image runs past the end of the file")
endif()
math(EXPR _odd "${_bytes} % 2")
if(_odd)
    message(FATAL_ERROR "${ICON}: an image of an odd number of bytes")
endif()

# The image as 16-bit words, eight to a line.
set(_words "")
math(EXPR _last "${_bytes} / 2 - 1")
foreach(_i RANGE 0 ${_last})
    math(EXPR _at "${_offset} + ${_i} * 2")
    _number(_word ${_at} 2)
    math(EXPR _word "${_word}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR _column "${_i} % 8")
    if(_column EQUAL 0)
        string(APPEND _words "\n   ")
    endif()
    string(APPEND _words " ${_word},")
endforeach()
string(REGEX REPLACE ",$" "" _words "${_words}")

foreach(_name IN ITEMS _width_height _colours_reserved _planes _bits)
    math(EXPR ${_name} "${${_name}}" OUTPUT_FORMAT HEXADECIMAL)
endforeach()
math(EXPR _bytes_low "${_bytes} % 65536" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR _bytes_high "${_bytes} / 65536" OUTPUT_FORMAT HEXADECIMAL)

file(WRITE "${OUTPUT}.new" "// Made by the build from the window icon file: change assets/icon.txt.
// The image, ${_bytes} bytes as they stand in the icon file.
${_image_id} 3
BEGIN${_words}
END

// Group 1: one entry, the icon file's directory entry with the image's
// number in place of its offset.
1 14
BEGIN
    0, 1, 1,
    ${_width_height}, ${_colours_reserved}, ${_planes}, ${_bits}, ${_bytes_low}, ${_bytes_high}, ${_image_id}
END
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
