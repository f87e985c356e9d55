#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test in the release build and in the sanitizer build,
# then runs each fuzz target for a bounded time. Any difference, failure or finding fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=$(nproc)

echo "== format check"
sources=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && sources+=("$f")
  done < <(git ls-files -z -- '*.h' '*.cpp')
else
  while IFS= read -r -d '' f; do
    sources+=("$f")
  done < <(find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
fi
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" -DSKARN_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = release ]; then
    # Level1 must always end: every party size for the first seeds, won or lost, never the time up; and so must a
    # whole round of the game, from the main menu back to it.
    echo "== finish check"
    Tests/finish.sh --seeds 1-20 --players 1,2,3,4 --jobs "$jobs" --seconds 900
    Tests/finish.sh --map '' --seeds 1-10 --players 1,2,3,4 --jobs "$jobs" --seconds 900
  fi
done

# Level1 for a few seeds and the whole game for two, under the sanitizers, each twice: any finding, crash,
# unfinished run or difference fails.
echo "== soak"
Tests/soak.sh --seconds 120 --game 1,2 1 2 3

echo "== fuzz build"
cmake --preset fuzz -DSKARN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset fuzz -j "$jobs"

# Each target starts from its checked-in seeds and the corpus of earlier runs, and runs in parallel with the
# others. Corpora, logs and crash inputs stay under build/fuzz.
fuzz_seconds=${SKARN_FUZZ_SECONDS:-25}
echo "== fuzzing, ${fuzz_seconds} s per target"
targets=()
for src in Tests/Fuzz/Fuzz*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/artifacts/$t" build/fuzz/logs
  seeds=()
  [ -d "Tests/Fuzz/Corpus/$t" ] && seeds=("Tests/Fuzz/Corpus/$t")
  "build/fuzz/Tests/Fuzz/$t" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1024 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$t/" \
    "build/fuzz/corpus/$t" "${seeds[@]}" >"build/fuzz/logs/$t.log" 2>&1 &
  pids[$t]=$!
done
failed=()
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    echo "$t: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/logs/$t.log" | cut -d' ' -f2) runs, no finding"
  else
    failed+=("$t")
  fi
done
for t in "${failed[@]}"; do
  echo "-- $t found a fault (inputs under build/fuzz/artifacts/$t/):"
  tail -n 40 "build/fuzz/logs/$t.log"
done
[ ${#failed[@]} -eq 0 ]
