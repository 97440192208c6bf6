# The Windows program's delivery: the version record as BOMO.exe's
# VERSIONINFO resource, and BOMO-1.00-win64.zip with the program, the licence
# and a short read-me:
#   (cd build-windows && cpack)
# Included by CMakeLists.txt, whose variables it uses.

target_sources(bomo PRIVATE ${_made}/bomo.rc)

# Text files with the line ends every Windows editor shows.
set(BOMO_README_VERSION "${BOMO_VR_string_ProductVersion}")
set(BOMO_README_SUMMARY "${BOMO_VR_summary}")
set(BOMO_README_INSTRUCTION "${BOMO_VR_instruction}")
configure_file(win32-readme.txt.in ${_made}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
file(CONFIGURE OUTPUT ${_made}/LICENSE.txt CONTENT "${_licence}" NEWLINE_STYLE CRLF)

install(TARGETS bomo RUNTIME DESTINATION .)
install(FILES ${_made}/README.txt ${_made}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME BOMO)
set(CPACK_PACKAGE_VERSION "${BOMO_VR_string_ProductVersion}")
set(CPACK_PACKAGE_VENDOR "The BOMO developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BOMO_VR_summary}")
set(CPACK_PACKAGE_FILE_NAME "BOMO-${BOMO_VR_string_ProductVersion}-win64")
# The zip holds BOMO.exe as it was linked: stripped already, and with no time stamp, which
# mingw-w64's strip would write into it again (the time of packing, or SOURCE_DATE_EPOCH).
set(CPACK_STRIP_FILES OFF)
include(CPack)
