#!/usr/bin/env bash
# Builds the viewer in release mode and measures it against the bare cost of
# each figure; prints one table at the end. See bench/README.md.
#   bench/run.sh [--runs N] [Google Benchmark flags...]
#     --runs N   start-ups of each program for the start-up figures (default 61)
# The files it reads (up to 390 MB each) are made in a temporary folder and
# removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=61
if [[ ${1:-} == --runs ]]; then
    runs=$2
    shift 2
fi

build=$PWD/build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECVIEW_BENCH=ON -DRECVIEW_TESTS=OFF
cmake --build "$build"

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# The offscreen platform warns about every window size change; that is noise here.
"$build/bench/viewer_bench" --pairs_out="$rows" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" \
    2> >(grep -v 'does not support propagateSizeHints' >&2)

# Each pair of programs on a real X server, started in the sample folder, where
# the viewer finds its companion file. The bound is on the bare window that
# shows one label: it pays for the font system's start as the viewer does,
# which an empty window never does. The empty window only informs, with a
# D-Bus session bus as a desktop session has and without one (then Qt starts
# one of its own the first time a window draws text, which the empty window
# never does).
startup() {  # label, bound, bare program, then the wrapper that runs the timer
    local label=$1 bound=$2 bare=$3
    shift 3
    "$@" "$build/bench/startup_timer" "$runs" "$build/sample" "$label (median of $runs)" "$bound" \
        "$build/app/record-viewer" "$build/bench/$bare" >>"$rows"
}
xserver=(env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS xvfb-run -a -s "-screen 0 1280x1024x24")
with_bus=("${xserver[@]}" dbus-run-session --)
startup "start-up vs bare Qt window with one label" 1.15 bare_label_window "${with_bus[@]}" 2> >(grep -v 'fd limit' >&2)
startup "the same vs an empty bare Qt window" - bare_window "${with_bus[@]}" 2> >(grep -v 'fd limit' >&2)
startup "the same vs an empty window, no session bus" - bare_window "${xserver[@]}"

echo
awk -F'\t' '
    BEGIN { line = sprintf("%-64s %12s %12s %6s %6s", "", "", "", "", ""); gsub(/ /, "-", line) }
    NR == 1 { printf "%-64s %12s %12s %6s %6s\n%s\n", "measurement", "figure", "bare cost", "ratio", "bound", line }
    { printf "%-64s %12s %12s %6s %6s  %s\n", $1, $2, $3, $4, $5, $6 }
' "$rows"
