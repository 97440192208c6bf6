# Run by cpack once it has made its packages (CPACK_POST_BUILD_SCRIPTS), before it copies them
# into the build folder: each is written again by pin_package.py, which leaves nothing of the
# packer's umask, user, time zone or file system in it.
if(NOT CPACK_BOMO_PYTHON)
    message(FATAL_ERROR "python3 is missing: it writes the packages in their fixed form "
                        "(tools/install-deps test)")
endif()
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND ${CPACK_BOMO_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/pin_package.py ${_package}
        RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "pin_package.py could not write ${_package} again (${_status})")
    endif()
endforeach()
