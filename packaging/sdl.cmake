# The Linux desktop's delivery: the desktop entry, the AppStream metainfo, the installation and the
# .deb. Included by CMakeLists.txt, whose variables it uses.

# The desktop entry and the metainfo.
bomo_escape_desktop(BOMO_DESKTOP_COMMENT "${BOMO_VR_instruction}")
bomo_escape_desktop(BOMO_DESKTOP_COMMENT_JA "${BOMO_VR_string_Comments}")
configure_file(${PROJECT_SOURCE_DIR}/assets/${BOMO_APP_ID}.desktop.in ${_made}/${BOMO_APP_ID}.desktop
               @ONLY)
bomo_escape_xml(BOMO_XML_SUMMARY "${BOMO_VR_summary}")
bomo_escape_xml(BOMO_XML_SUMMARY_JA "${BOMO_VR_summary_ja}")
bomo_escape_xml(BOMO_XML_INSTRUCTION "${BOMO_VR_instruction}")
bomo_escape_xml(BOMO_XML_COMMENT_JA "${BOMO_VR_string_Comments}")
bomo_escape_xml(BOMO_XML_VERSION "${BOMO_VR_string_ProductVersion}")
configure_file(${PROJECT_SOURCE_DIR}/assets/${BOMO_APP_ID}.metainfo.xml.in
               ${_made}/${BOMO_APP_ID}.metainfo.xml @ONLY)

# Installation. The icon PNG is drawn by the asset build (target bomo_assets).
if(DEFINED BOMO_ICON_PNG)
    set(_icon ${BOMO_ICON_PNG})
else()
    set(_icon ${CMAKE_BINARY_DIR}/assets/bomo.png)
endif()
if(TARGET bomo_assets)
    add_custom_target(bomo_install_icon ALL)
    add_dependencies(bomo_install_icon bomo_assets)
endif()
install(TARGETS bomo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_made}/${BOMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_made}/${BOMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(CODE "
    if(NOT EXISTS \"${_icon}\")
        message(FATAL_ERROR \"The icon ${_icon} is missing: the target bomo_assets draws it; \"
                            \"build it first (cmake --build ${CMAKE_BINARY_DIR})\")
    endif()")
install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${BOMO_APP_ID}.png)

# The .deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bomo)
set(CPACK_PACKAGE_VERSION "${BOMO_VR_string_ProductVersion}")
set(CPACK_PACKAGE_VENDOR "The BOMO developers")
set(CPACK_PACKAGE_CONTACT "The BOMO developers <bomo@bomo-game.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BOMO_VR_summary}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${BOMO_VR_instruction}")  # under the summary line
set(CPACK_PACKAGE_HOMEPAGE_URL "${BOMO_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
