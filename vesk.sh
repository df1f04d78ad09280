#!/usr/bin/env bash
# Vesk's one entry point: installs what the build needs, builds, and runs. `./vesk.sh help`
# tells what each command does and which packages it installs.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

# Debian packages the build, the tests and the benchmarks need: compilers and build tools; the
# symbolizer that gives sanitizer reports their function names and lines; the libraries; the
# fonts the painter draws with; and the outside programs tests check our output against (an X
# server and input for the SDL back end, PIL and netpbm for image files, the locale sources from
# which a test generates de_DE, make for the example built with pkg-config, groff for the man
# pages and dpkg-dev for the Debian package's dependencies).
packages=(cmake g++ clang libclang-rt-14-dev llvm-14 ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
          libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev
          xvfb xdotool python3 python3-pil netpbm locales nlohmann-json3-dev make
          groff-base dpkg-dev)
# Only `bench` needs these: the peers it compares Vesk with (Qt and its uic, FLTK and its fluid),
# hyperfine, which times them, and GNU time for their peak memory.
bench_packages=(qtbase5-dev qtbase5-dev-tools libfltk1.3-dev fluid hyperfine time)

usage() {
    cat <<USAGE
usage: ./vesk.sh COMMAND
  run [FILE]  build the designer and its resource files, then start it on FILE; with no display
              (neither DISPLAY nor WAYLAND_DISPLAY) it runs headless through resources/tour.script
              and keeps the screenshots and files the tour makes in build/tour/
  test        build and run every test with g++, again built with clang under AddressSanitizer
              and UndefinedBehaviorSanitizer, then run each fuzz target for VESK_FUZZ_SECONDS
              (30 by default); ends with "tests: N passed, M failed"
  bench       build and run the benchmarks (Google Benchmark flags pass through), then compare
              Vesk with Qt and FLTK on one window of 100, 1,000 and 10,000 buttons
              (bench/peers/compare.sh), installing for that alone (as the others, below):
              ${bench_packages[*]}
  help        this text

Before building, run, test and bench check that these Debian packages are installed:
$(printf '%s\n' "${packages[*]}" | fmt -w 92 | sed 's/^/  /')
Run as root, they install the missing ones with apt-get update and apt-get install; run as
another user, they print the apt-get install line for the missing ones and stop.
USAGE
}

# ensure_packages [PACKAGE...]: the build's packages, or those named.
ensure_packages() {
    local missing=() wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${packages[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "vesk: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        local log
        log=$(mktemp)
        if ! { apt-get update -qq && apt-get install -y -qq "${missing[@]}"; } >"$log" 2>&1; then
            tail -n 30 "$log" >&2
            echo "vesk: installing packages failed" >&2
            exit 1
        fi
        rm -f "$log"
    else
        echo "vesk: missing packages; run:  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# configure DIR [cmake options...]: configures a build tree, or brings an existing one up to
# these options (which costs a second, and rebuilds nothing when they are unchanged). Our own
# builds treat warnings as errors.
configure() {
    local dir=$1; shift
    cmake -S "$top" -B "$dir" -G Ninja -DVESK_WERROR=ON "$@" >/dev/null
}

# build DIR [cmake options...] [-- targets...]: configures, then builds the targets (all when
# none are named).
build() {
    local dir=$1; shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    targets=("$@")
    configure "$dir" "${options[@]}"
    cmake --build "$dir" -j "$jobs" ${targets[@]+--target "${targets[@]}"}
}

# The plain build, which `run` and `test` share. Line tables are all the debug information a
# failing test's backtrace needs, and they cost g++ nothing, where full debug information costs
# a third of the compile time.
release_options=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1")

# stage NAME COMMAND...: runs one stage of a command and says how long it took.
stage() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "vesk: $name took $((SECONDS - start))s"
    return "$status"
}

# Runs a build's tests and adds their counts to the totals printed at the end.
passed=0
failed=0
run_tests() {
    local dir=$1 log status=0
    log=$(mktemp)
    (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600) | tee "$log" || status=$?
    local summary total bad
    summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    rm -f "$log"
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + ${total:-0} - ${bad:-0}))
    failed=$((failed + ${bad:-0}))
    return "$status"
}

# Each fuzz target runs for a bounded time over its seed corpus, in a scratch copy, under the
# sanitizer options the build chose for its tests (the symbolizer, the leak suppressions). The
# targets are single-threaded: as many run at once as there are cores.
fuzz_one() {
    local dir=$1 target=$2 seconds=$3 name corpus status=0
    shift 3
    name=$(basename "$target")
    corpus=$(mktemp -d)
    cp "$top/tests/fuzz/corpus/${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
    env "$@" "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>"$dir/$name.log" || status=$?
    rm -rf "$corpus"
    return "$status"
}

