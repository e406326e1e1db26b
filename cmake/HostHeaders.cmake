# quorvel_host_headers(<variable> <header>)
# Finds a header-only library of the build machine, such as toml++/toml.h, and sets <variable> to a
# folder to put on the include path. Building for another system, that folder holds the library's
# own folder alone: the machine's /usr/include also holds its C library, which is not the target's.
function(quorvel_host_headers variable header)
    find_path(${variable}_FOUND "${header}" REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    if(NOT CMAKE_CROSSCOMPILING)
        set(${variable} "${${variable}_FOUND}" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "/.*" "" top "${header}")
    set(folder "${PROJECT_BINARY_DIR}/host-headers")
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${${variable}_FOUND}/${top}" "${folder}/${top}" SYMBOLIC)
    set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
