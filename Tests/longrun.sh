#!/usr/bin/env bash
# The long run, outside CI: 100 rounds of the whole game in the release build, in a process of its own (the
# benchmark BM_LongRun, which drives the play command's rounds and reads the figures at every return to the main
# menu, after a full collection). Fails unless resident memory at round 100 is within 10% of round 10's and the live
# objects and the name table's entries are the same at every return. Prints the figures.
#   Tests/longrun.sh    (SKARN_BENCH_BIN names another SkarnholdBenchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${SKARN_BENCH_BIN:-build/release/Benchmarks/SkarnholdBenchmarks}
if [ ! -x "$bin" ]; then
  echo "longrun: no $bin; build the release preset first" >&2
  exit 2
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bin" --benchmark_filter='^BM_LongRun/' --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
if len(runs) != 1 or runs[0].get("error_occurred"):
    sys.exit("longrun: the run did not play its rounds: " + (runs[0].get("error_message", "") if runs else "no run"))
r = runs[0]
print(f"longrun: {r['rounds']:.0f} rounds in {r['real_time']:.1f} s; resident {r['rss_round10_MiB']:.2f} MiB at round 10, "
      f"{r['rss_last_MiB']:.2f} MiB at the last ({r['rss_growth_pct']:+.2f}%); live objects {r['objects_least']:.0f}"
      f"-{r['objects_most']:.0f}, names {r['names_least']:.0f}-{r['names_most']:.0f} at every return to the main menu")
bad = []
if r["rss_growth_pct"] > 10.0:
    bad.append("resident memory grew more than 10% from round 10")
if r["objects_least"] != r["objects_most"]:
    bad.append("the live objects differ between returns to the main menu")
if r["names_least"] != r["names_most"]:
    bad.append("the name table grew between returns to the main menu")
for b in bad:
    print("longrun: FAILED: " + b, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
