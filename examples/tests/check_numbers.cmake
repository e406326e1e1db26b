# quorvel-play reads its numbers in decimal, each within the range of its type, and refuses any
# other as bad usage: status 2, and a message that names the option.
# usage: cmake -DPROGRAM=... -DWORK=... -P check_numbers.cmake

# One past each end of the range, beyond 64 bits, another base, and no whole number.
set(refused
    "--seed 9223372036854775808"
    "--seed -9223372036854775809"
    "--seed 18446744073709551616"
    "--seed 0x10"
    "--seed 12abc"
    "--days -1"
    "--days 2147483648"
    "--days 4294967297"
    "--days 0x10"
    "--days 1.5")
foreach(case IN LISTS refused)
    string(REPLACE " " ";" arguments "${case}")
    list(GET arguments 0 option)
    execute_process(COMMAND "${PROGRAM}" ${arguments} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR NOT err MATCHES "^${option}: not a whole number" OR NOT out STREQUAL "")
        message(SEND_ERROR "${case}: status ${status}, printed ${out}${err}")
    endif()
endforeach()

# The ends of the range, and leading zeros, which are not another base. Each case is the options,
# the seed that the save holds (its 64 bits, unsigned) and the day that the standings are of.
set(taken
    "--seed -9223372036854775808 --days 0|9223372036854775808|1936-01-01"
    "--seed 9223372036854775807 --days 0|9223372036854775807|1936-01-01"
    "--seed -1 --days 0|18446744073709551615|1936-01-01"
    "--seed 010 --days 010|10|1936-01-11")
set(save "${WORK}/numbers.json")
foreach(case IN LISTS taken)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 options)
    list(GET case 1 seed)
    list(GET case 2 day)
    string(REPLACE " " ";" arguments "${options}")
    file(REMOVE "${save}")
    execute_process(COMMAND "${PROGRAM}" ${arguments} --save "${save}" RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(saved "")
    if(EXISTS "${save}")
        file(READ "${save}" saved LIMIT 100)
    endif()
    if(NOT status EQUAL 0 OR NOT saved MATCHES "\"params\":{\"seed\":${seed},"
       OR NOT out MATCHES "Standings on ${day}\n")
        message(SEND_ERROR "${options}: status ${status}, saved ${saved}, printed ${out}${err}")
    endif()
endforeach()
