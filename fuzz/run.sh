#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a
# copy of its seed corpus in fuzz/corpus/; fails when any target finds a crash,
# a sanitizer report or a broken property. See fuzz/README.md.
#   fuzz/run.sh [--time SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
case ${1:-} in
--time) seconds=$2 && shift 2 ;;
esac
targets=("$@")
((${#targets[@]})) || targets=(record_number fixed_text viewer)

build=$PWD/build-fuzz
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$instrument" -DRECVIEW_FUZZ=ON -DRECVIEW_TESTS=OFF
cmake --build "$build"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
unset QT_QPA_PLATFORM  # the viewer target sets its own

# A whole window per input leaves Qt's caches a little fuller each time, which
# would make libFuzzer stop the world for a leak scan after every input of the
# viewer target. It runs with that off and a leak check over the corpus it has
# built instead; the other targets check every input.
leak_flags() { [[ $1 == viewer ]] && echo -detect_leaks=0 || echo -detect_leaks=1; }

failed=()
for target in "${targets[@]}"; do
    work=$build/work/$target
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp fuzz/corpus/"$target"/* "$work/corpus/"
    echo "== fuzz_$target for ${seconds}s"
    fuzzer=("$build/fuzz/fuzz_$target" -timeout=10 -artifact_prefix="$work/artifacts/")
    if ! "${fuzzer[@]}" "$(leak_flags "$target")" -max_total_time="$seconds" -print_final_stats=1 \
        "$work/corpus" >"$work/log" 2>&1 ||
        ! "${fuzzer[@]}" -detect_leaks=1 -runs=0 "$work/corpus" >>"$work/log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$work/log"
        echo "== fuzz_$target FAILED; the input is in $work/artifacts/"
    else
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)' "$work/log" || true
    fi
done

if ((${#failed[@]})); then
    echo "fuzzing found faults in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing found nothing in ${seconds}s per target"
