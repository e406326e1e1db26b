# What the engine gets: the library exports one symbol, needs only the C and C++ runtimes and has
# no unique global symbol (which would keep it loaded), and the install puts the add-on in place.
# usage: cmake -DLIBRARY=... -DBUILD_DIR=... -DPREFIX=... -DPACK_DIR=... -P check_addon.cmake

execute_process(COMMAND nm -D --defined-only --format=just-symbols "${LIBRARY}"
    OUTPUT_VARIABLE exported OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT exported STREQUAL "extension_entry")
    message(FATAL_ERROR "the library exports more than its entry: ${exported}")
endif()

execute_process(COMMAND readelf -dW "${LIBRARY}" OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic}")
foreach(library IN LISTS needed)
    string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" name "${library}")
    if(NOT name MATCHES "^lib(c|m|stdc\\+\\+|gcc_s)\\.so")
        message(FATAL_ERROR "the library needs ${name}")
    endif()
endforeach()

execute_process(COMMAND readelf -sW "${LIBRARY}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
if(symbols MATCHES " UNIQUE ")
    message(FATAL_ERROR "the library has unique global symbols")
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(addon "${PREFIX}/addons/quorvel")
file(READ "${addon}/quorvel.gdextension" manifest)
foreach(line IN ITEMS "entry_symbol = \"extension_entry\"" "compatibility_minimum = \"4.6\""
        "reloadable = true" "linux.x86_64 = \"libquorvel.so\"")
    string(FIND "${manifest}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manifest lacks: ${line}")
    endif()
endforeach()
if(NOT EXISTS "${addon}/libquorvel.so")
    message(FATAL_ERROR "the library is not installed")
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
