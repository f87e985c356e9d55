#!/usr/bin/env bash
# Plays Level1 for each seed given, and the whole game for each seed of --game, twice each, under the sanitizer build,
# and fails on any sanitizer finding, a crash, a run that does not reach its summary, a whole game that does not come
# back to the main menu after its rounds, or two runs of one seed telling different stories.
#   Tests/soak.sh [--seconds S] [--players P] [--jobs J] [--game SEED,...] [--rounds R] [SEED...]
# Level1 plays S seconds (120 by default) or to its end. The whole game plays R rounds (1 by default) from the main
# menu through the lobby into Level1 and back, with the time a run of rounds has by default.
# At most J runs go at once (the machine's core count by default: each sanitizer run takes a core and much memory).
# Every seed is reported, each with its summary or what went wrong, and the script fails at the end when any seed
# failed. The build is build/asan (cmake --preset asan && cmake --build --preset asan); SKARN_SOAK_BIN names another
# skarnhold. Accounts and sanitizer output stay under build/soak/.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=120
players=4
jobs=$(nproc)
game=
rounds=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=${2:?--seconds takes a number}; shift 2 ;;
    --players) players=${2:?--players takes a number}; shift 2 ;;
    --jobs) jobs=${2:?--jobs takes a number}; shift 2 ;;
    --game) game=${2:?--game takes seeds, a comma between each}; shift 2 ;;
    --rounds) rounds=${2:?--rounds takes a number}; shift 2 ;;
    --) shift; break ;;
    -*) echo "soak: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ] && [ -z "$game" ]; then
  echo "usage: Tests/soak.sh [--seconds S] [--players P] [--jobs J] [--game SEED,...] [--rounds R] [SEED...]" >&2
  exit 2
fi
IFS=, read -r -a game_given <<<"$game"
for seed in "$@" "${game_given[@]}"; do
  case "$seed" in
    ''|*[!0-9]*) echo "soak: a seed is a whole number, not '$seed'" >&2; exit 2 ;;
  esac
done
case "$rounds" in
  ''|*[!0-9]*) echo "soak: --rounds takes a whole number of at least 1" >&2; exit 2 ;;
esac
case "$jobs" in
  ''|*[!0-9]*) jobs=0 ;;
  *) jobs=$((10#$jobs)) ;;
esac
if [ "$jobs" -lt 1 ]; then
  echo "soak: --jobs takes a whole number of at least 1" >&2
  exit 2
fi
# A seed named twice is played once: its runs would write the same files. Each run goes by its kind and seed:
# "seed4" plays Level1, "game4" the whole game.
runs=()
add_run() {
  case " ${runs[*]} " in
    *" $1 "*) ;;
    *) runs+=("$1") ;;
  esac
}
for seed in "$@"; do
  add_run "seed$((10#$seed))"
done
for seed in "${game_given[@]}"; do
  add_run "game$((10#$seed))"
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
  local name=$1 run=$2
  local seed=${name#seed}
  local what=(--map Level1 --seconds "$seconds")
  if [ "${name#game}" != "$name" ]; then
    seed=${name#game}
    what=(--rounds "$rounds")
  fi
  "$bin" play "${what[@]}" --players "$players" --seed "$seed" >"$out/$name.$run.txt" 2>"$out/$name.$run.err"
  echo $? >"$out/$name.$run.rc"
}
running=0
for name in "${runs[@]}"; do
  for run in 1 2; do
    rm -f "$out/$name.$run.rc"
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
    play "$name" "$run" &
    running=$((running + 1))
  done
done
wait

# Every seed's outcome on stdout, what went wrong after it on stderr; any failed seed fails the soak at the end.
failed=()
for name in "${runs[@]}"; do
  problems=()
  details=()
  label="seed ${name#seed}"
  [ "${name#game}" = "$name" ] || label="whole game, seed ${name#game}"
  for run in 1 2; do
    rc=$(cat "$out/$name.$run.rc" 2>/dev/null || echo "none")
    if [ "$rc" != 0 ]; then
      problems+=("run $run exited with status $rc")
      details+=("$out/$name.$run.err")
    elif grep -qE 'Sanitizer|runtime error' "$out/$name.$run.err"; then
      problems+=("run $run had a sanitizer finding")
      details+=("$out/$name.$run.err")
    elif ! tail -n 1 "$out/$name.$run.txt" | grep -q '^summary: '; then
      problems+=("run $run ended without its summary")
    elif [ "${name#game}" != "$name" ] && ! tail -n 1 "$out/$name.$run.txt" | grep -q "^summary: $rounds rounds\? played in "; then
      problems+=("run $run did not play its rounds back to the main menu")
    fi
  done
  if [ ${#problems[@]} -eq 0 ]; then
    if cmp -s "$out/$name.1.txt" "$out/$name.2.txt"; then
      echo "$label: $(tail -n 1 "$out/$name.1.txt" | cut -c1-300)"
      continue
    fi
    problems+=("its two runs told different stories")
  fi
  failed+=("$name")
  joined=$(printf '%s; ' "${problems[@]}")
  echo "$label: FAILED: ${joined%; }"
  for file in "${details[@]}"; do
    echo "-- $file:" >&2
    tail -n 40 "$file" >&2
  done
  if [[ "${problems[*]}" == *"different stories"* ]]; then
    diff "$out/$name.1.txt" "$out/$name.2.txt" | head -n 20 >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "soak: ${#failed[@]} of ${#runs[@]} seeds failed: ${failed[*]}" >&2
  exit 1
fi
echo "soak: all ${#runs[@]} seeds passed"
