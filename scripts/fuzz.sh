#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build-fuzz and
# runs each from its seed corpus for SECONDS (default 25), several at a time.
# The inputs libFuzzer adds are kept in build-fuzz/fuzz/found/<target> for the
# next run; a crash, a sanitizer report, a leak or a hang leaves its input in
# build-fuzz/fuzz/crashes/ and fails the script.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: fuzz/fuzz_<target>.cpp)
# FUZZ_JOBS sets how many compile jobs (default: every core) and targets (default:
# up to 5, as those that start the game take some 500 MB each) run at once.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-25}"
shift || true
jobs="${FUZZ_JOBS:-$(nproc)}"
fuzzers="${FUZZ_JOBS:-$(($(nproc) < 5 ? $(nproc) : 5))}"
build="$here/build-fuzz"
out="$build/fuzz"

command -v clang++ >/dev/null || { echo "clang++ is missing: run scripts/setup.sh first" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRINDLEMOOR_FUZZ=ON -DBRINDLEMOOR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    [ "$name" = fuzz_support ] || targets+=("${name#fuzz_}")
  done
fi

mkdir -p "$out/crashes" "$out/logs"
run() {
  local target=$1
  local dict=()
  [ -f "$out/corpus/$target.dict" ] && dict=(-dict="$out/corpus/$target.dict")
  mkdir -p "$out/found/$target"
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$here/tests/support/vorbis-leaks.supp" \
    "$out/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$out/crashes/$target-" "$out/found/$target" "$out/corpus/$target" \
    >"$out/logs/$target.log" 2>&1
}
report() {
  local target=$1 status=$2
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$target.log" || true)"
  else
    echo "fuzz_$target FAILED (status $status); the end of $out/logs/$target.log:" >&2
    tail -n 40 "$out/logs/$target.log" >&2
  fi
}

# Up to fuzzers targets at once; each one's result as it ends.
declare -A running=()
failed=0
finish_one() {
  local pid status=0 target
  wait -n -p pid "${!running[@]}" || status=$?
  target=${running[$pid]}
  unset "running[$pid]"
  report "$target" "$status"
  [ "$status" -eq 0 ] || failed=1
}
for target in "${targets[@]}"; do
  [ -x "$out/fuzz_$target" ] || { echo "no fuzz target $target" >&2; exit 2; }
  run "$target" &
  running[$!]=$target
  [ ${#running[@]} -lt "$fuzzers" ] || finish_one
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
exit "$failed"
