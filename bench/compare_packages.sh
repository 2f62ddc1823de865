#!/usr/bin/env bash
# compare_packages.sh FOLDER [ROUNDS]: times this machine's packages of a release folder (by
# default build/package) against its static archive, each package's permsweep against the
# archive's: hyperfine runs them all in turn, ROUNDS times (5 by default), so that the machine's
# load falls on every program alike, and each program's ratio to the archive is the median of its
# rounds' ratios. Every program's output is first checked against the golden file. Judges no number.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "${1:-$source_dir/build/package}" && pwd)
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launcher=() eol=""
source "$source_dir/tests/programs/harness.sh"
machine=$(uname -m) debian=$(dpkg --print-architecture)

# Unpacks the package file $1 into the folder $2.
unpack() {
  mkdir "$2"
  case $1 in
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *.rpm) rpm2cpio "$1" | (cd "$2" && cpio -idm --quiet) ;;
    *.pkg.tar.*) bsdtar -xf "$1" -C "$2" ;;
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
  esac
}

names=() programs=()
for file in "$folder"/numexp-*-linux-"$machine".tar.gz "$folder"/numexp_*_"$debian".deb \
  "$folder"/numexp-*."$machine".rpm "$folder"/numexp-*-"$machine".pkg.tar.*; do
  [[ -e $file ]] || continue
  name=$(basename "$file")
  unpack "$file" "$work/$name"
  program=$(find "$work/$name" -path '*/bin/permsweep' -type f)
  [[ -n $program ]] || fail "$name holds no bin/permsweep"
  names+=("$name") programs+=("$program")
done
[[ ${names[0]:-} == *.tar.gz ]] ||
  fail "no static archive numexp-*-linux-$machine.tar.gz in $folder"
((${#names[@]} > 1)) || fail "no package of this machine ($machine) in $folder"
golden permsweep.txt "$work/expected"
for program in "${programs[@]}"; do
  run "$work/out" "$program"
  expect_clean_exit
  expect_bytes "$work/out" "$work/expected" "$program"
done

for ((round = 1; round <= rounds; ++round)); do
  hyperfine -N -w 1 -r 5 --style none --export-csv "$work/round-$round.csv" "${programs[@]}" \
    >/dev/null
done
echo "$(date -u +%F), $rounds rounds of 5 runs each in turn ($(nproc) processors," \
  "load $(cut -d ' ' -f 1-3 /proc/loadavg)):"
for ((p = 0; p < ${#programs[@]}; ++p)); do
  for ((round = 1; round <= rounds; ++round)); do
    # The median is the fourth column; the archive's is the first row's.
    awk -F, -v row=$((p + 2)) 'NR == 2 { base = $4 } NR == row { print $4, $4 / base }' \
      "$work/round-$round.csv"
  done | sort -k2,2g | awk -v n="${names[p]}" '{ t[NR] = $1; r[NR] = $2 } END {
    m = int((NR + 1) / 2)
    printf "  %-40s %8.1f ms  ratio to the archive %.3f\n", n, 1000 * t[m], r[m] }'
done
