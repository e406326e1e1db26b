# Each script starts the programs behind it as its usage says, and reads what they leave as it
# says. The scripts run with commands in front of the system's that stand in for those that install,
# build, lint and emulate: they note how they were started and succeed, and a build leaves stand-ins
# of the project's programs, which note it too. The stand-in of quorvel-saves writes the saves that
# the real one would, or, for the builds that FAKE_SAVES names, none, one fewer, or a different one,
# or fails; so scripts/determinism is shown to tell each apart.
# usage: cmake -DSCRIPTS=... -DWORK=... -P check_runs.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/stand_ins.cmake")

make_project(COPY_SCRIPTS)
stand_in(dpkg-query "echo installed")
foreach(program IN ITEMS apt-get sudo)
    stand_in("${program}")
endforeach()
foreach(program IN ITEMS ctest clang-format-19 clang-tidy-19 zip wineserver)
    stand_in("${program}" "exit 0")
endforeach()
stand_in(git "echo sim/src/game/save.cpp")
# The runners of other platforms' programs start them here.
stand_in(qemu-aarch64 "shift 2 && exec \"$@\"")
stand_in(setarch "shift && exec \"$@\"")
stand_in(wine64 "[ \"$1\" = wineboot ] || exec \"$@\"")
# A build leaves every program that a script starts, whatever it built.
set(programs_folder "${here}/programs")
stand_in(cmake "while [ $# -gt 0 ]; do
    [ \"$1\" != --build ] || { mkdir -p \"$2/bin\" && cp '${programs_folder}'/* \"$2/bin/\"; }
    [ \"$1\" != --prefix ] || mkdir -p \"$2\"
    shift
done")
file(WRITE "${programs_folder}/program" [=[#!/bin/sh
name=$(basename "$0")
echo "$name $*" >>'@started@'
case $name in
quorvel-saves*)
    # DIRECTORY DAYS SEED...; wine's runs name their folder on drive Z:.
    folder=${1#Z:} days=$2 fault=
    shift 2
    for entry in $FAKE_SAVES; do
        [ "${entry%%=*}" != "$(basename "$folder")" ] || fault=${entry#*=}
    done
    [ "$fault" != fails ] || exit 3
    [ "$fault" != none ] || exit 0
    for seed; do
        day=365
        while [ "$day" -lt "$days" ]; do
            echo "seed $seed day $day" >"$folder/seed-$seed-day-$day.json"
            day=$((day + 365))
        done
        case $fault in
        short) ;;
        other) echo "another game" >"$folder/seed-$seed-day-$days.json" ;;
        *) echo "seed $seed day $days" >"$folder/seed-$seed-day-$days.json" ;;
        esac
    done
    ;;
quorvel_bench)
    case " $* " in *" --benchmark_list_tests "*) printf 'new_game/default\nnew_game/large\n' ;; esac
    ;;
quorvel-extremes) mkdir -p "$2/0" && echo variant >"$2/0/$(basename "$1")" ;;
esac
]=])
file(READ "${programs_folder}/program" program)
string(REPLACE "@started@" "${started}" program "${program}")
foreach(name IN ITEMS quorvel-play quorvel_bench quorvel-saves quorvel-saves.exe quorvel-extremes
                      fuzz-packs fuzz-save fuzz-calls)
    file(WRITE "${programs_folder}/${name}" "${program}")
    file(CHMOD "${programs_folder}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
file(REMOVE "${programs_folder}/program")

# expect(LINE STATUS STARTED [OUT [ERR]]): the command line LINE, a script and its arguments, exits
# with STATUS, the stand-ins' lines match each regular expression of the list STARTED, and what it
# printed to stdout and stderr matches OUT and ERR; in all of them P stands for the project's
# folder.
function(expect line expected_status expected_programs)
    string(REPLACE " " ";" arguments "${line}")
    run(${arguments})
    string(REPLACE "${project}" "P" programs "${programs}")
    string(REPLACE "${project}" "P" out "${out}")
    string(REPLACE "${project}" "P" err "${err}")
    set(unmatched "")
    foreach(expected IN LISTS expected_programs)
        if(NOT programs MATCHES "${expected}")
            set(unmatched " (no ${expected})")
        endif()
    endforeach()
    if(NOT status EQUAL expected_status OR NOT unmatched STREQUAL "" OR
       NOT out MATCHES "${ARGV3}" OR NOT err MATCHES "${ARGV4}")
        message(SEND_ERROR "${line} (${run_environment}): status ${status} (${expected_status} wanted), "
                           "started${unmatched}:\n${programs}printed:\n${out}${err}")
    endif()
endfunction()

# Numbers that stand for the build's jobs, and for the saves' folder.
set(n "[0-9]+")
set(saves "P/build/determinism/saves")

expect("play --seed -7 --pack a --pack b --load c.json --days 3 --save d.json --map e.png" 0
       "cmake --build P/build/release --target quorvel-play\nquorvel-play --seed -7 --pack a --pack b --load c.json --days 3 --save d.json --map e.png\n$")
expect("play" 0 "\nquorvel-play \n$")

expect("test" 0 "cmake -S P --preset release [^\n]*\ncmake --build P/build/release\nctest --preset release --parallel ${n}\n$")
expect("test sanitize -- -R Save --repeat until-fail:5" 0
       "Status-Status} clang-19\n.*cmake --build P/build/sanitize\nctest --preset sanitize --parallel ${n} -R Save --repeat until-fail:5\n$")
expect("test windows" 0
       "Status-Status} wine64\n.*cmake --build P/build/windows\nsetarch -R true\nwineserver -p\nsetarch -R [^\n]*/wine64 wineboot --init\nwine64 wineboot --init\nctest --preset windows --parallel ${n}\nwineserver -k\nwineserver -w\n$")
expect("test arm64" 0
       "Status-Status} qemu-user\n.*cmake --build P/build/arm64\nctest --preset arm64 --parallel ${n}\n$")

set(run_environment "")
set(built "")
foreach(build IN ITEMS g\\+\\+-O0 g\\+\\+-O3 clang-O0 clang-O3 arm64-O3 windows-O3)
    string(APPEND built ".*cmake -S P -B P/build/determinism/${build} -G Ninja [^\n]*\ncmake --build P/build/determinism/${build} --target quorvel-saves\n")
endforeach()
# The builds play side by side, in any order.
expect("determinism --days 400 -7 12" 0
       "${built};\nqemu-aarch64 -L /usr/aarch64-linux-gnu P/build/determinism/arm64-O3/bin/quorvel-saves ${saves}/arm64-O3 400 -7 12\n;\nquorvel-saves.exe Z:${saves}/windows-O3 400 -7 12\n;\nquorvel-saves ${saves}/clang-O0 400 -7 12\n"
       "  seed--7-day-365.json\n.*  seed-12-day-400.json\nall 6 builds wrote the same 4 saves\n$")
expect("determinism" 0 "quorvel-saves ${saves}/g\\+\\+-O3 3650 1936 1 12\n" "all 6 builds wrote the same 30 saves\n$")
set(run_environment FAKE_SAVES=clang-O0=none)
expect("determinism --days 60 1936" 1 "" "" "\nclang-O0 wrote no save\nclang-O0 wrote no seed-1936-day-60.json\n$")
set(run_environment "FAKE_SAVES=g++-O0=none g++-O3=none clang-O0=none clang-O3=none arm64-O3=none windows-O3=none")
expect("determinism --days 60 1936" 1 "" "^$" "\ng\\+\\+-O0 wrote no save\ng\\+\\+-O3 wrote no save\n.*windows-O3 wrote no save\n$")
set(run_environment FAKE_SAVES=windows-O3=other)
expect("determinism --days 400 1936" 1 "" "" "\nwindows-O3 differs from g\\+\\+-O0 in seed-1936-day-400.json\n$")
set(run_environment FAKE_SAVES=arm64-O3=short)
expect("determinism --days 400 1936" 1 "" "" "\narm64-O3 wrote 1 of 2 saves\narm64-O3 wrote no seed-1936-day-400.json\n$")
set(run_environment FAKE_SAVES=g++-O3=fails)
expect("determinism --days 60 1936" 1 "" "^$" "\ng\\+\\+-O3 failed with status 3\n$")
set(run_environment "")

expect("fuzz" 0 "cmake --build P/build/fuzz --target fuzz-packs fuzz-save fuzz-calls quorvel-extremes\nfuzz-calls -rss_limit_mb=4096 -timeout=30 -runs=0 P/fuzz/seeds/calls/\nfuzz-packs [^\n]* -runs=0 P/fuzz/seeds/packs/\nfuzz-save [^\n]* -runs=0 P/fuzz/seeds/save/\n$"
       "every fuzz target passes its seeds\n$")
expect("fuzz packs 60" 0 "\nfuzz-packs -rss_limit_mb=4096 -timeout=30 -max_total_time=60 -print_final_stats=1 -artifact_prefix=P/build/fuzz/findings/packs/ P/build/fuzz/corpus/packs P/fuzz/seeds/packs\n$")
expect("fuzz calls" 0 "\nfuzz-calls [^\n]* -max_total_time=600 [^\n]* P/fuzz/seeds/calls\n$")
expect("fuzz extremes" 0 "\nquorvel-extremes P/fuzz/seeds/packs/[^\n]*\n.*fuzz-packs [^\n]* -runs=0 P/build/fuzz/extremes/packs/0/\nquorvel-extremes P/fuzz/seeds/save/.*fuzz-save [^\n]* -runs=0 P/build/fuzz/extremes/save/0/\n$"
       "fuzz-packs: [0-9]+ variants pass\nfuzz-save: [0-9]+ variants pass\n$")

expect("bench new_game -- --benchmark_repetitions=3" 0
       "cmake --build P/build/release --target quorvel_bench\nquorvel_bench --benchmark_list_tests --benchmark_filter=new_game\nquorvel_bench --benchmark_filter=\\^new_game/default\\$ --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_repetitions=3\nquorvel_bench --benchmark_filter=\\^new_game/large\\$ [^\n]*\n$")
expect("bench" 0 "\nquorvel_bench --benchmark_list_tests --benchmark_filter=\\.\n")

expect("lint sim/src/game/file.hpp sim/src/game/save.cpp" 0
       "clang-format-19 --dry-run --Werror sim/src/game/file.hpp sim/src/game/save.cpp\n.*clang-tidy-19 --quiet -p build/sanitize sim/src/game/save.cpp\n$"
       "format and lint are clean\n$")
expect("lint" 0 "git ls-files [^\n]*\nclang-format-19 --dry-run --Werror sim/src/game/save.cpp\n")

expect("package" 0 "cmake --build P/build/release --target quorvel\ncmake --install P/build/release --prefix P/build/package --strip\n.*cmake --build P/build/windows --target quorvel\n.*cmake --build P/build/arm64 --target quorvel\ncmake --install P/build/arm64 --prefix P/build/package --strip\nzip -qrX P/build/package/quorvel-[0-9.]+.zip addons\n$"
       "P/build/package/addons/quorvel\nP/build/package/quorvel-[0-9.]+.zip\n$")
file(REMOVE_RECURSE "${here}")
