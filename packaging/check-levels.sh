#!/usr/bin/env bash
# Fails unless the permsweep of a package (or of a build) keeps the project's optimization and
# every level of its architecture, counted under qemu-user against the static archive's
# permsweep: on each qemu model of cmake/levels.txt for the architecture (each row's with, which
# chooses the row's level, and its without, which chooses the next; else qemu's default), the
# instructions per turn of the hottest translated block over the first instructions of the sweep
# must be within 1.1 of the archive's, where the archive's must tell each level apart from the
# others. The counts are exact from run to run; a lost -O2 changes them many times over, a level
# built without its option or chosen wrongly by 1.4 or more.
# Usage: check-levels.sh COUNTERS ARCH PROGRAMS ARCHIVE [EMULATOR...]
# COUNTERS  the folder of the counter's builds (a build's bench/counters)
# ARCH      the Debian architecture of the programs
# PROGRAMS  the folder holding the permsweep checked (a package's installed programs, a bin/)
# ARCHIVE   the static archive's permsweep, or the archive (.tar.gz) holding it in bin/
# EMULATOR  the qemu-user emulator of the architecture with its options but a model (-L ROOT), by
#           default this machine's, qemu-$(uname -m)
# An emulator that loads no plugins (a static qemu-user) counts nothing: the check says so in one
# line and passes.
set -euo pipefail
counters=$1 arch=$2 programs=$3 archive=$4
shift 4
emulator=("$@")
((${#emulator[@]})) || emulator=("qemu-$(uname -m)")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tools/common.sh"  # fail
source "$source_dir/bench/counter.sh"
source "$source_dir/tools/levels.sh"
bound=1.1
stop=50000000  # a fortieth of a run at the widest level: tens of thousands of turns at each

counter=$(qemu_counter "$counters" "${emulator[0]}")
if [[ -z $counter ]]; then
  echo "skipped: ${emulator[0]} loads no plugins: the levels of $programs/permsweep go uncounted"
  exit 0
fi
[[ -f $counter ]] || fail "no $counter: cmake --workflow --preset test builds it"
options=("${emulator[@]:1}")
if [[ $archive == *.tar.gz ]]; then
  tar -xzf "$archive" -C "$work" --wildcards '*/bin/permsweep'
  archive=$(echo "$work"/*/bin/permsweep)
fi
[[ -x $archive ]] || fail "no static archive's permsweep in $archive"
[[ -x $programs/permsweep ]] || fail "no permsweep in $programs"

# Prints the instructions per turn of the program $1's hottest block on the model $2 (-: qemu's
# default), which must run until the counter stops it.
per_turn() {
  local model=() stretch turns
  [[ $2 == - ]] || model=(-cpu "$2")
  "${emulator[0]}" "${model[@]}" "${options[@]}" -plugin "$counter,out=$work/count,stop=$stop" \
    "$1" </dev/null >/dev/null 2>"$work/err" ||
    fail "$1 on $2: exit status $?: $(tail -n 3 "$work/err")"
  read -r stretch turns <"$work/count" || fail "$1 on $2: the counter wrote no count"
  ((turns > 0)) || fail "$1 on $2: no block ran twice"
  awk -v s="$stretch" -v t="$turns" 'BEGIN { printf "%.2f\n", s / t }'
}

# Whether the counts $1 and $2 are within the bound of each other.
alike() {
  awk -v a="$1" -v b="$2" -v bound="$bound" 'BEGIN { exit !(a / b <= bound && b / a <= bound) }'
}

models=() levels=() theirs=() ours=()
mapfile -t names < <(level_names "$arch")
for ((r = 0; r < ${#names[@]}; ++r)); do
  with=$(level_column "$arch" "${names[r]}" with)
  without=$(level_column "$arch" "${names[r]}" without)
  # A model may be one row's with and the row above's without: it runs once.
  [[ $with == - || " ${models[*]} " == *" $with "* ]] || models+=("$with") levels+=("${names[r]}")
  [[ $without == - || -z ${names[r + 1]:-} || " ${models[*]} " == *" $without "* ]] ||
    models+=("$without") levels+=("${names[r + 1]}")
done
((${#models[@]})) || models=(-) levels=("the only level")
echo "permsweep of $programs against $archive, instructions per turn of the hottest block" \
  "over the first $stop under ${emulator[0]}:"
for ((m = 0; m < ${#models[@]}; ++m)); do
  theirs+=("$(per_turn "$archive" "${models[m]}")")
  ours+=("$(per_turn "$programs/permsweep" "${models[m]}")")
  awk -v m="${models[m]}" -v l="${levels[m]}" -v o="${ours[m]}" -v t="${theirs[m]}" \
    'BEGIN { printf "  %-16s %-14s %10.2f against %10.2f, %.3f\n", m, "(" l ")", o, t, o / t }'
done
for ((m = 0; m < ${#models[@]}; ++m)); do
  for ((n = m + 1; n < ${#models[@]}; ++n)); do
    [[ ${levels[m]} == "${levels[n]}" ]] && continue
    ! alike "${theirs[m]}" "${theirs[n]}" || fail "the archive's counts on ${models[m]} and" \
      "${models[n]} (${theirs[m]} and ${theirs[n]}) tell level ${levels[m]} from" \
      "${levels[n]} by less than $bound"
  done
done
for ((m = 0; m < ${#models[@]}; ++m)); do
  alike "${ours[m]}" "${theirs[m]}" ||
    fail "$programs/permsweep on ${models[m]} (level ${levels[m]}): ${ours[m]} instructions" \
      "per turn against the archive's ${theirs[m]}, beyond $bound"
done
echo "$programs/permsweep: the archive's optimization and levels on every model"
