#!/usr/bin/env bash
# Installs what is needed, checks the layering, builds, and runs every test: the suite normally
# and under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=${BRENQUIL_JOBS:-$(nproc)}
fuzz_seconds=${BRENQUIL_FUZZ_SECONDS:-15}

# Once for the tree, not inside each build: a wrong include or link fails before anything builds.
tools/check-layers --self-test
tools/check-layers

ran=0
run_suite() {
  local dir=$1
  shift
  # tools/run.sh shares build/ without tests: turn them back on, and fail if none are found.
  cmake -S . -B "$dir" -G Ninja -DBRENQUIL_TESTS=ON "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600) | tee "$dir/ctest.log"
  # ctest's own summary line says how many ran, the step that builds them included.
  ran=$((ran + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/ctest.log") - 1))
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# platform/api/ declares every operation wherever it is defined: the built libraries show what
# each part really takes from the others.
tools/check-layers --symbols build
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBRENQUIL_SANITIZE=ON

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENQUIL_FUZZ=ON
cmake --build build-fuzz -j "$jobs"
# One line per target here; libFuzzer's own output goes to build-fuzz/fuzz.log.
fuzz_log=build-fuzz/fuzz.log
: >"$fuzz_log"
fuzz_failed=0
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name#fuzz_}"
  if [ ! -d "$seeds" ]; then
    echo "fuzz/corpus/${name#fuzz_} is missing: every fuzz target needs its seeds" >&2
    exit 1
  fi
  echo "=== $name" >>"$fuzz_log"
  result=ok
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" "$seeds" \
    >>"$fuzz_log" 2>&1 || result=FAILED
  runs=$(sed -n "/^=== $name\$/,\$ s/^stat::number_of_executed_units: *//p" "$fuzz_log" | tail -1)
  cov=$(sed -n "/^=== $name\$/,\$ s/^#[0-9]*.* cov: \([0-9]*\).*/\1/p" "$fuzz_log" | tail -1)
  printf '%-24s %10s runs  coverage %6s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "$result"
  [ "$result" = ok ] || fuzz_failed=$((fuzz_failed + 1))
done
if [ "$fuzz_failed" -gt 0 ]; then
  echo "$fuzz_failed fuzz target(s) failed; see $fuzz_log" >&2
  exit 1
fi
echo "test programs: $ran passed, 0 failed"
