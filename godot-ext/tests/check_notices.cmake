# The notices' paragraph for this library names exactly the archives and objects from outside the
# project that the linker put into it: those its map shows it loaded by name, and those it took a
# member from. Each section that the paragraph names quotes the copyright lines and the licence of
# its parts as the toolchain's own files give them. That the install puts the notices beside the
# library, check_addon.cmake checks.
# usage: cmake -DLIBRARY=... -DLINK_MAP=... -DBUILD_DIR=... -DNOTICES=... -P check_notices.cmake
cmake_minimum_required(VERSION 3.25)

# What each section must quote: the section, a file of the build machine's packages, and what of it.
# "Files: PATTERN" is the stanza of a copyright file in Debian's machine-readable form whose Files
# field starts with PATTERN: its copyright lines, each, and its licence's text. "FIRST ... LAST" is
# the passage of the file from the line FIRST to the line LAST, without the leaders of comments.
# Whitespace counts for nothing. The texts of fast_float (3) and Ryu (4) and the addition that glibc's
# start-up files (9) make to their licence are in no such file: Debian ships them in the sources of
# GCC and glibc alone.
set(toml /usr/share/doc/libtomlplusplus-dev/copyright)
set(mingw /usr/share/doc/mingw-w64-common/copyright)
set(gcc /usr/share/doc/gcc-12-base/copyright)
set(tree /usr/include/c++/12/bits/stl_tree.h)
set(quoted
    "2|${toml}|Files: *"
    "2|${toml}|Files: include/toml++/impl/unicode.h"
    "5|${mingw}|Files: mingw-w64-libraries/winpthreads/*"
    "5|${mingw}|Files: mingw-w64-libraries/winpthreads/include/pthread.h"
    "6|${mingw}|Files: *"
    "6|${mingw}|Files: mingw-w64-crt/crt/*"
    "6|${mingw}|Files: mingw-w64-crt/gdtoa/*"
    "6|${mingw}|Files: mingw-w64-crt/gdtoa/qnan.c"
    "6|${mingw}|Files: mingw-w64-crt/misc/basename.c"
    "7|${tree}|Copyright (c) 1994 ... without express or implied warranty."
    "7|${tree}|Copyright (c) 1996,1997 ... Copyright (c) 1996,1997"
    "7|${tree}|Silicon Graphics Computer Systems, Inc. ... without express or implied warranty."
    "8|${gcc}|1. Grant of Additional Permission. ... consistent with the licensing of the Independent Modules.")

# The project's objects and archives are named relative to the build folder, or lie in it; the rest
# come from the toolchain.
file(STRINGS "${LINK_MAP}" loaded REGEX "^LOAD /.*\\.o$")
file(STRINGS "${LINK_MAP}" members REGEX "^/[^ ]*\\.a\\(")
set(linked "")
foreach(line IN LISTS loaded members)
    string(REGEX REPLACE "^LOAD |\\(.*$" "" path "${line}")
    cmake_path(IS_PREFIX BUILD_DIR "${path}" NORMALIZE in_build)
    if(NOT in_build)
        cmake_path(GET path FILENAME name)
        list(APPEND linked "${name}")
    endif()
endforeach()
list(REMOVE_DUPLICATES linked)
list(SORT linked)

# A library's paragraph starts with a line that is its file name and ends at the first empty line.
# It names the archives and objects, and the numbers of the sections that give their notices.
cmake_path(GET LIBRARY FILENAME library_name)
file(READ "${NOTICES}" notices)
string(REPLACE "." "\\." pattern "${library_name}")
string(REPLACE "+" "\\+" pattern "${pattern}")
if(NOT notices MATCHES "\n${pattern}\n(([^\n]+\n)*)")
    message(FATAL_ERROR "the notices have no paragraph for ${library_name}")
