# Every script answers for its command line before it installs or builds anything: -h and --help
# print its usage on stdout and exit with 0; an unknown option, or another misuse, prints a message
# and the usage on stderr and exits with 2. Every command line that the documents give for a script
# it takes: those of its usage, the README, engine-tests/README.md and .ci/run, each placeholder of
# a synopsis given a value and each choice tried, and so every option that its usage names. The
# scripts run with commands in front of the system's that stand in for every program that installs
# or builds, and note that they were started: a script takes a command line when it gets past its
# parsing to one of them, and refuses one when it answers without. One that takes ten seconds fails.
# usage: cmake -DSCRIPTS=... -DWORK=... -P check_usage.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/stand_ins.cmake")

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

# Texts that a count (determinism's days, fuzz's seconds) must refuse and take, and a seed likewise.
set(not_counts "0" "00" "-1" "+5" "1e3" "10x" "x10" "1.5" "0x10" " 5" "5 ")
set(counts "1" "01" "600" "3650")
set(not_seeds "1e3" "12abc" "--5" "-" "1-2" "+1" "0x10" " 1" "1 ")
set(seeds "0" "-1" "007" "-9223372036854775808" "9223372036854775807")

# Command lines of this test's own, whose options the synopses give one at a time.
set(combined
    "scripts/play --seed -7 --pack DIR --pack DIR --load FILE --days 0 --save FILE --map FILE.png"
    "scripts/determinism --days 10 -1 12"
    "scripts/fuzz calls 1"
    "scripts/lint FILE FILE")

# Code spans of the documents that name a command in their prose, short of what it needs to run.
set(mentions "README.md: scripts/engine-test --export")

# The value of each placeholder of the synopses, a|b for a choice of values. ENGINE and the like
# name a stand-in, DIR an add-on folder, which any folder may be, with a zip of it where
# scripts/package puts one.
set(placeholders
    "N=7"
    "DIR=${project}/package/addons/quorvel"
    "FILE=${project}/game.json"
    "FILE.png=${project}/map.png"
    "SEED=-7"
    "TARGET=packs|save|calls"
    "SECONDS=60"
    "FILTER=new_game"
    "CTEST-OPTION=-R Save"
    "BENCHMARK-OPTION=--benchmark_repetitions=3"
    "ENGINE=${project}/engine"
    "PATH=${project}/engine"
    "EDITOR=${project}/engine"
    "PLATFORM=PATH=linux.x86_64=${project}/engine|windows.x86_64=${project}/engine|linux.arm64=${project}/engine")

make_project()
foreach(program IN ITEMS apt-get dpkg-query sudo cmake ctest ninja make g++ clang++-19
                         clang-format-19 clang-tidy-19 zip xz qemu-aarch64 setarch wine64 wineserver)
    stand_in("${program}")
endforeach()
stand_in("${project}/engine")
# The add-on that scripts/package writes, which scripts/engine-test takes by default, and another,
# each with the zip beside its addons/ that the export check unpacks.
foreach(package IN ITEMS "${project}/package" "${project}/build/package")
    file(WRITE "${package}/addons/quorvel/quorvel.gdextension" "")
    file(MAKE_DIRECTORY "${package}/addons/quorvel/packs/base")
    file(WRITE "${package}/quorvel-0.1.0.zip" "")
endforeach()

# expect_misuse(SCRIPT ARGUMENT...): the script refuses the command line as bad usage.
function(expect_misuse script)
    list(JOIN ARGN " " arguments)
    run(${script} ${ARGN})
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "usage: scripts/${script}( |\n)"
       OR NOT programs STREQUAL "")
        message(SEND_ERROR "${script} ${arguments}: status ${status}, started ${programs}, "
                           "printed ${out}${err}")
    endif()
    # Before the usage it says what is wrong.
    string(REGEX REPLACE "usage: .*" "" message "${err}")
    if(message STREQUAL "")
        message(SEND_ERROR "${script} ${arguments}: says only its usage")
    endif()
endfunction()

# expect_taken(SOURCE SCRIPT ARGUMENT...): the script gets past its parsing of the command line
# that SOURCE gives, and the line is noted in `taken_SCRIPT`, one line of words between spaces.
function(expect_taken source script)
    list(JOIN ARGN " " arguments)
    set(engine_variable "${project}/engine")
    run(${script} ${ARGN})
    if(programs STREQUAL "" OR status EQUAL 2 OR err MATCHES "usage: ")
        message(SEND_ERROR "${source}: scripts/${script} ${arguments}: not taken: status "
                           "${status}, printed ${out}${err}")
    endif()
    set(taken_${script} "${taken_${script}} ${arguments} \n" PARENT_SCOPE)
