enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# quorvel_add_tests(<name> SOURCES <file>... LIBRARIES <target>...)
# One GoogleTest program, each of whose cases is a ctest test.
function(quorvel_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
