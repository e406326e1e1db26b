# Settings that hold for every target of the project.

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Everything may end up inside the engine extension, which exports one symbol. A Windows library
# exports only what its list of exports names.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT WIN32)
    set(CMAKE_CXX_VISIBILITY_PRESET hidden)
    set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
endif()

add_compile_options(
    # A save replays only if every build rounds alike: no fused multiply-add, no fast-math.
    -ffp-contract=off
    # Nothing reads errno after a maths call; this changes no result and lets sqrt be one instruction.
    -fno-math-errno
    # A stop names its source position relative to the project, wherever that was built.
    "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/="
    -Werror -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion -Wshadow
    -Wold-style-cast -Wnon-virtual-dtor -Wimplicit-fallthrough
    # Records are built with designated initialisers that leave the defaults out.
    -Wno-missing-field-initializers)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang 19 blames us for a deprecated call inside libstdc++ 12's stable_sort. g++ keeps the check.
    add_compile_options(-Wno-deprecated-declarations)
endif()

if(QUORVEL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

if(QUORVEL_FUZZ)
    # Coverage for the fuzzer everywhere; only the fuzz targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
