#!/usr/bin/env bash
# One fuzz target as CI runs it: every input of its corpus, then a fixed
# number of runs from a fixed seed. The work folder starts empty each time,
# so the outcome depends on the code and the committed corpus alone.
#   replay.sh <target binary> <corpus folder> <work folder> <runs>
set -eu
binary=$1 corpus=$2 work=$3 runs=$4
rm -rf "$work"
mkdir -p "$work/new" "$work/artifacts"
exec "$binary" -seed=1 -runs="$runs" -timeout=60 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/new" "$corpus"
