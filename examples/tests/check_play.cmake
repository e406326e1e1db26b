# quorvel-play does what the README says of each option, prints a known game's wars, capitulations
# and standings as this test's text has them, and exits with 2 on bad usage and with 1 and a message
# on an error.
# usage: cmake -DPROGRAM=... -DCHECK_MAP=... -DROOT=... -DDATA=... -DWORK=... -P check_play.cmake
cmake_minimum_required(VERSION 3.25)

# A folder of this run's own, so that runs side by side write no file of the other's.
string(RANDOM LENGTH 12 run)
set(here "${WORK}/play-${run}")
file(MAKE_DIRECTORY "${here}/empty")

# play(ARGUMENT...): runs quorvel-play from the project's folder and sets `status`, `out` and `err`.
function(play)
    execute_process(COMMAND "${PROGRAM}" ${ARGN} WORKING_DIRECTORY "${ROOT}"
        RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    set(status "${result}" PARENT_SCOPE)
    set(out "${stdout}" PARENT_SCOPE)
    set(err "${stderr}" PARENT_SCOPE)
endfunction()

# expect_played(ARGUMENT...): quorvel-play succeeds and prints nothing to stderr.
function(expect_played)
    play(${ARGN})
    if(NOT status EQUAL 0 OR NOT err STREQUAL "")
        list(JOIN ARGN " " arguments)
        message(SEND_ERROR "${arguments}: status ${status}, printed ${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

# expect_same(WHAT A B): A and B are equal.
function(expect_same what a b)
    if(NOT a STREQUAL b)
        message(SEND_ERROR "${what} differ:\n${a}\n-- and --\n${b}")
    endif()
endfunction()

# standings(VARIABLE TEXT): what quorvel-play printed after the day's events: the standings.
function(standings variable text)
    string(FIND "${text}" "\nStandings on " at)
    string(SUBSTRING "${text}" ${at} -1 text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The game that a new object starts with, played a year: every war, capitulation and standing.
file(READ "${DATA}/seed-1936-a-year.txt" known)
expect_played()
expect_same("a year of the default game and the known one" "${out}" "${known}")
expect_played(--seed 1936 --days 365)
expect_same("the default game and seed 1936" "${out}" "${known}")
expect_played(--pack packs/base)
expect_same("the default game and the base pack alone" "${out}" "${known}")

# Another seed is another game.
expect_played(--seed 7 --days 365)
if(out STREQUAL known)
    message(SEND_ERROR "--seed 7 played the default game")
endif()

# A mod on the base pack starts in its own year, and the save names both packs.
expect_played(--pack packs/base --pack docs/example-mod --days 0 --save "${here}/mod.json")
set(saved "")
if(EXISTS "${here}/mod.json")
    file(READ "${here}/mod.json" saved LIMIT 400)
endif()
if(NOT out MATCHES "^\nStandings on 1938-01-01\n" OR
   NOT saved MATCHES "\"packs\":\\[\\[\"base\",\"[0-9.]+\"\\],\\[\"mountain_war\",\"1.0.0\"\\]\\]")
    message(SEND_ERROR "the mod did not load: printed ${out}, saved ${saved}")
endif()

# The date of the standings is written whole, however long its year.
file(WRITE "${here}/early/pack.toml"
    "id = \"early\"\nname = \"Early\"\nversion = \"1\"\nrequires = [\"base\"]\n"
    "[scenario]\nstart_year = -2147483648\n")
expect_played(--pack packs/base --pack "${here}/early" --days 0)
if(NOT out MATCHES "^\nStandings on -2147483648-01-01\n")
    message(SEND_ERROR "the earliest year: printed ${out}")
endif()

# A loaded save plays on as the game that was saved, whatever game the seed started: 95 days and
# then 10 are 105, the same save and standings, and the wars and capitulations from 5 April on.
expect_played(--days 95 --save "${here}/part.json")
expect_played(--seed 3 --load "${here}/part.json" --days 10 --save "${here}/loaded.json")
set(loaded "${out}")
expect_played(--days 105 --save "${here}/whole.json")
set(whole "${out}")
foreach(name IN ITEMS loaded whole)
    set(${name}_save "")
    if(EXISTS "${here}/${name}.json")
        file(READ "${here}/${name}.json" ${name}_save)
    endif()
endforeach()
expect_same("the saves of a loaded game and of the game played through" "${loaded_save}"
    "${whole_save}")
string(REGEX REPLACE "\n1936-(0[1-3]-[0-9][0-9]|04-0[1-4])  [^\n]*" "" later "\n${whole}")
expect_same("what a loaded game and the game played through printed" "\n${loaded}" "${later}")
if(NOT loaded MATCHES "^1936-04-[0-9][0-9]  [^\n]* capitulates to ")
    message(SEND_ERROR "the loaded game printed no capitulation first: ${loaded}")
endif()

# The map is of the game at the end, as the methods colour it.
expect_played(--days 30 --save "${here}/map.json" --map "${here}/map.png")
execute_process(COMMAND "${CHECK_MAP}" "${here}/map.json" "${here}/map.png"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(SEND_ERROR "the map: status ${status}, ${out}${err}")
endif()

# The README shows the map of the default game after a year, as `scripts/play --map` draws it.
expect_played(--map "${here}/readme.png")
file(SHA256 "${here}/readme.png" drawn)
file(SHA256 "${ROOT}/docs/map.png" shown)
expect_same("the map drawn and the README's" "${drawn}" "${shown}")

# Errors: the options, the status, and what goes to stderr; nothing goes to stdout. The messages
# are the program's own for a folder that is none and a picture it cannot write, the library's for
# the rest. The packs given are all that is loaded: a mod alone lacks the base pack.
set(failures
    "--pack ${here}/missing|1|${here}/missing is no folder\n"
    "--pack ${here}/empty|1|a content pack has no pack.toml\n"
    "--pack docs/example-mod|1|pack 'mountain_war' requires 'base', which is not installed\n"
    "--load ${here}/missing.json|1|I/O error: No such file or directory (os error 2)\n"
    "--load README.md|1|corrupt save: expected value at line 1 column 1\n"
    "--load ${here}/mod.json|1|save was made with content [base 0.1.0, mountain_war 1.0.0] but [base 0.1.0] is loaded\n"
    "--days 0 --save ${here}|1|I/O error: Is a directory (os error 21)\n"
    "--days 0 --map ${here}/missing/map.png|1|cannot write ${here}/missing/map.png\n"
    "--no-such|2|The following argument was not expected: --no-such\nRun with --help for more information.\n"
    "--days|2|--days: 1 required INT missing\nRun with --help for more information.\n"
    "1936|2|The following argument was not expected: 1936\nRun with --help for more information.\n")
foreach(failure IN LISTS failures)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" failure "${failure}")
    string(REPLACE " " ";" arguments "${CMAKE_MATCH_1}")
    set(wanted_status "${CMAKE_MATCH_2}")
    set(wanted_err "${CMAKE_MATCH_3}")
    play(${arguments})
    if(NOT status EQUAL wanted_status OR NOT out STREQUAL "" OR NOT err STREQUAL wanted_err)
        message(SEND_ERROR "${arguments}: status ${status}, printed ${out}${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${here}")
