# Makes the page's script element for bomo.js, which emscripten writes as an
# async script, a plain one at the end of the body: it then runs as soon as
# the page is parsed, ahead of the browser's first layout and paint of the
# whole page, instead of after them (the first frame came about 5 % later).
#   cmake -DPAGE=page/bomo.html -P page_script.cmake
include(${CMAKE_CURRENT_LIST_DIR}/replace_in_page.cmake)
bomo_replace_in_page("<script async type=\"text/javascript\" src=\"bomo.js\"></script>"
                     "<script src=\"bomo.js\"></script>" ${PAGE} ${PAGE} "async script element for bomo.js")