endfunction()

# synopsis_lines(VARIABLE LINE): the command lines that a synopsis stands for: one without its parts
# in brackets and one with each of them alone, each placeholder given its value and each choice in
# a line of its own. A part is there once, repeated or not. A concrete command line stands for
# itself.
function(synopsis_lines variable line)
    set(pieces "")
    set(parts 0)
    while(line MATCHES "^([^[]*)(\\[[^][]*\\])(\\.\\.\\.)?(.*)$")
        list(APPEND pieces "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        set(line "${CMAKE_MATCH_4}")
        math(EXPR parts "${parts} + 1")
    endwhile()
    list(APPEND pieces "${line}")
    set(lines "")
    foreach(chosen RANGE ${parts})
        set(variant "")
        set(part 0)
        foreach(piece IN LISTS pieces)
            if(piece MATCHES "^\\[(.*)\\]$")
                math(EXPR part "${part} + 1")
                if(part EQUAL chosen)
                    string(APPEND variant "${CMAKE_MATCH_1}")
                endif()
            else()
                string(APPEND variant "${piece}")
            endif()
        endforeach()
        fill_placeholders(filled "${variant}")
        list(APPEND lines ${filled})
    endforeach()
    list(REMOVE_DUPLICATES lines)
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# fill_placeholders(VARIABLE LINE): LINE with each placeholder given its value, a line for each
# choice.
function(fill_placeholders variable line)
    string(REGEX REPLACE "\\.\\.\\." "" line "${line}")
    string(STRIP "${line}" line)
    string(REGEX REPLACE " +" ";" words "${line}")
    list(POP_FRONT words lines)
    foreach(word IN LISTS words)
        if(word MATCHES "^[A-Z][A-Z0-9=_-]*(\\.[a-z]+)?$")
            set(value "")
            foreach(entry IN LISTS placeholders)
                if(entry MATCHES "^([^=]+(=[A-Z]+)?)=(.*)$" AND CMAKE_MATCH_1 STREQUAL word)
                    set(value "${CMAKE_MATCH_3}")
                endif()
            endforeach()
            if(value STREQUAL "")
                message(SEND_ERROR "${line}: the test gives no value for ${word}")
            endif()
            set(word "${value}")
        endif()
        string(REPLACE "|" ";" choices "${word}")
        set(longer "")
        foreach(start IN LISTS lines)
            foreach(choice IN LISTS choices)
                list(APPEND longer "${start} ${choice}")
            endforeach()
        endforeach()
        set(lines "${longer}")
    endforeach()
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# documented_lines(VARIABLE FILE): the command lines of scripts that FILE gives, a Markdown document
# or a shell script, each as "FILE: LINE": every line that starts with scripts/, with those it
# continues with a backslash, and every code span that starts with scripts/.
function(documented_lines variable file)
    file(READ "${root}/${file}" text)
    string(REGEX MATCHALL "\nscripts/[a-z]([^\n]*\\\\\n)*[^\n]*" lines "\n${text}")
    string(REGEX MATCHALL "`scripts/[a-z][^`]*`" spans "${text}")
    set(found "")
    foreach(line IN LISTS lines spans)
        string(REGEX REPLACE "\\\\\n *|\n|`" " " line "${line}")
        string(STRIP "${line}" line)
        list(APPEND found "${file}: ${line}")
    endforeach()
    set(${variable} "${found}" PARENT_SCOPE)
endfunction()

# usage_lines(VARIABLE SCRIPT USAGE): the command lines that the script's usage gives: its
# synopses, up to the wide space before what they do, the command lines after "e.g.", and the
# arguments after "(e.g.", given to the script.
function(usage_lines variable script usage)
    string(REGEX MATCHALL "(^|\n)(usage:)? +scripts/[^\n]*" synopses "${usage}")
    string(REGEX MATCHALL "e\\.g\\. scripts/[^)\n]*" examples "${usage}")
    string(REGEX MATCHALL "\\(e\\.g\\. -[^)\n]*" arguments "${usage}")
    set(found "")
    foreach(line IN LISTS synopses examples)
        string(REGEX MATCH "scripts/.*" line "${line}")
        string(REGEX REPLACE "  .*" "" line "${line}")
        list(APPEND found "scripts/${script} usage: ${line}")
    endforeach()
    foreach(line IN LISTS arguments)
        string(REGEX REPLACE "^\\(e\\.g\\. " "scripts/${script} " line "${line}")
        list(APPEND found "scripts/${script} usage: ${line}")
    endforeach()
    set(${variable} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB scripts LIST_DIRECTORIES false RELATIVE "${SCRIPTS}" "${SCRIPTS}/*")
list(REMOVE_ITEM scripts common.sh)
set(documented "")
foreach(script IN LISTS scripts)
    run(${script} --help)
    set(usage_${script} "${out}")
    if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: scripts/${script}( |\n)" OR
       NOT err STREQUAL "" OR NOT programs STREQUAL "")
        message(SEND_ERROR "${script} --help: status ${status}, started ${programs}, "
                           "printed ${out}${err}")
    endif()
    usage_lines(lines ${script} "${out}")
    list(APPEND documented ${lines})
    run(${script} -h)
    if(NOT status EQUAL 0 OR NOT out STREQUAL usage_${script} OR NOT err STREQUAL "")
        message(SEND_ERROR "${script} -h: status ${status}, printed ${out}${err}")
    endif()
    run(${script} --no-such-option)
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR
       NOT err MATCHES "^unknown option: --no-such-option[ \n]" OR NOT programs STREQUAL "")
        message(SEND_ERROR "${script} --no-such-option: status ${status}, started ${programs}, "
                           "printed ${out}${err}")
    endif()
    string(FIND "${err}" "${usage_${script}}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${script} --no-such-option: printed no usage or another: ${err}")
    endif()
