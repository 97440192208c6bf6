# Makes the page's script element for bomo.js, which emscripten writes as an
# async script, a plain one at the end of the body: it then runs as soon as
# the page is parsed, ahead of the browser's first layout and paint of the
# whole page, instead of after them (the first frame came about 5 % later).
#   cmake -DPAGE=page/bomo.html -P page_script.cmake
file(READ ${PAGE} _page)
set(_async "<script async type=\"text/javascript\" src=\"bomo.js\"></script>")
string(FIND "${_page}" "${_async}" _at)
if(_at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no script element ${_async}")
endif()
string(REPLACE "${_async}" "<script src=\"bomo.js\"></script>" _page "${_page}")
file(WRITE ${PAGE} "${_page}")