endif()
set(paragraph "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "[A-Za-z0-9_+-]+\\.[ao][^A-Za-z0-9_.]" named "${paragraph}")
list(TRANSFORM named REPLACE ".$" "")
list(REMOVE_DUPLICATES named)
list(SORT named)

foreach(name IN LISTS linked)
    if(NOT name IN_LIST named)
        message(FATAL_ERROR "the notices do not name ${name}, which the linker put into "
                            "${library_name}")
    endif()
endforeach()
foreach(name IN LISTS named)
    if(NOT name IN_LIST linked)
        message(FATAL_ERROR "the notices name ${name}, which ${library_name} does not hold")
    endif()
endforeach()

string(REGEX MATCHALL "[ (][0-9]+\\)" sections "${paragraph}")
list(TRANSFORM sections REPLACE "[^0-9]" "")
foreach(section IN LISTS sections)
    if(NOT notices MATCHES "\n${section}\\. [A-Z0-9 '+_-]+\n")
        message(FATAL_ERROR "the notices have no section ${section}")
    endif()
endforeach()

# squeezed(VARIABLE TEXT): TEXT with every run of whitespace a single space, and none at its ends.
function(squeezed variable text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# field(VARIABLE PARAGRAPH NAME): the value of the field NAME of a paragraph of a copyright file,
# its first line and those that continue it, each without its indentation; "." lines, which stand
# for empty ones, dropped.
function(field variable paragraph name)
    set(value "")
    if("\n${paragraph}" MATCHES "\n${name}:[ \t]*([^\n]*)((\n[ \t][^\n]*)*)")
        set(value "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
        string(REGEX REPLACE "\n[ \t]+\\.?" "\n" value "${value}")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# expect_quoted(SECTION TEXT FILE WHAT): the squeezed TEXT of the notices' section SECTION holds
# what a row of `quoted` asks for.
function(expect_quoted section text file what)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: the notices are checked against it")
    endif()
    file(READ "${file}" source)
    set(wanted "")
    if(what MATCHES "^Files: (.*)$")
        set(pattern "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "\nFiles:[ \t]+" "\nFiles: " source "\n${source}")
        string(FIND "${source}" "\nFiles: ${pattern}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${file} has no stanza for ${pattern}")
        endif()
        string(SUBSTRING "${source}" ${at} -1 stanza)
        string(REGEX REPLACE "\n\n.*" "" stanza "${stanza}")
        field(copyrights "${stanza}" Copyright)
        string(REPLACE "\n" ";" copyrights "${copyrights}")
        foreach(line IN LISTS copyrights)
            squeezed(line "${line}")
            if(NOT line STREQUAL "public-domain")
                list(APPEND wanted "${line}")
            endif()
        endforeach()
        # A licence whose text the stanza leaves out has a paragraph of its own.
        field(licence "${stanza}" License)
        string(REGEX MATCH "^[^\n]*" name "${licence}")
        if(NOT licence MATCHES "\n")
            string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" escaped "${name}")
            string(REGEX MATCH "\nLicense: ${escaped}(\n[ \t][^\n]*)+" licence "${source}")
            field(licence "${licence}" License)
        endif()
        string(REGEX MATCH "\n.*" licence "${licence}")
        squeezed(licence "${licence}")
        if(licence STREQUAL "")
            message(FATAL_ERROR "${file} gives no text of the licence ${name} of ${pattern}")
        endif()
        # Its text may hold semicolons, which would split it as an item of a list.
        string(REPLACE ";" "<semicolon>" licence "${licence}")
        list(APPEND wanted "${licence}")
    elseif(what MATCHES "^(.*) \\.\\.\\. (.*)$")
        set(first "${CMAKE_MATCH_1}")
        set(last "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "\n[ \t]*(\\*|//)" "\n" source "${source}")
        squeezed(source "${source}")
        string(FIND "${source}" "${first}" begin)
        if(begin EQUAL -1)
            message(FATAL_ERROR "${file} has no ${first}")
        endif()
        string(SUBSTRING "${source}" ${begin} -1 source)
        string(FIND "${source}" "${last}" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "${file} has no ${last} after ${first}")
        endif()
        string(LENGTH "${last}" length)
        math(EXPR end "${end} + ${length}")
        string(SUBSTRING "${source}" 0 ${end} passage)
        string(REPLACE ";" "<semicolon>" passage "${passage}")
        list(APPEND wanted "${passage}")
    endif()
    foreach(expected IN LISTS wanted)
        string(REPLACE "<semicolon>" ";" expected "${expected}")
        string(FIND "${text}" "${expected}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "section ${section} of the notices does not quote what ${file} "
                               "gives for ${what}: ${expected}")
        endif()
    endforeach()
endfunction()

# The text of each section that the paragraph names runs from its heading to the next one.
foreach(section IN LISTS sections)
    string(REGEX MATCH "\n${section}\\. [A-Z0-9 '+_-]+\n.*" text "${notices}")
    string(REGEX MATCH "^\n[^\n]*\n(.*)$" text "${text}")
    string(REGEX REPLACE "\n[0-9]+\\. [A-Z0-9 '+_-]+\n.*" "" text "${CMAKE_MATCH_1}")
    squeezed(text "${text}")
    foreach(row IN LISTS quoted)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 number)
        list(GET row 1 file)
        list(GET row 2 what)
        if(number EQUAL section)
            expect_quoted(${section} "${text}" "${file}" "${what}")
        endif()
    endforeach()
endforeach()
