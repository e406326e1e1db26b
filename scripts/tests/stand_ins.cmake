# Included by the scripts' tests: a project of the test's own, whose scripts run with commands in
# front of the system's that stand in for the programs they start.
# The test is given SCRIPTS, the project's scripts/, and WORK, a folder for its files.

get_filename_component(root "${SCRIPTS}/.." ABSOLUTE)
# A folder of this run's own, so that runs side by side do not see each other's stand-ins started.
string(RANDOM LENGTH 12 run)
cmake_path(GET CMAKE_SCRIPT_MODE_FILE STEM test)
set(here "${WORK}/${test}-${run}")
set(project "${here}/project")
set(stand_ins "${here}/bin")
set(started "${here}/started.txt")

# make_project([COPY_SCRIPTS]): makes `project` the project's own, every entry of it but build/
# linked to the real one, so that all that a script writes under build/ is this run's. With
# COPY_SCRIPTS, scripts/ is a copy instead, in which wine's programs are the stand-ins' of that name:
# the scripts start them by their full path.
function(make_project)
    file(REMOVE_RECURSE "${here}")
    file(MAKE_DIRECTORY "${project}" "${stand_ins}")
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
    list(REMOVE_ITEM entries build)
    if(ARGV0 STREQUAL "COPY_SCRIPTS")
        list(REMOVE_ITEM entries scripts)
        file(COPY "${SCRIPTS}/" DESTINATION "${project}/scripts" USE_SOURCE_PERMISSIONS)
        file(READ "${project}/scripts/common.sh" common)
        string(REPLACE "/usr/lib/wine/" "${stand_ins}/" common "${common}")
        file(WRITE "${project}/scripts/common.sh" "${common}")
    endif()
    foreach(entry IN LISTS entries)
        file(CREATE_LINK "${root}/${entry}" "${project}/${entry}" SYMBOLIC)
    endforeach()
endfunction()

# stand_in(PATH [COMMANDS]): an executable at PATH (under `stand_ins` if relative) that notes its
# name and arguments as a line of `started`, then runs the shell COMMANDS; without them it exits
# with 99.
function(stand_in path)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${stand_ins}")
    cmake_path(GET path FILENAME name)
    set(commands "${ARGV1}")
    if(commands STREQUAL "")
        set(commands "exit 99")
    endif()
    file(WRITE "${path}" "#!/bin/sh\necho \"${name} $*\" >>'${started}'\n${commands}\n")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# run(SCRIPT ARGUMENT...): runs the project's script from the project's folder, with the stand-ins
# first on the path and QUORVEL_ENGINE set to `engine_variable` (none if unset), and sets `status`,
# `out`, `err` and `programs`, the lines of the stand-ins that it started. A script that runs out of
# time fails the test.
function(run script)
    list(JOIN ARGN " " arguments)
    file(REMOVE "${started}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${stand_ins}:$ENV{PATH}"
        "QUORVEL_ENGINE=${engine_variable}" ${run_environment}
        "${project}/scripts/${script}" ${ARGN}
        WORKING_DIRECTORY "${project}" TIMEOUT 10
        RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    if(NOT result MATCHES "^[0-9]+$")
        message(SEND_ERROR "${script} ${arguments}: ${result}")
    endif()
    set(lines "")
    if(EXISTS "${started}")
        file(READ "${started}" lines)
    endif()
    set(status "${result}" PARENT_SCOPE)
    set(out "${stdout}" PARENT_SCOPE)
    set(err "${stderr}" PARENT_SCOPE)
    set(programs "${lines}" PARENT_SCOPE)
endfunction()
