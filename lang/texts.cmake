# Makes bomo_texts.h from the languages' files (lang/*.json): every text of
# every language, by the names of the English file. A language that lacks a
# text, has one English has not, or fills in a different number of {} than
# English does stops the build, naming the file and the text. With
# -DFOR=page it makes the page's table (web_texts.js) of the texts under
# "page" instead, its holes {product}, {summary}, {summary_ja},
# {instruction}, {gamepad} and {comment} filled in with -DPRODUCT=... and
# the like; the desktops' texts are the others.
#   cmake -DOUT=bomo_texts.h -DLANGUAGES=en,ja -DDIR=lang -P texts.cmake
#   cmake -DFOR=page -DOUT=web_texts.js -DLANGUAGES=en,ja -DDIR=lang
#         -DPRODUCT=... -P texts.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")

# The texts of one file: the desktops' (the top level, "page" left out) or
# the page's (the members of "page").
function(texts_of json out)
    if(FOR STREQUAL "page")
        string(JSON json ERROR_VARIABLE none GET "${json}" page)
        if(none)
            set(json "{}")
        endif()
    else()
        string(JSON json REMOVE "${json}" page)
    endif()
    set(${out} "${json}" PARENT_SCOPE)
endfunction()

# The text called NAME in the JSON of a language: a string, or a list of
# lines joined by line breaks.
function(text_of json name out)
    string(JSON type TYPE "${json}" "${name}")
    if(type STREQUAL "ARRAY")
        string(JSON count LENGTH "${json}" "${name}")
        math(EXPR last "${count} - 1")
        # Joined by hand: a line may hold ';', which a CMake list would cut.
        set(text "")
        foreach(i RANGE ${last})
            string(JSON line GET "${json}" "${name}" ${i})
            if(i GREATER 0)
                string(APPEND text "\n")
            endif()
            string(APPEND text "${line}")
        endforeach()
    elseif(type STREQUAL "STRING")
        string(JSON text GET "${json}" "${name}")
    else()
        message(FATAL_ERROR "${name} is neither a text nor a list of lines")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(count_holes text out)
    string(REGEX MATCHALL "{}" holes "${text}")
    list(LENGTH holes count)
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# A page's text as a JavaScript string, the game's own texts filled in.
function(page_text text out)
    foreach(hole product summary summary_ja instruction gamepad comment)
        string(TOUPPER ${hole} variable)
        string(REPLACE "{${hole}}" "${${variable}}" text "${text}")
    endforeach()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "</" "<\\/" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(page_table "")
file(READ "${DIR}/en.json" english)
texts_of("${english}" english)
string(JSON count LENGTH "${english}")
math(EXPR last "${count} - 1")
set(names "")
foreach(i RANGE ${last})
    string(JSON name MEMBER "${english}" ${i})
    if(NOT name MATCHES "^_")
        list(APPEND names "${name}")
    endif()
endforeach()

set(tables "")
foreach(language IN LISTS LANGUAGES)
    file(READ "${DIR}/${language}.json" json)
    texts_of("${json}" json)
    string(JSON own LENGTH "${json}")
    math(EXPR own_last "${own} - 1")
    foreach(i RANGE ${own_last})
        string(JSON name MEMBER "${json}" ${i})
        if(NOT name MATCHES "^_" AND NOT name IN_LIST names)
            message(FATAL_ERROR "lang/${language}.json: '${name}' is no text of lang/en.json")
        endif()
    endforeach()
    string(APPEND tables "    {{\n")
    string(APPEND page_table "  ${language}: {\n")
    foreach(name IN LISTS names)
        string(JSON type ERROR_VARIABLE missing TYPE "${json}" "${name}")
        if(missing)
            message(FATAL_ERROR "lang/${language}.json has no text for '${name}'")
        endif()
        text_of("${json}" "${name}" text)
        text_of("${english}" "${name}" english_text)
        count_holes("${text}" holes)
        count_holes("${english_text}" english_holes)
        if(NOT holes EQUAL english_holes)
            message(FATAL_ERROR "lang/${language}.json: '${name}' fills in ${holes} {}, English ${english_holes}")
        endif()
        if(text MATCHES "\\)text\"")
            message(FATAL_ERROR "lang/${language}.json: '${name}' holds )text\"")
        endif()
        string(APPEND tables "        R\"text(${text})text\",\n")
        if(FOR STREQUAL "page")
            page_text("${text}" text)
            string(APPEND page_table "    '${name}': ${text},\n")
        endif()
    endforeach()
    string(APPEND tables "    }},\n")
    string(APPEND page_table "  },\n")
endforeach()

if(FOR STREQUAL "page")
    file(WRITE "${OUT}.new" "// Made by lang/texts.cmake from lang/*.json: edit those.
'use strict';

Module.texts = {
${page_table}};
")
    file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUT}.new")
    return()
endif()

set(enum "")
foreach(name IN LISTS names)
    string(REGEX REPLACE "[^A-Za-z0-9]" "_" id "${name}")
    string(APPEND enum "    ${id},\n")
endforeach()
list(LENGTH names text_count)
list(LENGTH LANGUAGES language_count)
set(language_list "")
foreach(language IN LISTS LANGUAGES)
    string(APPEND language_list "\"${language}\", ")
endforeach()

file(WRITE "${OUT}.new" "// Made by lang/texts.cmake from lang/*.json: edit those.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace bomo::texts {

enum class Text : std::size_t {
${enum}};

inline constexpr std::size_t kTextCount = ${text_count};
inline constexpr std::array<std::string_view, ${language_count}> kLanguages{${language_list}};
inline constexpr std::array<std::array<std::string_view, kTextCount>, ${language_count}> kTexts{{
${tables}}};

// A language's text with each {} filled in order from `values`.
inline std::string told(std::size_t language, Text text, std::span<const std::string> values) {
    const std::string_view words = kTexts[language][static_cast<std::size_t>(text)];
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words.substr(i, 2) == \"{}\") {
            if (next < values.size()) {
                out += values[next++];
            }
            ++i;
        } else {
            out += words[i];
        }
    }
    return out;
}

}  // namespace bomo::texts
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
