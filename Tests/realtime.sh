#!/usr/bin/env bash
# Level1's real-time factor: game seconds played per wall second, one seed after another on one core.
#   Tests/realtime.sh [--core N] [--players P] [--seconds S] [SEED...]
# Seeds 1 to 5 with four players by default, each run to its end or S seconds (900). The build is build/release;
# SKARN_REALTIME_BIN names another skarnhold. Prints each seed's game time, then its wall time and factor (game
# seconds per wall second), then its processor time and factor (the same over user and system time, which other
# work on the core does not inflate), then the whole run's.
set -uo pipefail
cd "$(dirname "$0")/.."
core=0
players=4
seconds=900
while [ $# -gt 0 ]; do
  case "$1" in
    --core) core=${2:?--core takes a core number}; shift 2 ;;
    --players) players=${2:?--players takes a number}; shift 2 ;;
    --seconds) seconds=${2:?--seconds takes a number}; shift 2 ;;
    --) shift; break ;;
    -*) echo "realtime: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
for value in "$core" "$players" "$seconds" "$@"; do
  case "$value" in
    ''|*[!0-9]*) echo "realtime: '$value' is not a whole number" >&2; exit 2 ;;
  esac
done
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
bin=${SKARN_REALTIME_BIN:-build/release/skarnhold}
if [ ! -x "$bin" ]; then
  echo "realtime: no $bin; build the release preset first" >&2
  exit 2
fi
command -v taskset >/dev/null || { echo "realtime: taskset is missing (util-linux)" >&2; exit 2; }

total_game=0
total_wall=0
total_cpu=0
TIMEFORMAT='%R %U %S'
for seed in "${seeds[@]}"; do
  out=$(mktemp)
  # bash's time: wall, user and system seconds of the run.
  times=$( { time taskset -c "$core" "$bin" play --map Level1 --seed "$seed" --players "$players" \
    --seconds "$seconds" > "$out"; } 2>&1 )
  summary=$(tail -n 1 "$out")
  rm -f "$out"
  # "summary: the waves are done after 131.45 s (...)", "summary: time up after 900.00 s (...)"
  game=$(printf '%s\n' "$summary" | sed -n 's/^summary: .* after \([0-9.]*\) s.*/\1/p')
  if [ -z "$game" ]; then
    echo "realtime: seed $seed gave no summary" >&2
    exit 1
  fi
  read -r wall user sys <<< "$times"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  awk -v s="$seed" -v g="$game" -v w="$wall" -v c="$cpu" \
    'BEGIN { printf "seed %-3s %8.2f game s %7.2f wall s %7.1fx %7.2f cpu s %7.1fx\n", s, g, w, g / w, c, g / c }'
  total_game=$(awk -v a="$total_game" -v b="$game" 'BEGIN { print a + b }')
  total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
  total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
done
awk -v g="$total_game" -v w="$total_wall" -v c="$total_cpu" \
  'BEGIN { printf "all      %8.2f game s %7.2f wall s %7.1fx %7.2f cpu s %7.1fx\n", g, w, g / w, c, g / c }'
