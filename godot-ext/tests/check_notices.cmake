# The notices' paragraph for this library names exactly the archives and objects from outside the
# project that the linker put into it: those its map shows it loaded by name, and those it took a
# member from. That the install puts the notices beside the library, check_addon.cmake checks.
# usage: cmake -DLIBRARY=... -DLINK_MAP=... -DBUILD_DIR=... -DNOTICES=... -P check_notices.cmake
cmake_minimum_required(VERSION 3.25)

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
