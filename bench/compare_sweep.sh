#!/usr/bin/env bash
# compare_sweep.sh PERMSWEEP LEVEL_SWEEP BASELINE [RUNS]: each one's median whole run, and ratios.
set -euo pipefail
permsweep=$1
level_sweep=$2
baseline=$3
runs=${4:-5}
launcher=() eol=""
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../tests/programs/harness.sh"
golden permsweep.txt "$work/expected"
mapfile -t levels < <("$level_sweep")

# Prints the wall time of one run of the command in seconds; fails on output not the expected one.
time_run() {
  local start end
  start=$(date +%s.%N)
  run "$work/out" "$@"
  end=$(date +%s.%N)
  expect_clean_exit
  expect_bytes "$work/out" "$work/expected" "unexpected output from $*"
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f\n", e - s}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

names=(permsweep "${levels[@]/#/level }" baseline)
commands=("$permsweep" "${levels[@]/#/$level_sweep }" "$baseline")
declare -A times
for ((i = 1; i <= runs; ++i)); do
  line="run $i:"
  for ((c = 0; c < ${#names[@]}; ++c)); do
    read -ra command <<<"${commands[c]}"
    t=$(time_run "${command[@]}")
    times[$c]+="$t "
    line+=" ${names[c]} $t s,"
  done
  echo "${line%,}"
done
echo "permsweep chose level ${levels[0]}"
first=$(median ${times[0]})
for ((c = 0; c < ${#names[@]}; ++c)); do
  m=$(median ${times[$c]})
  awk -v n="${names[c]}" -v m="$m" -v f="$first" 'BEGIN {printf "median %-16s %6.3f s   ratio to permsweep %.3f\n", n ":", m, m / f}'
done
base=$(median ${times[$((${#names[@]} - 1))]})
awk -v f="$first" -v b="$base" 'BEGIN {printf "ratio: %.3f (permsweep to the baseline walk)\n", f / b}'
