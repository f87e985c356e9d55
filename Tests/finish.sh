#!/usr/bin/env bash
# Plays Level1 in the release build for a range of seeds with each party size, several runs at once, and fails
# when any run ends with the time up, crashes, or ends without its summary line. A level must always end: by its
# waves being done (won) or by every player being down for good (lost).
# With --map '' it plays the whole game instead: each run one round from the main menu through the lobby into Level1,
# to its victory or defeat and back to the main menu; the game times are then those of the whole round.
#
# Usage: Tests/finish.sh [--map Level1|''] [--seeds A-B] [--players 1,2,3,4] [--jobs N] [--seconds S]
# SKARN_FINISH_BIN names the executable (build/release/skarnhold by default).
set -euo pipefail
cd "$(dirname "$0")/.."

map=Level1
seeds=1-100
players=1,2,3,4
jobs=$(nproc)
seconds=900
usage() {
  echo "usage: Tests/finish.sh [--map Level1|''] [--seeds A-B] [--players 1,2,3,4] [--jobs N] [--seconds S]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case "$1" in
    --map) map=$2 ;;
    --seeds) seeds=$2 ;;
    --players) players=$2 ;;
    --jobs) jobs=$2 ;;
    --seconds) seconds=$2 ;;
    *) usage ;;
  esac
  shift 2
done
[[ $seeds =~ ^([0-9]+)(-([0-9]+))?$ ]] || usage
first=${BASH_REMATCH[1]}
last=${BASH_REMATCH[3]:-$first}
[ "$first" -le "$last" ] || usage
[[ $players =~ ^[1-4](,[1-4])*$ ]] || usage
[[ $jobs =~ ^[1-9][0-9]*$ ]] || usage
[[ $seconds =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[[ $map =~ ^[A-Za-z0-9_]*$ ]] || usage
# Never more runs at once than there are cores.
cores=$(nproc)
[ "$jobs" -le "$cores" ] || jobs=$cores

bin=${SKARN_FINISH_BIN:-build/release/skarnhold}
[ -x "$bin" ] || {
  echo "finish: no executable at $bin (build the release preset, or set SKARN_FINISH_BIN)" >&2
  exit 2
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: its account goes to a file, its exit code beside it.
play() {
  local seed=$1 party=$2 name="$out/$2-$1"
  local rc=0
  local where=()
  [ -z "$map" ] || where=(--map "$map")
  "$bin" play "${where[@]}" --seed "$seed" --players "$party" --seconds "$seconds" >"$name.txt" 2>"$name.err" || rc=$?
  echo "$rc" >"$name.rc"
}
export -f play
export bin out seconds map

start=$(date +%s)
IFS=, read -r -a parties <<<"$players"
for party in "${parties[@]}"; do
  for ((seed = first; seed <= last; seed++)); do
    echo "$seed $party"
  done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'
elapsed=$(($(date +%s) - start))

failed=()
times=()
for party in "${parties[@]}"; do
  won=0 lost=0 up=0 bad=0
  for ((seed = first; seed <= last; seed++)); do
    name="$out/$party-$seed"
    rc=$(cat "$name.rc" 2>/dev/null || echo "?")
    summary=$(grep -m1 '^summary: ' "$name.txt" 2>/dev/null || true)
    if [ "$rc" != 0 ]; then
      failed+=("seed $seed, $party players: exit $rc $(tail -c 200 "$name.err" | tr '\n' ' ')")
      bad=$((bad + 1))
      continue
    fi
    if [ -z "$summary" ]; then
      failed+=("seed $seed, $party players: no summary")
      bad=$((bad + 1))
      continue
    fi
    case "$summary" in
      "summary: the waves are done after "* | "summary: 1 round played in "*" (1 won, 0 lost); "*) won=$((won + 1)) ;;
      "summary: every player is down after "* | "summary: 1 round played in "*" (0 won, 1 lost); "*)
        lost=$((lost + 1))
        ;;
      "summary: time up after "*)
        up=$((up + 1))
        failed+=("seed $seed, $party players: ${summary#summary: }")
        ;;
      *)
        failed+=("seed $seed, $party players: unknown ending: ${summary#summary: }")
        bad=$((bad + 1))
        continue
        ;;
    esac
    # The game time the run ended at: the number after "after" in a level, the round's from the main menu back.
    times+=("$(sed -E -e 's/^summary: 1 round played in ([0-9.]+) s.*/\1/' -e 's/^summary: [^(]* after ([0-9.]+) s.*/\1/' <<<"$summary")")
  done
  echo "$party players: $won won, $lost lost, $up time up$([ "$bad" -eq 0 ] || echo ", $bad broken")"
done

median=-
if [ ${#times[@]} -gt 0 ]; then
  median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END {
    if (NR % 2) printf "%.2f", t[(NR + 1) / 2]; else printf "%.2f", (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
fi
runs=$(((last - first + 1) * ${#parties[@]}))
echo "${map:-whole game}: median game time ${median} s over $runs runs of seeds $first-$last ($elapsed s with $jobs at once)"
for f in "${failed[@]}"; do
  echo "FAILED $f"
done
[ ${#failed[@]} -eq 0 ]
