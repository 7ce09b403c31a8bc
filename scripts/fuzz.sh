#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# Builds build/fuzz with clang (instrumented, ASan + UBSan), then fuzzes from the target's seed
# corpus and its past failures (tests/fuzz/TARGET/corpus and crashes). New inputs gather in
# build/fuzz/corpus/TARGET; a failing input is written to build/fuzz/findings/TARGET/: once it
# is fixed, copy it into tests/fuzz/TARGET/crashes/ so the normal test run replays it.
# Targets: the directories of tests/fuzz/. Needs clang (Debian's clang); the test run does not.
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [ $# -lt 2 ]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
    echo "targets: $(cd "$ROOT/tests/fuzz" && ls -d */ | tr -d / | tr '\n' ' ')" >&2
    exit 2
fi
target="$1"
seconds="$2"
shift 2
src="$ROOT/tests/fuzz/$target"
if [ ! -d "$src/corpus" ]; then
    echo "no fuzz target $target (no $src/corpus)" >&2
    exit 2
fi
if ! command -v clang++ >/dev/null 2>&1; then
    echo "libFuzzer needs clang. Install it with:" >&2
    echo "  sudo apt-get install -y clang" >&2
    exit 1
fi
"$ROOT/scripts/deps.sh"

dir="$ROOT/build/fuzz"
mkdir -p "$dir"
# Several runs may start at once: one configures and builds at a time.
(
    flock 9
    configure_build "$dir" RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DKESTROVA_FUZZ=ON -DKESTROVA_BUILD_BENCH=OFF
    cmake --build "$dir" -j "$JOBS" --target "fuzz_$target"
) 9>"$dir/.build-lock"

work="$dir/corpus/$target"
findings="$dir/findings/$target"
mkdir -p "$work" "$findings"
inputs=("$work" "$src/corpus")
if [ -d "$src/crashes" ]; then
    inputs+=("$src/crashes")
fi

options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536
         -artifact_prefix="$findings/" -print_final_stats=1)
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
if [ "$target" = "preferences" ]; then
    # The JVM handles its own SIGSEGV and keeps memory to the end.
    export ASAN_OPTIONS="handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:detect_leaks=0"
    options+=(-handle_segv=0 -handle_bus=0 -handle_fpe=0 -detect_leaks=0)
fi
cd "$findings"
exec "$dir/tests/fuzz/fuzz_$target" "${options[@]}" "$@" "${inputs[@]}"
