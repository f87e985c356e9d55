#!/usr/bin/env bash
# Plays Level1 for each seed given, twice, under the sanitizer build, and fails on any sanitizer finding, a crash,
# a run that does not reach its summary, or two runs of one seed telling different stories.
#   Tests/soak.sh [--seconds S] [--players P] [--jobs J] SEED...
# At most J runs go at once (the machine's core count by default: each sanitizer run takes a core and much memory).
# Every seed is reported, each with its summary or what went wrong, and the script fails at the end when any seed
# failed. The build is build/asan (cmake --preset asan && cmake --build --preset asan); SKARN_SOAK_BIN names another
# skarnhold. Accounts and sanitizer output stay under build/soak/.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=120
players=4
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=${2:?--seconds takes a number}; shift 2 ;;
    --players) players=${2:?--players takes a number}; shift 2 ;;
    --jobs) jobs=${2:?--jobs takes a number}; shift 2 ;;
    --) shift; break ;;
    -*) echo "soak: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: Tests/soak.sh [--seconds S] [--players P] [--jobs J] SEED..." >&2
  exit 2
fi
for seed in "$@"; do
  case "$seed" in
    ''|*[!0-9]*) echo "soak: a seed is a whole number, not '$seed'" >&2; exit 2 ;;
  esac
done
case "$jobs" in
  ''|*[!0-9]*) jobs=0 ;;
  *) jobs=$((10#$jobs)) ;;
esac
if [ "$jobs" -lt 1 ]; then
  echo "soak: --jobs takes a whole number of at least 1" >&2
  exit 2
fi
# A seed named twice is played once: its runs would write the same files.
seeds=()
for seed in "$@"; do
  seed=$((10#$seed))
  case " ${seeds[*]} " in
    *" $seed "*) ;;
    *) seeds+=("$seed") ;;
  esac
done
bin=${SKARN_SOAK_BIN:-build/asan/skarnhold}
if [ ! -x "$bin" ]; then
  echo "soak: no $bin; build the asan preset first" >&2
  exit 2
fi
out=build/soak
mkdir -p "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# One run: status, account and sanitizer output in files of its own. A stale status from an earlier soak must not
# stand in for a run that never finished.
play() {
  local seed=$1 run=$2
  "$bin" play --map Level1 --players "$players" --seed "$seed" --seconds "$seconds" \
    >"$out/seed$seed.$run.txt" 2>"$out/seed$seed.$run.err"
  echo $? >"$out/seed$seed.$run.rc"
}
running=0
for seed in "${seeds[@]}"; do
  for run in 1 2; do
    rm -f "$out/seed$seed.$run.rc"
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
    play "$seed" "$run" &
    running=$((running + 1))
  done
done
wait

# Every seed's outcome on stdout, what went wrong after it on stderr; any failed seed fails the soak at the end.
failed_seeds=()
for seed in "${seeds[@]}"; do
  problems=()
  details=()
  for run in 1 2; do
    rc=$(cat "$out/seed$seed.$run.rc" 2>/dev/null || echo "none")
    if [ "$rc" != 0 ]; then
      problems+=("run $run exited with status $rc")
      details+=("$out/seed$seed.$run.err")
    elif grep -qE 'Sanitizer|runtime error' "$out/seed$seed.$run.err"; then
      problems+=("run $run had a sanitizer finding")
      details+=("$out/seed$seed.$run.err")
    elif ! tail -n 1 "$out/seed$seed.$run.txt" | grep -q '^summary: '; then
      problems+=("run $run ended without its summary")
    fi
  done
  if [ ${#problems[@]} -eq 0 ]; then
    if cmp -s "$out/seed$seed.1.txt" "$out/seed$seed.2.txt"; then
      echo "seed $seed: $(tail -n 1 "$out/seed$seed.1.txt")"
      continue
    fi
    problems+=("its two runs told different stories")
  fi
  failed_seeds+=("$seed")
  joined=$(printf '%s; ' "${problems[@]}")
  echo "seed $seed: FAILED: ${joined%; }"
  for file in "${details[@]}"; do
    echo "-- $file:" >&2
    tail -n 40 "$file" >&2
  done
  if [[ "${problems[*]}" == *"different stories"* ]]; then
    diff "$out/seed$seed.1.txt" "$out/seed$seed.2.txt" | head -n 20 >&2
  fi
done
if [ ${#failed_seeds[@]} -gt 0 ]; then
  echo "soak: ${#failed_seeds[@]} of ${#seeds[@]} seeds failed: ${failed_seeds[*]}" >&2
  exit 1
fi
echo "soak: all ${#seeds[@]} seeds passed"
