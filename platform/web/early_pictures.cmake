# Writes the GIFs named in PICTURES (a list) into OUTPUT, a script for the
# page that hands them to its decoder before the program is there:
#   cmake -DPICTURES=a.gif;b.gif -DOUTPUT=web_early_pictures.js -P early_pictures.cmake
set(_text "// Made by the build from the stored pictures (early_pictures.cmake).\nModule.earlyPictures = [\n")
foreach(_picture IN LISTS PICTURES)
    file(READ ${_picture} _hex HEX)
    string(APPEND _text "  '${_hex}',\n")
endforeach()
string(APPEND _text "];\n")
file(WRITE ${OUTPUT} "${_text}")
