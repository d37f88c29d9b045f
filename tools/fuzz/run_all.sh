#!/usr/bin/env bash
# Runs every fuzz target at once for as long as asked, each from its
# committed corpus plus what earlier runs found (kept in the build folder),
# and reports per target the executions, the inputs found and the failures.
#
#   tools/fuzz/run_all.sh [minutes] [sanitizer build folder]
#
# The targets come from `make sanitize-build` (build-asan by default). To
# keep to a few cores of a shared machine, confine the whole run:
#   taskset -c 0-3 tools/fuzz/run_all.sh 30
# A failing input is kept in <build>/fuzz/campaign/<target>/artifacts; the
# target then starts again, until the time is up.
set -eu
cd "$(dirname "$0")/../.."
minutes=${1:-30}
build=${2:-build-asan}
campaign=$build/fuzz/campaign
targets=$(cd fuzz/corpus && ls)

for t in $targets; do
  [ -x "$build/bin/fuzz_$t" ] || { echo "missing $build/bin/fuzz_$t: run make sanitize-build" >&2; exit 2; }
done

# The sanitizer settings of the build (suppressions of the leaks that Qt,
# fontconfig and JACK keep by design).
supp=$PWD/tools/sanitizers
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp

end=$(( $(date +%s) + minutes * 60 ))
run_target() {
  local t=$1 dir=$campaign/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  : > "$dir/log"
  while :; do
    local left=$(( end - $(date +%s) ))
    [ "$left" -gt 5 ] || break
    "$build/bin/fuzz_$t" -max_total_time="$left" -timeout=60 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
      "$dir/corpus" "fuzz/corpus/$t" >> "$dir/log" 2>&1 || true
  done
}

echo "Fuzzing $(echo $targets | wc -w) targets for $minutes minutes..."
for t in $targets; do run_target "$t" & done
wait

printf '%-14s %12s %9s %8s %9s\n' target executions exec/s corpus findings
status=0
for t in $targets; do
  dir=$campaign/$t
  execs=$(awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}' "$dir/log")
  rate=$(( execs / (minutes * 60) ))
  corpus=$(ls "$dir/corpus" | wc -l)
  findings=$(ls "$dir/artifacts" | wc -l)
  [ "$findings" -eq 0 ] || status=1
  printf '%-14s %12d %9d %8d %9d\n' "$t" "$execs" "$rate" "$corpus" "$findings"
done
if [ "$status" -ne 0 ]; then
  echo "Failing inputs:"
  ls -1 "$campaign"/*/artifacts/*
fi
exit $status
