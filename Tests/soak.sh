#!/usr/bin/env bash
# Plays Level1 for each seed given, twice, under the sanitizer build, and fails on any sanitizer finding, a crash,
# a run that does not reach its summary, or two runs of one seed telling different stories.
#   Tests/soak.sh [--seconds S] [--players P] SEED...
# The build is build/asan (cmake --preset asan && cmake --build --preset asan); SKARN_SOAK_BIN names another
# skarnhold. Accounts and sanitizer output stay under build/soak/.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=120
players=4
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=${2:?--seconds takes a number}; shift 2 ;;
    --players) players=${2:?--players takes a number}; shift 2 ;;
    --) shift; break ;;
    -*) echo "soak: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: Tests/soak.sh [--seconds S] [--players P] SEED..." >&2
  exit 2
fi
for seed in "$@"; do
  case "$seed" in
    ''|*[!0-9]*) echo "soak: a seed is a whole number, not '$seed'" >&2; exit 2 ;;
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

# One run: status, account and sanitizer output in files of its own.
play() {
  local seed=$1 run=$2
  "$bin" play --map Level1 --players "$players" --seed "$seed" --seconds "$seconds" \
    >"$out/seed$seed.$run.txt" 2>"$out/seed$seed.$run.err"
  echo $? >"$out/seed$seed.$run.rc"
}
pids=()
for seed in "$@"; do
  for run in 1 2; do
    play "$seed" "$run" &
    pids+=($!)
  done
done
for pid in "${pids[@]}"; do wait "$pid"; done

failed=0
for seed in "$@"; do
  for run in 1 2; do
    rc=$(cat "$out/seed$seed.$run.rc")
    if [ "$rc" != 0 ]; then
      echo "soak: seed $seed run $run exited with status $rc" >&2
      tail -n 40 "$out/seed$seed.$run.err" >&2
      failed=1
    elif grep -qE 'Sanitizer|runtime error' "$out/seed$seed.$run.err"; then
      echo "soak: seed $seed run $run: sanitizer finding" >&2
      tail -n 40 "$out/seed$seed.$run.err" >&2
      failed=1
    elif ! tail -n 1 "$out/seed$seed.$run.txt" | grep -q '^summary: '; then
      echo "soak: seed $seed run $run ended without its summary" >&2
      failed=1
    fi
  done
  if [ "$failed" = 0 ] && ! cmp -s "$out/seed$seed.1.txt" "$out/seed$seed.2.txt"; then
    echo "soak: seed $seed told two different stories:" >&2
    diff "$out/seed$seed.1.txt" "$out/seed$seed.2.txt" | head -n 20 >&2
    failed=1
  fi
  [ "$failed" = 0 ] && echo "seed $seed: $(tail -n 1 "$out/seed$seed.1.txt")"
done
exit "$failed"
