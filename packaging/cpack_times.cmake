# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the time of every
# entry of a package is SOURCE_DATE_EPOCH, and when that is not set, the time
# of the last commit of the source folder (CPACK_BOMO_SOURCE_DIR), so that a
# commit packs to the same bytes whenever it is packed. With SOURCE_DATE_EPOCH
# set, CPack's DEB and ZIP generators give every entry that time and leave the
# time out of the gzip headers of the .deb's members; pin_package.py dates the
# zips' entries with it too.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(
        COMMAND git log -1 --format=%ct
        WORKING_DIRECTORY "${CPACK_BOMO_SOURCE_DIR}"
        RESULT_VARIABLE _status
        OUTPUT_VARIABLE _epoch
        ERROR_VARIABLE _error
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(_status EQUAL 0 AND _epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${_epoch}")
    else()
        message(WARNING "No commit time in ${CPACK_BOMO_SOURCE_DIR} (${_status} ${_error}): the "
                        "package's entries keep their files' own times. Set SOURCE_DATE_EPOCH to pin them.")
    endif()
elseif(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a whole number of seconds")
endif()