endforeach()

foreach(misuse IN LISTS misuses)
    string(REPLACE " " ";" arguments "${misuse}")
    expect_misuse(${arguments})
endforeach()
foreach(text IN LISTS not_counts)
    expect_misuse(determinism --days "${text}")
    expect_misuse(fuzz packs "${text}")
endforeach()
foreach(text IN LISTS not_seeds)
    expect_misuse(determinism "${text}")
endforeach()
foreach(text IN LISTS counts)
    expect_taken("a count" determinism --days "${text}")
    expect_taken("a count" fuzz save "${text}")
endforeach()
foreach(text IN LISTS seeds)
    expect_taken("a seed" determinism "${text}")
endforeach()

foreach(document IN ITEMS README.md engine-tests/README.md .ci/run)
    documented_lines(lines "${document}")
    list(APPEND documented ${lines})
endforeach()
list(TRANSFORM combined PREPEND "this test: ")
set(commands "")
foreach(entry IN LISTS documented combined)
    string(REGEX MATCH "^(.*): (scripts/.*)$" entry "${entry}")
    set(source "${CMAKE_MATCH_1}")
    synopsis_lines(lines "${CMAKE_MATCH_2}")
    foreach(line IN LISTS lines)
        list(APPEND commands "${source}: ${line}")
        # The engine's builds that the command lines name are stand-ins too.
        string(REGEX MATCHALL "build/engine/[^ ]+" engines "${line}")
        foreach(engine IN LISTS engines)
            stand_in("${project}/${engine}")
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES commands)
foreach(mention IN LISTS mentions)
    if(NOT mention IN_LIST commands)
        message(SEND_ERROR "the documents no longer hold the mention ${mention}")
    endif()
    list(REMOVE_ITEM commands "${mention}")
endforeach()
foreach(entry IN LISTS commands)
    string(REGEX MATCH "^(.*): scripts/([^ ]*) ?(.*)$" entry "${entry}")
    set(source "${CMAKE_MATCH_1}")
    set(script "${CMAKE_MATCH_2}")
    string(REPLACE " " ";" arguments "${CMAKE_MATCH_3}")
    if(NOT script IN_LIST scripts)
        message(SEND_ERROR "${source}: scripts/${script}: no such script")
        continue()
    endif()
    expect_taken("${source}" ${script} ${arguments})
endforeach()

# Each option that a usage names, a command line above takes.
foreach(script IN LISTS scripts)
    string(REGEX MATCHALL "(^|[ (])--[a-z][a-z0-9_-]*" options "${usage_${script}}")
    list(TRANSFORM options REPLACE "^[ (]" "")
    list(REMOVE_DUPLICATES options)
    foreach(option IN LISTS options)
        string(FIND "${taken_${script}}" " ${option} " spaced)
        string(FIND "${taken_${script}}" " ${option}=" joined)
        if(spaced EQUAL -1 AND joined EQUAL -1)
            message(SEND_ERROR "scripts/${script}: its usage names ${option}, which no command "
                               "line of the documents or of this test takes")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE "${here}")
