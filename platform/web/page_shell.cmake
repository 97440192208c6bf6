# Writes the page's shell: SHELL_IN with its line "<!-- start scripts -->"
# replaced by the scripts that start the page, each in a script element of
# its own: the stored GIFs named in PICTURES (a list) as text, then each of
# SCRIPTS (a list) as it stands; and its line "<!-- layout scripts -->" by
# each of LAYOUT_SCRIPTS (a list), which lay the page out before it is first
# drawn.
#   cmake -DSHELL_IN=bomo.html.in -DPICTURES=a.gif;b.gif -DSCRIPTS=a.js;b.js
#         -DLAYOUT_SCRIPTS=c.js -DOUTPUT=bomo.html -P page_shell.cmake
set(_scripts "<script>\n// The stored pictures, decoded from the start (web_pictures.js).\nModule.earlyPictures = [\n")
foreach(_picture IN LISTS PICTURES)
    file(READ ${_picture} _hex HEX)
    string(APPEND _scripts "  '${_hex}',\n")
endforeach()
string(APPEND _scripts "];\n</script>\n")
# Each script of the list in a script element of its own, appended to the
# variable named `out`.
function(_bomo_script_elements scripts out)
    set(_elements "${${out}}")
    foreach(_script IN LISTS scripts)
        file(READ ${_script} _text)
        string(FIND "${_text}" "</script" _closing)
        if(NOT _closing EQUAL -1)
            message(FATAL_ERROR "${_script} would end its script element early")
        endif()
        string(APPEND _elements "<script>\n${_text}</script>\n")
    endforeach()
    set(${out} "${_elements}" PARENT_SCOPE)
endfunction()
_bomo_script_elements("${SCRIPTS}" _scripts)
set(_layout_scripts "")
_bomo_script_elements("${LAYOUT_SCRIPTS}" _layout_scripts)
include(${CMAKE_CURRENT_LIST_DIR}/replace_in_page.cmake)
bomo_replace_in_page("<!-- start scripts -->\n" "${_scripts}" ${OUTPUT}.start ${SHELL_IN}
                     "line \"<!-- start scripts -->\"")
bomo_replace_in_page("<!-- layout scripts -->\n" "${_layout_scripts}" ${OUTPUT} ${OUTPUT}.start
                     "line \"<!-- layout scripts -->\"")
file(REMOVE ${OUTPUT}.start)
