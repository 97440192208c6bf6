# The web page's delivery: BOMO-1.00-web.zip, the page's folder with
# index.html at its root, for any static host to serve at the folder's
# address:
#   (cd build-web && cpack)
# Included by CMakeLists.txt, whose variables it uses.

list(TRANSFORM BOMO_PAGE_FILES PREPEND ${BOMO_PAGE_DIR}/ OUTPUT_VARIABLE _page_files)
install(FILES ${_page_files} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME BOMO)
set(CPACK_PACKAGE_VERSION "${BOMO_VR_string_ProductVersion}")
set(CPACK_PACKAGE_VENDOR "The BOMO developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BOMO_VR_summary}")
set(CPACK_PACKAGE_FILE_NAME "BOMO-${BOMO_VR_string_ProductVersion}-web")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