run_fuzzers() {
    local dir=$1 seconds=${VESK_FUZZ_SECONDS:-30} environment=() targets=() pids=() status=0 i
    [ -f "$dir/tests/sanitizer-options" ] && mapfile -t environment <"$dir/tests/sanitizer-options"
    for target in "$dir"/tests/fuzz/fuzz_*; do
        [ -x "$target" ] && targets+=("$target")
    done
    for i in "${!targets[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        echo "vesk: fuzzing $(basename "${targets[$i]}") for ${seconds}s"
        fuzz_one "$dir" "${targets[$i]}" "$seconds" "${environment[@]}" &
        pids[i]=$!
    done
    for i in "${!targets[@]}"; do
        local name log
        name=$(basename "${targets[$i]}")
        log=$dir/$name.log
        if wait "${pids[$i]}"; then
            echo "vesk: $name: $(grep -E 'stat::number_of_executed_units' "$log" | tail -n 1)"
        else
            echo "vesk: $name failed:"
            tail -n 60 "$log"
            status=1
        fi
    done
    return "$status"
}

# The shared library (BUILD_SHARED_LIBS): only libvesk.so and the tool are built, then
# examples/hello is built against that build tree as an application would be, must link
# libvesk.so by its soname, and must show its window headless. Counted as one test.
check_shared() {
    local dir=build/shared hello status=0
    build "$dir" "${release_options[@]}" -DBUILD_SHARED_LIBS=ON -DVESK_TESTS=OFF \
        -- vesk_library vesk || return 1
    hello=$(mktemp -d)
    if cmake -S "$top/examples/hello" -B "$hello" -G Ninja -Dvesk_DIR="$top/$dir" >/dev/null &&
        cmake --build "$hello" >/dev/null &&
        readelf -d "$hello/hello" | grep -q 'NEEDED.*\[libvesk\.so\.[0-9]' &&
        "$hello/hello" --headless --screenshot "$hello/hello.png" >/dev/null &&
        [ -s "$hello/hello.png" ]; then
        echo "vesk: examples/hello builds against libvesk.so and shows its window"
        passed=$((passed + 1))
    else
        echo "vesk: examples/hello does not build or run against libvesk.so" >&2
        failed=$((failed + 1))
        status=1
    fi
    rm -rf "$hello"
    return "$status"
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
run)
    ensure_packages
    # Only the designer and what it needs (its libraries, the tool that builds its resource
    # files, and those files): the tests are `test`'s business.
    build build/release "${release_options[@]}" -- vesk-designer
    designer=$top/build/release/designer/vesk-designer
    # FILE is named from where the user stands, not from the checkout this script moved to.
    file=()
    if [ $# -gt 0 ]; then
        case $1 in
        /*) file=("$1") ;;
        *) file=("${OLDPWD:-$PWD}/$1") ;;
        esac
    fi
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec "$designer" "${file[@]}"
    fi
    # No display: the designer runs headless through the tour, in a folder of its own, where
    # its screenshots and the files it makes stay.
    tour=$top/build/tour
    rm -rf "$tour"
    mkdir -p "$tour"
    if [ ${#file[@]} -gt 0 ]; then
        echo "vesk: no display: ${file[0]} is not opened; playing the tour instead."
    fi
    echo "vesk: no display: running the designer headless through resources/tour.script"
    (cd "$tour" && "$designer" --headless --script "$top/resources/tour.script" \
        --screenshot 07-end.png)
    echo "vesk: the tour's screenshots and the files it made (tour.dat and the tour.cpp and"
    echo "vesk: tour.hpp generated from it) are in $tour:"
    ls -1 "$tour"
    ;;
test)
    ensure_packages
    stage "the plain build" build build/release "${release_options[@]}"
    stage "its tests" run_tests build/release
    stage "the shared library" check_shared
    # One clang build serves the second run and the fuzzers: everything is compiled with the
    # sanitizers and with the fuzzer's coverage instrumentation, unoptimized and with line
    # tables only, which is all a sanitizer report needs. (-O1 would run the tests twice as fast,
    # but compiling would take half as long again, which costs more than the tests save.)
    echo "vesk: again with clang under AddressSanitizer and UndefinedBehaviorSanitizer"
    stage "the sanitized build" build build/sanitize -DVESK_SANITIZE=ON -DVESK_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
    stage "its tests" run_tests build/sanitize
    stage "the fuzzers" run_fuzzers build/sanitize
    echo "tests: $passed passed, $failed failed"
    ;;
bench)
    ensure_packages
    ensure_packages "${bench_packages[@]}"
    configure build/bench -DVESK_BENCH=ON -DVESK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
    # Only the benchmarks and what they link: a layer no benchmark uses cannot stop them.
    benches=()
    for source in bench/bench_*.cpp; do benches+=("$(basename "$source" .cpp)"); done
    cmake --build build/bench -j "$jobs" --target "${benches[@]}" peer_vesk_show vesk
    # Every benchmark runs even when one fails; the comparison with SQLite comes last, so that
    # its table ends the output. Google Benchmark flags pass through; bench_compare skips them.
    order=()
    for b in "${benches[@]}"; do [ "$b" = bench_compare ] || order+=("$b"); done
    [ -f bench/bench_compare.cpp ] && order+=(bench_compare)
    failed=0
    for b in "${order[@]}"; do
        echo "vesk: $b"
        "build/bench/bench/$b" "$@" || failed=1
    done
    echo "vesk: Vesk beside Qt and FLTK"
    bench/peers/compare.sh build/bench || failed=1
    exit "$failed"
    ;;
help | -h | --help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
