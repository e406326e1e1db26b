# What the engine gets: the library exports one symbol and needs only the system's C runtime and,
# on Linux, the C++ runtime of GCC 11 on glibc 2.33 (Ubuntu 22.04 and Debian 12 both have them); it
# has no unique global symbol, which would keep it loaded; and the install puts the add-on in place,
# the manifest naming the installed library for its platform, with the notices of the others' code.
# usage: cmake -DLIBRARY=... -DPLATFORM=... -DOBJDUMP=... -DNM=... -DSHIPPED=0|1 -DBUILD_DIR=...
#              -DPREFIX=... -DPACK_DIR=... -P check_addon.cmake
# The runtime versions are checked only in a build that ships: the checked standard library of the
# sanitizer build asks for newer ones.

# The newest version of each runtime's symbols that a Linux library may need.
set(floor GLIBC 2.33 GLIBCXX 3.4.29 CXXABI 1.3.13 GCC 7.0.0)

execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE headers
    COMMAND_ERROR_IS_FATAL ANY)
if(PLATFORM MATCHES "^windows")
    string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" name "${import}")
        if(NOT name MATCHES "^(KERNEL32|msvcrt)\\.dll$")
            message(FATAL_ERROR "the library needs ${name}")
        endif()
    endforeach()
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([^\n]+\n)*)" table "${headers}")
    string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]*" exports "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\[ *[0-9]+\\] " "" exports "${exports}")
else()
    execute_process(COMMAND "${NM}" -D --defined-only --format=just-symbols "${LIBRARY}"
        OUTPUT_VARIABLE exports OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "NEEDED +[^\n]*" needed "${headers}")
    foreach(library IN LISTS needed)
        string(REGEX REPLACE "NEEDED +" "" name "${library}")
        if(NOT name MATCHES "^lib(c|m|stdc\\+\\+|gcc_s)\\.so")
            message(FATAL_ERROR "the library needs ${name}")
        endif()
    endforeach()
    string(REGEX MATCHALL "0x[0-9a-f]+ 0x[0-9a-f]+ [0-9]+ [A-Z_]+[0-9.]+" wanted "${headers}")
    while(SHIPPED AND floor)
        list(POP_FRONT floor runtime newest)
        foreach(version IN LISTS wanted)
            string(REGEX MATCH " ${runtime}_([0-9.]+)$" found "${version}")
            if(found AND CMAKE_MATCH_1 VERSION_GREATER newest)
                message(FATAL_ERROR "the library needs ${runtime}_${CMAKE_MATCH_1}, newer than "
                                    "${runtime}_${newest}")
            endif()
        endforeach()
    endwhile()
    execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols
        COMMAND_ERROR_IS_FATAL ANY)
    if(symbols MATCHES " u ")
        message(FATAL_ERROR "the library has unique global symbols")
    endif()
endif()
if(NOT exports STREQUAL "extension_entry")
    message(FATAL_ERROR "the library exports more than its entry: ${exports}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(addon "${PREFIX}/addons/quorvel")
cmake_path(GET LIBRARY FILENAME library_name)
file(READ "${addon}/quorvel.gdextension" manifest)
foreach(line IN ITEMS "entry_symbol = \"extension_entry\"" "compatibility_minimum = \"4.6\""
        "reloadable = true" "${PLATFORM} = \"${library_name}\"")
    string(FIND "${manifest}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manifest lacks: ${line}")
    endif()
endforeach()
if(NOT EXISTS "${addon}/${library_name}")
    message(FATAL_ERROR "the library is not installed")
endif()
if(NOT EXISTS "${addon}/THIRD-PARTY-NOTICES.txt")
    message(FATAL_ERROR "the notices are not installed")
endif()
file(GLOB pack_files RELATIVE "${PACK_DIR}" "${PACK_DIR}/*.toml")
list(LENGTH pack_files count)
if(NOT count EQUAL 9)
    message(FATAL_ERROR "the base pack has ${count} files")
endif()
foreach(name IN LISTS pack_files)
    if(NOT EXISTS "${addon}/packs/base/${name}")
        message(FATAL_ERROR "packs/base/${name} is not installed")
    endif()
endforeach()
