#!/usr/bin/env bash
# Times whole runs of permsweep and of the plain baseline walk, alternately, and prints the
# median wall time of each and their ratio. Usage: compare_sweep.sh PERMSWEEP BASELINE [RUNS]
set -euo pipefail
fast=$1
base=$2
runs=${3:-5}
launcher=() exe="" eol=""
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../tests/programs.sh"
golden permsweep.txt "$work/expected"

# Prints the wall time of one run in seconds; fails if the output is not the expected one.
time_run() {
  local start end
  start=$(date +%s.%N)
  run "$work/out" "$1"
  end=$(date +%s.%N)
  expect_clean_exit
  expect_bytes "$work/out" "$work/expected" "unexpected output from $1"
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f\n", e - s}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

fast_times=()
base_times=()
for ((i = 1; i <= runs; ++i)); do
  fast_times+=("$(time_run "$fast")")
  base_times+=("$(time_run "$base")")
  echo "run $i: permsweep ${fast_times[-1]} s, baseline ${base_times[-1]} s"
done
fast_median=$(median "${fast_times[@]}")
base_median=$(median "${base_times[@]}")
echo "median permsweep: $fast_median s"
echo "median baseline:  $base_median s"
awk -v f="$fast_median" -v b="$base_median" 'BEGIN {printf "ratio: %.3f\n", f / b}'
