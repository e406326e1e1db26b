# quorvel-extremes writes, for every number of a seed outside its strings and comments, a copy of
# the seed with that number at each edge, and no other copy; a packs seed keeps its first byte, which
# says which file its text is.
# usage: cmake -DPROGRAM=... -DWORK=... -P check_extremes.cmake
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 12 run)
set(here "${WORK}/extremes-${run}")
set(edges 0 1 255 65535 4294967295 9223372036854775807 18446744073709551615)
# A selector that is a digit, which must stay as it is.
set(selector 1)

# expect_variants(NAME SEED AT BEFORE... THEN AFTER...): the seed NAME, of the text SEED, has a
# number for each BEFORE, the text before it, and AFTER, the text after it.
function(expect_variants name seed)
    cmake_parse_arguments(PARSE_ARGV 2 number "" "" "AT;THEN")
    file(WRITE "${here}/${name}" "${seed}")
    execute_process(COMMAND "${PROGRAM}" "${here}/${name}" "${here}/${name}-variants"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(wanted "")
    foreach(before after IN ZIP_LISTS number_AT number_THEN)
        foreach(edge IN LISTS edges)
            list(APPEND wanted "${before}${edge}${after}")
        endforeach()
    endforeach()
    list(LENGTH wanted count)
    file(GLOB_RECURSE files "${here}/${name}-variants/*")
    set(written "")
    foreach(file IN LISTS files)
        file(READ "${file}" text)
        list(APPEND written "${text}")
    endforeach()
    list(SORT wanted)
    list(SORT written)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${count} variants\n" OR
       NOT written STREQUAL wanted)
        message(SEND_ERROR "${name}: status ${status}, printed ${out}${err}, wrote:\n${written}\n"
                           "-- not --\n${wanted}")
    endif()
endfunction()

# Numbers with a sign, a fraction and an exponent; none in a string, a comment, or a name.
expect_variants(packs "${selector}a = 12\nb = \"5\" # 7\nc = [-3.5e2, x9, d_1]\n"
    AT "${selector}a = " "${selector}a = 12\nb = \"5\" # 7\nc = ["
    THEN "\nb = \"5\" # 7\nc = [-3.5e2, x9, d_1]\n" ", x9, d_1]\n")
# A save's first byte is its text's.
expect_variants(save "{\"a\":1936,\"b\":\"\\\"2\"}"
    AT "{\"a\":"
    THEN ",\"b\":\"\\\"2\"}")
file(REMOVE_RECURSE "${here}")
