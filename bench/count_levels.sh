#!/usr/bin/env bash
# count_levels.sh [--check] COUNTERS LEVEL_SWEEP EMULATOR...: the instructions that the first
# arrangements of the sweep execute at each level of LEVEL_SWEEP's build that runs under the
# qemu-user EMULATOR (with its options: a processor model with every level's feature), each beside
# the level it replaces (the next row) and the baseline (the last). COUNTERS is the folder of the
# qemu plugin count_instructions.c built for each version N of qemu's plugin interface
# (count_instructions-apiN.so); the emulator's own version picks one. With --check, proves the
# counter on short stretches instead. An emulator built without plugins (a static qemu-user) is
# named in one line, and the script exits 77 with --check (CTest's skip), 0 without.
set -euo pipefail
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
counters=$1
level_sweep=$2
shift 2
emulator=("$@")
stretch=100000000  # arrangements, a twentieth of a whole run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../tests/programs/harness.sh"
source "$(dirname "$0")/counter.sh"

counter=$(qemu_counter "$counters" "${emulator[0]}")
if [[ -z $counter ]]; then
  echo "SKIP: ${emulator[0]} loads no plugins (built without them), so no instructions are counted"
  $check && exit 77
  exit 0
fi
# One instruction per block is -singlestep up to QEMU 8.0, -one-insn-per-tb from 8.1 on.
one_per_block=-singlestep
[[ $("${emulator[0]}" -h) != *$'\n-one-insn-per-tb '* ]] || one_per_block=-one-insn-per-tb

# Prints the instructions LEVEL_SWEEP executes at level $1 over the first $2 arrangements, under
# the emulator with the further qemu options $3...; fails unless every one of them passes.
count_stretch() {
  local level=$1 arrangements=$2
  shift 2
  launcher=("${emulator[0]}" "$@" -plugin "$counter,out=$work/count" "${emulator[@]:1}")
  rm -f "$work/count"
  run "$work/out" "$level_sweep" "$level" "$arrangements"
  expect_clean_exit
  echo "$arrangements" >"$work/expected"
  expect_bytes "$work/out" "$work/expected" "level $level: not all of $arrangements arrangements passed"
  [[ -s $work/count ]] || fail "the counter wrote no count for level $level"
  cat "$work/count"
}

# Fails unless awk's condition $1 holds for a = $2 and b = $3; $4 says what it means.
expect_ratio() {
  awk -v a="$2" -v b="$3" "BEGIN {exit !($1)}" || fail "$4: $2 and $3"
}

# Fails unless the counts of short stretches are exact from run to run, grow in proportion to the
# stretch, and match those of one instruction per translated block, which a count of blocks or
# of translations in place of executed instructions would not. On x86 qemu leaves a few blocks
# before their last instruction, which a count of whole blocks includes: one in a thousand.
check_counter() {
  local level=${levels[-1]} n=$((720 * 1000)) none once again twice single
  none=$(count_stretch "$level" 0)
  once=$(count_stretch "$level" "$n")
  again=$(count_stretch "$level" "$n")
  twice=$(count_stretch "$level" $((2 * n)))
  single=$(count_stretch "$level" "$n" "$one_per_block")
  echo "level $level: $none instructions for no arrangement, $once and $again for $n," \
    "$twice for $((2 * n)), $single for $n with one instruction per block"
  ((once == again)) || fail "two counts of one stretch differ: $once and $again"
  expect_ratio "a > 0 && b > a" "$none" "$once" "no arrangement and a stretch"
  expect_ratio "b / a > 1.99 && b / a < 2.01" $((once - none)) $((twice - none)) \
    "a stretch and one twice as long"
  expect_ratio "b / a > 0.995 && b / a < 1.005" "$once" "$single" \
    "by blocks and one instruction per block"
}

# Prints a table of each level's instructions over the stretch, and their ratios.
print_counts() {
  local level counts=() i next base
  for level in "${levels[@]}"; do
    counts+=("$(count_stretch "$level" "$stretch")")
  done
  echo "instructions for the first $stretch arrangements, ${emulator[*]}"
  printf '%-8s %14s %9s %12s\n' level instructions "to next" "to baseline"
  base=${counts[-1]}
  for ((i = 0; i < ${#levels[@]}; ++i)); do
    next=${counts[i + 1]:-}
    awk -v l="${levels[i]}" -v c="${counts[i]}" -v n="$next" -v b="$base" 'BEGIN {
      printf "%-8s %14d %9s %12.3f\n", l, c, n == "" ? "-" : sprintf("%.3f", c / n), c / b }'
  done
}

launcher=("${emulator[@]}")
run "$work/levels" "$level_sweep"
expect_clean_exit
mapfile -t levels <"$work/levels"
((${#levels[@]} > 0)) || fail "no level runs under ${launcher[*]}"
if $check; then
  check_counter
else
  print_counts
fi
