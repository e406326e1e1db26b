enable_testing()
if(CMAKE_CROSSCOMPILING)
    # No system has GoogleTest built for the target: build it from the sources Debian ships.
    set(QUORVEL_GTEST_SOURCE /usr/src/googletest CACHE PATH "The sources of GoogleTest")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${QUORVEL_GTEST_SOURCE}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL
        SYSTEM)
    foreach(target gtest gtest_main gmock gmock_main)
        target_compile_options(${target} PRIVATE -w)
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# quorvel_add_tests(<name> SOURCES <file>... LIBRARIES <target>... [PROPERTIES <name> <value>...])
# One GoogleTest program, each of whose cases is a ctest test, with the given test properties.
function(quorvel_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;PROPERTIES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300 ${arg_PROPERTIES})
endfunction()
