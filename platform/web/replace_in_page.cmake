# bomo_replace_in_page(FROM TO OUTPUT INPUT WHAT): writes the file INPUT to
# OUTPUT with the text FROM replaced by TO; fails, naming WHAT, when INPUT has
# no FROM. For the page's build scripts.
function(bomo_replace_in_page from to output input what)
    file(READ ${input} _text)
    string(FIND "${_text}" "${from}" _at)
    if(_at EQUAL -1)
        message(FATAL_ERROR "${input} has no ${what}")
    endif()
    string(REPLACE "${from}" "${to}" _text "${_text}")
    file(WRITE ${output} "${_text}")
endfunction()
