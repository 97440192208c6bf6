# Writes the page's Content Security Policy into its <meta> element: the page
# loads nothing from elsewhere, so it says so. Only the page's own origin,
# the module compiled ('wasm-unsafe-eval'), and, of what stands inline, only
# the scripts and styles the build put there, each named by its SHA-256.
#   cmake -DPAGE=page/bomo.html -P page_csp.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/replace_in_page.cmake)

# The base64 of the bytes that the hexadecimal text holds.
function(_bomo_base64_of_hex hex out)
    set(_alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" _length)
    set(_text "")
    set(_at 0)
    while(_at LESS _length)
        string(SUBSTRING "${hex}" ${_at} 6 _group)
        string(LENGTH "${_group}" _digits)
        # The group's bytes, padded with zero bytes to three.
        set(_padded "${_group}")
        while(_digits LESS 6)
            string(APPEND _padded "0")
            math(EXPR _digits "${_digits} + 1")
        endwhile()
        math(EXPR _value "0x${_padded}")
        string(LENGTH "${_group}" _digits)
        math(EXPR _chars "${_digits} / 2 + 1")
        foreach(_shift IN ITEMS 18 12 6 0)
            if(_chars GREATER 0)
                math(EXPR _index "(${_value} >> ${_shift}) & 63")
                string(SUBSTRING "${_alphabet}" ${_index} 1 _char)
                string(APPEND _text "${_char}")
                math(EXPR _chars "${_chars} - 1")
            else()
                string(APPEND _text "=")
            endif()
        endforeach()
        math(EXPR _at "${_at} + 6")
    endwhile()
    set(${out} "${_text}" PARENT_SCOPE)
endfunction()

# The hashes of every inline element TAG (script or style), as a policy's
# sources.
function(_bomo_inline_hashes text tag out)
    set(_sources "")
    set(_rest "${text}")
    while(TRUE)
        string(FIND "${_rest}" "<${tag}>" _open)
        if(_open EQUAL -1)
            break()
        endif()
        string(LENGTH "<${tag}>" _skip)
        math(EXPR _start "${_open} + ${_skip}")
        string(SUBSTRING "${_rest}" ${_start} -1 _rest)
        string(FIND "${_rest}" "</${tag}>" _close)
        if(_close EQUAL -1)
            message(FATAL_ERROR "an inline <${tag}> element is never closed")
        endif()
        string(SUBSTRING "${_rest}" 0 ${_close} _content)
        string(SHA256 _hex "${_content}")
        _bomo_base64_of_hex(${_hex} _base64)
        string(APPEND _sources " 'sha256-${_base64}'")
        string(SUBSTRING "${_rest}" ${_close} -1 _rest)
    endwhile()
    set(${out} "${_sources}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE} _page)
_bomo_inline_hashes("${_page}" script _scripts)
_bomo_inline_hashes("${_page}" style _styles)
string(CONCAT _policy "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'${_scripts}; "
       "style-src 'self'${_styles}; img-src 'self' blob: data:; object-src 'none'; "
       "base-uri 'none'; form-action 'none'")
bomo_replace_in_page("content=\"BOMO_CONTENT_SECURITY_POLICY\""
                     "content=\"${_policy}\"" ${PAGE} ${PAGE} "Content Security Policy's place")
