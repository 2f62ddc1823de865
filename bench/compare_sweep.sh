#!/usr/bin/env bash
# Times whole runs of permsweep and of the plain baseline walk, alternately, and prints the
# median wall time of each and their ratio. Usage: compare_sweep.sh PERMSWEEP BASELINE [RUNS]
set -euo pipefail
fast=$1
base=$2
runs=${3:-5}
expected=$'n = 4, facn = 2004310016, a = 15\n2004310016'

# Prints the wall time of one run in seconds; fails if the output is not the expected one.
time_run() {
  local start end out
  start=$(date +%s.%N)
  out=$("$1" | head -c 4096)  # a faulty program could write gigabytes of "lose"
  end=$(date +%s.%N)
  [[ "$out" == "$expected" ]] || { echo "unexpected output from $1" >&2; return 1; }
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
