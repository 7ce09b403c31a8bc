#!/usr/bin/env bash
# Builds everything and runs every test twice: optimised, then under ASan and UBSan.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/deps.sh"

configure_release
cmake --build "$ROOT/build/release" -j "$JOBS"

# Line tables are all the sanitizer reports need; full debug info made every test binary
# ~160 MB and filled small CI disks. The benchmarks run from the optimised tree only, so the
# sanitizer tree does not build them (1.7 GB).
configure_build "$ROOT/build/asan" RelWithDebInfo -DKESTROVA_WERROR=ON -DKESTROVA_SANITIZE=ON -DKESTROVA_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build "$ROOT/build/asan" -j "$JOBS"

echo "== tests: optimised build =="
ctest --test-dir "$ROOT/build/release" -j "$JOBS" --output-on-failure --timeout 600
echo "== benchmarks: each once, briefly (a benchmark that cannot run fails; figures are not checked) =="
for bench in "$ROOT"/build/release/bench/*_bench; do
    if ! "$bench" --benchmark_min_time=0.001 >"$ROOT/build/release/bench/$(basename "$bench").log" 2>&1; then
        cat "$ROOT/build/release/bench/$(basename "$bench").log"
        echo "benchmark run failed: $(basename "$bench")"
        exit 1
    fi
done
echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer =="
ctest --test-dir "$ROOT/build/asan" -j "$JOBS" --output-on-failure --timeout 600
