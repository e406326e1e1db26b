# Every script answers for its command line before it installs or builds anything: -h and --help
# print its usage on stdout and exit with 0; an unknown option, or another misuse, prints a message
# and the usage on stderr and exits with 2. The scripts run with commands in front of the system's
# that stand in for every program that installs or builds, and note that they were started; a script
# that reaches one fails the test, and so does one that takes ten seconds.
# usage: cmake -DSCRIPTS=... -DWORK=... -P check_usage.cmake

# Misuses beside an unknown option, each a script and its arguments.
set(misuses
    "bench new_game large"
    "bench --benchmark_repetitions=3"
    "determinism --days"
    "determinism --days 0"
    "determinism --days ten 1936"
    "determinism 1936 12abc"
    "engine-test --engine"
    "fuzz nothing"
    "fuzz packs ten"
    "fuzz extremes 60"
    "lint -x"
    "package release"
    "play --days"
    "play --seed 1 --map"
    "play 1936"
    "test windows arm64"
    "test -R Save"
    "test nothing")

# A folder of this run's own, so that runs side by side do not see each other's stand-ins started.
string(RANDOM LENGTH 12 run)
set(stubs "${WORK}/usage-${run}/bin")
set(started "${WORK}/usage-${run}/started.txt")
foreach(program IN ITEMS apt-get dpkg-query sudo cmake ctest ninja make g++ clang++-19
                         clang-format-19 clang-tidy-19 zip xz qemu-aarch64 setarch wine64 wineserver)
    file(WRITE "${stubs}/${program}" "#!/bin/sh\necho \"${program} $*\" >>'${started}'\nexit 99\n")
    file(CHMOD "${stubs}/${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

# run(SCRIPT ARGUMENT...): runs the script and sets `status`, `out` and `err`; fails the test if it
# started a stand-in or ran out of time.
function(run script)
    list(JOIN ARGN " " arguments)
    file(REMOVE "${started}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${stubs}:$ENV{PATH}" QUORVEL_ENGINE=
        "${SCRIPTS}/${script}" ${ARGN}
        TIMEOUT 10 RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    if(EXISTS "${started}")
        file(READ "${started}" programs)
        message(SEND_ERROR "${script} ${arguments}: started, before it answered: ${programs}")
    endif()
    if(NOT result MATCHES "^[0-9]+$")
        message(SEND_ERROR "${script} ${arguments}: ${result}")
    endif()
    set(status "${result}" PARENT_SCOPE)
    set(out "${stdout}" PARENT_SCOPE)
    set(err "${stderr}" PARENT_SCOPE)
endfunction()

# expect_misuse(SCRIPT ARGUMENT...): the script refuses the command line as bad usage.
function(expect_misuse script)
    list(JOIN ARGN " " arguments)
    run(${script} ${ARGN})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "usage: scripts/${script}( |\n)")
        message(SEND_ERROR "${script} ${arguments}: status ${status}, printed ${out}${err}")
    endif()
    # Before the usage it says what is wrong.
    string(REGEX REPLACE "usage: .*" "" message "${err}")
    if(message STREQUAL "")
        message(SEND_ERROR "${script} ${arguments}: says only its usage")
    endif()
endfunction()

file(GLOB scripts LIST_DIRECTORIES false RELATIVE "${SCRIPTS}" "${SCRIPTS}/*")
list(REMOVE_ITEM scripts common.sh)
foreach(script IN LISTS scripts)
    run(${script} --help)
    set(usage "${out}")
    if(NOT status EQUAL 0 OR NOT usage MATCHES "^usage: scripts/${script}( |\n)" OR
       NOT err STREQUAL "")
        message(SEND_ERROR "${script} --help: status ${status}, printed ${out}${err}")
    endif()
    run(${script} -h)
    if(NOT status EQUAL 0 OR NOT out STREQUAL usage OR NOT err STREQUAL "")
        message(SEND_ERROR "${script} -h: status ${status}, printed ${out}${err}")
    endif()
    run(${script} --no-such-option)
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR
       NOT err MATCHES "^unknown option: --no-such-option[ \n]")
        message(SEND_ERROR "${script} --no-such-option: status ${status}, printed ${out}${err}")
    endif()
    string(FIND "${err}" "${usage}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${script} --no-such-option: printed no usage or another: ${err}")
    endif()
endforeach()

foreach(misuse IN LISTS misuses)
    string(REPLACE " " ";" arguments "${misuse}")
    expect_misuse(${arguments})
endforeach()
file(REMOVE_RECURSE "${WORK}/usage-${run}")
