#!/usr/bin/env bash
# The record viewer's set-up commands; see README.md.
#   ./project.sh run    install what is missing, build, start the viewer
#   ./project.sh test   install what is missing, build, run every test (plain and sanitized)
#   ./project.sh bench  install what is missing, build in release mode, print the measurements
#   ./project.sh fuzz [seconds]   run each fuzz target that long (default 60)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool imagemagick python3-xlib python3-pyatspi at-spi2-core dbus strace)
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth dbus libx11-dev)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
}

configure_and_build() {  # folder, then extra CMake arguments
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}

case "${1:-}" in
run)
    ensure_packages "${BUILD_PACKAGES[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECVIEW_TESTS=OFF
    cd build/sample
    exec ../app/record-viewer
    ;;
test)
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    export QT_QPA_PLATFORM=offscreen
    configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build-test --output-on-failure -j2
    # The same suite once more under the sanitizers; any report fails it.
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DRECVIEW_SANITIZE=ON
    ctest --test-dir build-asan --output-on-failure -j2
    # Each fuzz target for a bounded time on a copy of its seed corpus.
    ensure_packages "${FUZZ_PACKAGES[@]}"
    fuzz/run.sh --time 20
    ;;
bench)
    ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    exec bench/run.sh "${@:2}"
    ;;
fuzz)
    ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    exec fuzz/run.sh --time "${2:-60}"
    ;;
*)
    echo "usage: $0 run|test|bench|fuzz [seconds]" >&2
    exit 2
    ;;
esac
