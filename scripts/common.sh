# Sourced by the scripts beside it: where the project is, what it needs, how it is built.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(getconf _NPROCESSORS_ONLN)

# usage [STATUS]: prints the usage of the script that sources this file, its header comment from
# the line that begins "usage:" on, to stdout if STATUS is 0 and to stderr otherwise, and exits with
# STATUS (2, bad usage).
usage() {
    local status=${1:-2}
    sed -n '/^# usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&$((status ? 2 : 1))
    exit "$status"
}

# bad_usage MESSAGE: says what is wrong with the command line, then prints the usage as usage does
# and exits with 2.
bad_usage() {
    echo "$1" >&2
    usage 2
}

# is_positive TEXT: whether TEXT is a whole number of 1 or more, in decimal digits alone.
is_positive() {
    [[ $1 =~ ^[0-9]+$ && $1 =~ [1-9] ]]
}

# Debian 12 package names.
build_packages=(g++ cmake ninja-build libtomlplusplus-dev libgtest-dev libgmock-dev
    libbenchmark-dev libcli11-dev libstb-dev)
clang_packages=(clang-19 libclang-rt-19-dev llvm-19)
# The cross-builds, and what runs their programs here. GoogleTest is built from its sources.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 googletest)
arm64_packages=(g++-aarch64-linux-gnu qemu-user googletest)

# need PACKAGE...: installs those that are missing. Without apt, it can only name them.
need() {
    if ! command -v apt-get >/dev/null; then
        echo "note: this needs your system's equivalents of these Debian packages: $*" >&2
        return
    fi
    local package missing=() sudo=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "installing ${missing[*]}" >&2
    # apt-get gives up at once while another apt-get holds its lists or dpkg. Runs of the project's
    # scripts side by side take turns on a lock of their own, and an install waits for any other
    # program that holds dpkg, as an update of the system does.
    local lock=/run/lock/quorvel-packages
    "${sudo[@]}" flock "$lock" apt-get update -qq >&2
    "${sudo[@]}" flock "$lock" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET
configure() {
    cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]: its output goes to stderr, leaving stdout to the program that runs next.
build() {
    local preset=$1
    shift
    configure "$preset"
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}

# use_wine: runs Windows programs in a prefix of the project's own, made before the first of them
# starts, so that programs started side by side do not race to make it, and with one wine server
# for the whole script, which stops it as it exits (a trap on EXIT; a script that uses wine sets no
# other). The server that a program starts by itself quits the moment its last program does, and a
# program that starts just then can fail. Sets `wine` to the words that start a Windows program:
# wine64 with the address space laid out without randomness, where the system allows it. Placed at
# random, the heap now and then (about once in 5000 starts) covers the fixed address where Windows
# keeps data that every process shares, and wine64 exits at once with 1, its message hidden by
# WINEDEBUG=-all. The toolchain file for Windows starts the tests' programs alike.
use_wine() {
    export WINEPREFIX="$root/build/wine" WINEDEBUG=-all
    ((${wine_server:-0})) && return
    wine=(/usr/lib/wine/wine64)
    if setarch -R true 2>/dev/null; then
        wine=(setarch -R "${wine[@]}")
    else
        echo "note: wine64 runs with its address space at random here, and now and then fails" >&2
    fi
    mkdir -p "$WINEPREFIX"
    # wineserver exits with 2 while another server runs in the prefix, another run's: it ends first.
    local status init=()
    until /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1; do
        status=$?
        ((status == 2)) || { echo "wineserver failed with status $status" >&2 && exit 1; }
        echo "waiting for another run's wine server in $WINEPREFIX to stop; if no run is going," \
            "a killed one left it: WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k stops it" >&2
        /usr/lib/wine/wineserver -w
    done
    wine_server=1
    trap stop_wine EXIT
    # The first program starts the prefix's own (its services and the like), which then last as
    # long as the server and hold on to the output they were given: here none that anyone waits on
    # to end, as a test's discovery waits on the output of the program it lists.
    [[ -f $WINEPREFIX/system.reg ]] || init=(--init)
    "${wine[@]}" wineboot "${init[@]}" </dev/null >/dev/null 2>&1
}

# stop_wine: stops the server that use_wine started, with any program of the prefix still running,
# and waits until it is gone.
stop_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w
}
