# The page as an app, beside the program in page/: index.html (the page under
# the folder's own address), the manifest, the icons enlarged from the
# game's icon, and the worker that keeps all of these for playing offline.
# BOMO_PAGE_FILES names every file of the page, for the worker and for the
# zip (packaging/web.cmake). Included by CMakeLists.txt, whose variables it
# uses.

if(CMAKE_CROSSCOMPILING AND NOT EXISTS ${BOMO_PNG_ENLARGE})
    message(FATAL_ERROR "${BOMO_PNG_ENLARGE} is missing: the page's icons are enlarged by a host "
                        "build's tool; make it first with\n"
                        "  cmake --preset default && cmake --build --preset default --target bomo-png-enlarge")
endif()

# The icons: the 32 x 32 icon enlarged 6 and 16 times; the maskable ones 3 and
# 9 times inside a field of the floor's colour, so that the whole picture
# stays inside the circle of 80% of the side that every mask keeps
# (96 x 96 in 192, 288 x 288 in 512: corners 68 and 204 pixels from the
# middle, within 76.8 and 204.8).
set(_icons)
foreach(_icon IN ITEMS "icon-192;6" "icon-512;16" "icon-maskable-192;3;48;404000"
                       "icon-maskable-512;9;112;404000")
    list(POP_FRONT _icon _name _factor)
    add_custom_command(
        OUTPUT ${BOMO_PAGE_DIR}/${_name}.png
        COMMAND ${BOMO_PNG_ENLARGE} ${BOMO_ICON_PNG} ${_factor} ${BOMO_PAGE_DIR}/${_name}.png ${_icon}
        DEPENDS ${BOMO_ICON_PNG} ${BOMO_PNG_ENLARGE}
        COMMENT "Enlarging the icon into ${_name}.png"
        VERBATIM)
    list(APPEND _icons ${_name}.png)
endforeach()

set(BOMO_PAGE_FILES index.html bomo.html bomo.js bomo.wasm favicon.ico bomo.webmanifest
    bomo-worker.js ${_icons} CACHE INTERNAL "The files of the web page, in page/")

# The manifest and the worker, named after the record's version.
bomo_escape_json(BOMO_APP_NAME "${BOMO_VR_string_ProductName}")
bomo_escape_json(BOMO_APP_DESCRIPTION "${BOMO_VR_instruction}")
configure_file(bomo.webmanifest.in ${BOMO_PAGE_DIR}/bomo.webmanifest @ONLY)
bomo_escape_json(BOMO_APP_VERSION "${BOMO_VR_string_ProductVersion}")
# The folder's own address ("./") is the start page's; the worker keeps it too.
set(BOMO_APP_FILE_LIST "'./'")
foreach(_file IN LISTS BOMO_PAGE_FILES)
    string(APPEND BOMO_APP_FILE_LIST ", '${_file}'")
endforeach()
configure_file(bomo-worker.js.in ${BOMO_PAGE_DIR}/bomo-worker.js @ONLY)

list(TRANSFORM _icons PREPEND ${BOMO_PAGE_DIR}/)
add_custom_target(bomo_app_files DEPENDS ${_icons})
add_dependencies(bomo_app_files bomo_icon_files)
add_dependencies(bomo bomo_app_files)

# The page again as index.html, for the folder's own address.
add_custom_command(TARGET bomo POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${BOMO_PAGE_DIR}/bomo.html ${BOMO_PAGE_DIR}/index.html
    VERBATIM)
target_link_options(bomo PRIVATE "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web_offline.js")
set_property(TARGET bomo APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web_offline.js)
