# The Linux desktop's delivery: the desktop entry, the AppStream metainfo, the installation and the
# .deb. Included by CMakeLists.txt, whose variables it uses.

# A game's program goes in the games folder (/usr/games in the .deb), with its manual page in
# section 6.
set(BOMO_INSTALL_GAMESDIR games CACHE PATH "Where the program is installed, under the prefix")
set(BOMO_ICON_SIZES 32 64 128 256 CACHE INTERNAL "The sizes of the installed icons, in pixels")

# The desktop entry and the metainfo. SDL names the window's class (WM_CLASS) after the program's
# file, which docks match to the entry.
set(BOMO_WM_CLASS bomo)
bomo_escape_desktop(BOMO_DESKTOP_COMMENT "${BOMO_VR_instruction}")
bomo_escape_desktop(BOMO_DESKTOP_COMMENT_JA "${BOMO_VR_string_Comments}")
configure_file(${PROJECT_SOURCE_DIR}/assets/${BOMO_APP_ID}.desktop.in ${_made}/${BOMO_APP_ID}.desktop
               @ONLY)
bomo_escape_xml(BOMO_XML_SUMMARY "${BOMO_VR_summary}")
bomo_escape_xml(BOMO_XML_SUMMARY_JA "${BOMO_VR_summary_ja}")
bomo_escape_xml(BOMO_XML_INSTRUCTION "${BOMO_VR_instruction}")
bomo_escape_xml(BOMO_XML_COMMENT_JA "${BOMO_VR_string_Comments}")
bomo_escape_xml(BOMO_XML_VERSION "${BOMO_VR_string_ProductVersion}")
# The icon by its name in the desktop's icon theme (a metainfo file may name no file), at each
# size installed.
set(BOMO_XML_ICONS "")
foreach(_size IN LISTS BOMO_ICON_SIZES)
    string(APPEND BOMO_XML_ICONS
           "  <icon type=\"stock\" width=\"${_size}\" height=\"${_size}\">${BOMO_APP_ID}</icon>\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/assets/${BOMO_APP_ID}.metainfo.xml.in
               ${_made}/${BOMO_APP_ID}.metainfo.xml @ONLY)

# The manual page and the changelog, compressed as Debian wants them (gzip -9, no name or time
# stored).
bomo_escape_man(BOMO_MAN_SUMMARY "${BOMO_VR_summary}")
bomo_escape_man(BOMO_MAN_GAMEPAD "${BOMO_VR_gamepad}")
bomo_escape_man(BOMO_MAN_SUMMARY_JA "${BOMO_VR_summary_ja}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/bomo.6.in ${_made}/bomo.6 @ONLY)
# The same page in Japanese, installed as ja/man6/bomo.6, with the places
# its lines may break marked (man_breaks.py).
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/bomo.ja.6.in ${_made}/bomo.ja.6.unbroken @ONLY)
add_custom_command(
    OUTPUT ${_made}/bomo.ja.6
    COMMAND ${BOMO_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/man_breaks.py ${_made}/bomo.ja.6.unbroken
            ${_made}/bomo.ja.6
    DEPENDS ${_made}/bomo.ja.6.unbroken ${CMAKE_CURRENT_SOURCE_DIR}/man_breaks.py
    COMMENT "Marking the line breaks of the Japanese manual page"
    VERBATIM)
set(_compressed_sources ${_made}/bomo.6 ${_made}/bomo.ja.6 ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
if(BOMO_BOARD_BUILT)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/bomo-board.8.in ${_made}/bomo-board.8 @ONLY)
    list(APPEND _compressed_sources ${_made}/bomo-board.8)
endif()
set(_compressed)
foreach(_file IN ITEMS ${_compressed_sources})
    get_filename_component(_name ${_file} NAME)
    add_custom_command(
        OUTPUT ${_made}/${_name}.gz
        COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${_file} ${_made}/${_name}.gz
        DEPENDS ${_file}
        COMMENT "Compressing ${_name}"
        VERBATIM)
    list(APPEND _compressed ${_made}/${_name}.gz)
endforeach()
add_custom_target(bomo_compressed_docs ALL DEPENDS ${_compressed})

# The icons: the 32 x 32 icon drawn by the asset build (target bomo_assets) and the same enlarged
# by whole numbers, every pixel a sharp block.
if(DEFINED BOMO_ICON_PNG)
    set(_icon ${BOMO_ICON_PNG})
else()
    set(_icon ${CMAKE_BINARY_DIR}/assets/bomo.png)
endif()
set(_icons)
foreach(_size IN LISTS BOMO_ICON_SIZES)
    if(_size EQUAL 32)
        continue()
    endif()
    set(_sized ${_made}/icons/${_size}x${_size}/${BOMO_APP_ID}.png)
    list(APPEND _icons ${_sized})
    math(EXPR _factor "${_size} / 32")
    add_custom_command(
        OUTPUT ${_sized}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}/icons/${_size}x${_size}
        COMMAND ${BOMO_PNG_ENLARGE} ${_icon} ${_factor} ${_sized}
        DEPENDS ${BOMO_PNG_ENLARGE} ${_icon}
        COMMENT "Enlarging the icon to ${_size} x ${_size}"
        VERBATIM)
endforeach()
add_custom_target(bomo_install_icon ALL DEPENDS ${_icons})
if(TARGET bomo_assets)
    add_dependencies(bomo_install_icon bomo_assets)
endif()

# Installation.
install(TARGETS bomo RUNTIME DESTINATION ${BOMO_INSTALL_GAMESDIR})
install(FILES ${_made}/bomo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_made}/bomo.ja.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6 RENAME bomo.6.gz)
install(FILES ${_made}/${BOMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_made}/${BOMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${_made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The score board's server, its manual page and its systemd unit (which
# systemd reads from /usr/lib/systemd/system, where the .deb puts it).
if(BOMO_BOARD_BUILT)
    install(TARGETS bomo-board RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})
    install(FILES ${_made}/bomo-board.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/bomo-board.service DESTINATION lib/systemd/system)
endif()
install(CODE "
    if(NOT EXISTS \"${_icon}\")
        message(FATAL_ERROR \"The icon ${_icon} is missing: the target bomo_assets draws it; \"
                            \"build it first (cmake --build ${CMAKE_BINARY_DIR})\")
    endif()")
install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${BOMO_APP_ID}.png)
foreach(_sized IN LISTS _icons)
    get_filename_component(_folder ${_sized} DIRECTORY)
    get_filename_component(_folder ${_folder} NAME)
    install(FILES ${_sized} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_folder}/apps)
endforeach()

# The .deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bomo)
set(CPACK_PACKAGE_VERSION "${BOMO_VR_string_ProductVersion}")
set(CPACK_PACKAGE_VENDOR "The BOMO developers")
set(CPACK_PACKAGE_CONTACT "The BOMO developers <bomo@bomo-game.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BOMO_VR_summary}")
# Under the summary line, in lines that fit Debian's 80 columns (each is indented by one space).
bomo_wrap_words(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${BOMO_VR_instruction}" 79)
set(CPACK_PACKAGE_HOMEPAGE_URL "${BOMO_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
