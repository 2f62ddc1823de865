#!/usr/bin/env bash
# The end-to-end cases: the built or packaged programs run as a user runs them, natively or
# through an emulator, and what they write compared byte for byte with tests/golden. Each case is
# a function case_NAME, or level_models_of_LEVEL for a level of the build (the level table's models
# of it); CMake makes a CTest test of every one, and the package checks run the functions on each
# distinct program a package holds.
#
# Usage: cases.sh list
#        cases.sh NAME FOLDER [LAUNCHER...]
# FOLDER holds permsweep and unifdraw (permsweep.exe and unifdraw.exe for Windows programs, whose
# lines end in CR LF). A build's folder also holds unifdraw_print_sample, which prints the sample
# of the clock reading it is given, and permsweep_print_level, which prints the level permsweep
# chooses (with "all", every level of the build). A case that needs what is not here exits with
# status 77, skipped, saying why. The environment may name PRINT_SAMPLE (a native
# unifdraw_print_sample, for a folder without one), TIME_T_BITS (the width of the folder's clock
# readings, 32 or 64), STRACE, LEVELS_QEMU (the qemu-user emulator of the build's processors)
# with LEVELS_ARCH (the Debian architecture whose levels the build has), and OBJDUMP (the
# Windows target's).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=tools/levels.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/levels.sh"

# Ends the case as skipped, saying why.
skip() {
  echo "skipped: $*"
  exit 77
}

# Skips the case unless the file $1 exists.
needs() {
  [[ -e $1 ]] || skip "needs $(basename "$1")"
}

# Expects the file $1 to hold permsweep's exact output; $2 says what ran.
expect_permsweep_output() {
  golden permsweep.txt "$work/expected"
  expect_bytes "$1" "$work/expected" "$2"
}

# Expects unifdraw's output in file $1 to be sixteen lines of numbers in [0, 1] in six-digit
# general notation with three-digit exponents.
expect_sixteen_numbers() {
  local lines
  lines=$(grep -cE "^(0|1|0\.[0-9]*[1-9]|[0-9](\.[0-9]*[1-9])?e-0[0-9][0-9])$eol\$" "$1" || true)
  [[ $lines == 16 && $(wc -l <"$1") == 16 ]] || fail "not sixteen numbers: $(head -c 300 "$1")"
}

# Writes into the file $1 the sample of the clock reading $2 with the platform's line ends: from
# PRINT_SAMPLE, a native program, where that is set, else from the folder's helper.
sample_of() {
  if [[ -z ${PRINT_SAMPLE:-} ]]; then
    run "$1" "$print_sample" "$2"
    expect_clean_exit
    return
  fi
  local launcher=()
  run "$work/native" "$PRINT_SAMPLE" "$2"
  expect_clean_exit
  with_platform_line_ends "$work/native" "$1"
}

# Runs unifdraw with the arguments given and expects the sample of one of the seconds the run
# spanned.
expect_sample_of_run_seconds() {
  [[ -n ${PRINT_SAMPLE:-} ]] || needs "$print_sample"
  local start end second
  start=$(date +%s)
  run "$work/sample" "$unifdraw" "$@"
  end=$(date +%s)
  expect_clean_exit
  for ((second = start; second <= end; ++second)); do
    sample_of "$work/expected" "$second"
    if cmp -s "$work/sample" "$work/expected"; then
      return
    fi
  done
  od -c "$work/sample" | head -n 20 >&2
  fail "not the sample of any second from $start to $end"
}

# Expects the program $1 (its path) to end with status 1 and one line on standard error when its
# standard output is a full device, and when it is closed.
expect_failed_writes_reported() {
  local name row
  name=$(basename "$1" "$exe")
  for row in "/dev/full:No space left on device" "closed:Bad file descriptor"; do
    run "${row%%:*}" "$1"
    [[ $status == 1 ]] || fail "$name: exit status $status with standard output ${row%%:*}"
    printf '%s\n' "$name: cannot write standard output: ${row#*:}$eol" >"$work/expected"
    expect_bytes "$work/err" "$work/expected" "$name with standard output ${row%%:*}"
  done
}

# Prints the options of the launcher $@ (an emulator and its options) but its processor model
# (-cpu MODEL): qemu's library path.
launcher_options() {
  shift
  while (($# > 0)); do
    if [[ $1 == -cpu ]]; then
      shift 2
      continue
    fi
    printf '%s\n' "$1"
    shift
  done
}

# Prints the processor model of the launcher $@ (-cpu MODEL), - for none.
launcher_model() {
  local model=-
  while (($# > 0)); do
    [[ $1 != -cpu ]] || model=${2:--}
    shift
  done
  printf '%s\n' "$model"
}

# Skips the case unless the build's levels, under qemu-user, are those of the Debian architecture
# $1 and more than one; writes them into the file $2, one a line and widest first.
needs_levels_of() {
  needs "$print_level"
  [[ -n ${LEVELS_ARCH:-} ]] ||
    skip "needs LEVELS_ARCH: a build under qemu-user with NUMEXP_TEST_EMULATED_X86 on"
  [[ $1 == "$LEVELS_ARCH" ]] || skip "a processor of $1, not of $LEVELS_ARCH"
  [[ -n ${LEVELS_QEMU:-} ]] || skip "needs qemu-user for $1, named in LEVELS_QEMU"
  run "$2" "$print_level" all
  expect_clean_exit
  (($(wc -l <"$2") > 1)) || skip "one level, $(cat "$2"): nothing to choose"
}

# Prints the level after $2 in the file of the build's levels $1 (nothing after the last); fails
# unless $2 is one of them.
level_after() {
  grep -qxF -- "$2" "$1" || fail "$2 is no level of this build: $(tr '\n' ' ' <"$1")"
  grep -xF -A 1 -- "$2" "$1" | sed -n 2p
}

# Expects permsweep_print_level, run on qemu's processor model $1, to choose the level $2; with $3
# "whole" permsweep run there must print its exact bytes too, with "alone" the choice alone is
# checked.
expect_level_on() {
  local options launcher=("$LEVELS_QEMU" -cpu "$1")
  mapfile -t options < <(launcher_options "${case_launcher[@]}")
  launcher+=("${options[@]}")
  run "$work/level" "$print_level"
  [[ $status == 0 ]] || fail "permsweep_print_level: exit status $status on $1"
  printf '%s\n' "$2" >"$work/expected"
  expect_bytes "$work/level" "$work/expected" "level chosen on $1"
  [[ $3 == whole ]] || return 0
  run "$work/out" "$permsweep"
  [[ $status == 0 ]] || fail "exit status $status on $1"  # qemu warns of features it lacks
  expect_permsweep_output "$work/out" "permsweep on $1"
}

# Expects the level table's models of the build's level $1 to choose it (the model with its
# feature) and the build's next level (the model without). The first runs permsweep whole where
# the level's row says so and no other run proves its bytes: the suite's own, on the launcher's
# model, and for the baseline of a cross build the package checks', whose static archive's
# programs run whole on the table's baseline model.
expect_level_models() {
  needs_levels_of "${LEVELS_ARCH:-}" "$work/levels"
  local with without next extent=alone
  with=$(level_column "$LEVELS_ARCH" "$1" with) || fail "no row $1 of $LEVELS_ARCH in the level table"
  without=$(level_column "$LEVELS_ARCH" "$1" without)
  next=$(level_after "$work/levels" "$1")
  if [[ $(level_column "$LEVELS_ARCH" "$1" whole) == yes &&
    $with != "$(launcher_model "${case_launcher[@]}")" &&
    (${#case_launcher[@]} == 0 || -n $next) ]]; then
    extent=whole
  fi
  expect_level_on "$with" "$1" "$extent"
  [[ $without != - && -n $next ]] || return 0
  expect_level_on "$without" "$next" alone
}

# Expects qemu's model $2 of the Debian architecture $1, which has the feature of the build's level
# $3, to choose it.
expect_level_having() {
  needs_levels_of "$1" "$work/levels"
  level_after "$work/levels" "$3" >/dev/null
  expect_level_on "$2" "$3" alone
}

# Expects qemu's model $2 of the Debian architecture $1, which has part of the feature of the
# build's level $3 but not all of it, to choose the build's level after $3.
expect_level_short_of() {
  needs_levels_of "$1" "$work/levels"
  local next
  next=$(level_after "$work/levels" "$3")
  expect_level_on "$2" "$next" alone
}

# One whole run proves both: the exact bytes, and that arguments and closed input change nothing.
case_permsweep_prints_its_exact_bytes_ignoring_arguments_and_closed_input() {
  stdin=closed run "$work/out" "$permsweep" --help -n 3 "" "$long_argument"
  expect_clean_exit
  expect_permsweep_output "$work/out" "permsweep with arguments and closed input"
}

case_unifdraw_real_clock_prints_the_sample_of_its_second() {
  expect_sample_of_run_seconds
}

case_unifdraw_ignores_arguments_and_closed_input() {
  stdin=closed expect_sample_of_run_seconds --seed 1 "" "$long_argument"
}

# Every row of unifdraw_cases.txt through the helper, a set value also with a long tail (Windows
# keeps values of up to 32767 characters). A reading beyond a 32-bit time_t is none of such a
# clock's, so there the helper must refuse it.
case_unifdraw_pinned_clock_prints_the_expected_samples() {
  [[ -z ${PRINT_SAMPLE:-} ]] || skip "checks the folder's own helper, not PRINT_SAMPLE's"
  needs "$print_sample"
  [[ ${TIME_T_BITS:-} == 32 || ${TIME_T_BITS:-} == 64 ]] ||
    skip "needs TIME_T_BITS, the width of the clock readings (32 or 64)"
  local tail reading setting file value length=100000
  [[ -z $exe ]] || length=30000
  tail=$(printf "%${length}s" "" | tr ' ' z)
  while read -r reading setting file; do
    [[ -n $reading && $reading != \#* ]] || continue
    if ((TIME_T_BITS == 32 && (reading < -(1 << 31) || reading >= 1 << 31))); then
      run "$work/out" "$print_sample" "$reading"
      [[ $status == 2 && ! -s $work/out ]] || fail "reading $reading taken as a 32-bit time_t"
      echo "reading $reading: beyond a 32-bit time_t, refused"
      continue
    fi
    golden "$file" "$work/expected"
    if [[ $setting == - ]]; then
      run "$work/out" "$print_sample" "$reading"
      expect_clean_exit
      expect_bytes "$work/out" "$work/expected" "reading $reading, setting unset"
      continue
    fi
    [[ $setting == "''" ]] && setting=""
    for value in "$setting" "$setting$tail"; do
      PRINTF_EXPONENT_DIGITS=$value run "$work/out" "$print_sample" "$reading"
      expect_clean_exit
      expect_bytes "$work/out" "$work/expected" \
        "reading $reading, setting '${value:0:8}' of length ${#value}"
    done
  done <"$golden_dir/unifdraw_cases.txt"
}

# Two whole runs, slow under qemu-user (the launcher of Linux programs) and proving there no more
# than natively, so they run natively and under wine only.
case_permsweep_reports_a_full_device_and_a_closed_output() {
  [[ -n $exe || ${#launcher[@]} == 0 ]] || skip "two whole runs, natively and under wine only"
  expect_failed_writes_reported "$permsweep"
}

case_unifdraw_reports_a_full_device_and_a_closed_output() {
  expect_failed_writes_reported "$unifdraw"
}

# A fault could make permsweep write "lose" two billion times: the harness keeps no more than its
# bound of anything, and fails the case.
case_harness_stops_output_past_its_bound() {
  local launcher=()
  if (run "$work/out" yes 2>"$work/verdict"); then
    fail "an endless writer passed"
  fi
  grep -q "wrote more than $output_limit bytes" "$work/verdict" || fail "$(cat "$work/verdict")"
  (($(stat -c %s "$work/out") == output_limit + 1)) || fail "kept $(stat -c %s "$work/out") bytes"
}

# Sixteen short lines fit in one buffer, so a program that does not flush per line writes them
# with a single call when its output is a pipe.
case_unifdraw_writes_its_sample_with_one_call() {
  [[ -z $exe ]] || skip "wine's write calls are not the program's"
  [[ -n ${STRACE:-} ]] || skip "needs strace, named in STRACE"
  local writes emulator=("${launcher[@]}")
  launcher=()  # strace starts the emulator, if any, which makes the program's calls as its own
  # The leak checker of a sanitized build refuses to run under a tracer.
  ASAN_OPTIONS=detect_leaks=0 run "$work/out" "$STRACE" -f -e trace=write,writev -o "$work/trace" \
    "${emulator[@]}" "$unifdraw"
  expect_clean_exit
  expect_sixteen_numbers "$work/out"
  writes=$(grep -cE '(^|\s)writev?\(1,' "$work/trace" || true)
  [[ $writes == 1 ]] || fail "$writes write calls to standard output: $(head -c 600 "$work/trace")"
}

case_windows_programs_need_only_dlls_every_windows_has() {
  [[ -n $exe ]] || skip "not Windows programs"
  local program dlls
  for program in "$permsweep" "$unifdraw"; do
    dlls=$("${OBJDUMP:-x86_64-w64-mingw32-objdump}" -p "$program" | sed -n 's/^\s*DLL Name: //p' |
      sort | tr '\n' ' ')
    [[ $dlls == "KERNEL32.dll msvcrt.dll " ]] || fail "$(basename "$program") imports $dlls"
  done
}

# Every level of the build must have a qemu model in the level table that chooses it and, but the
# last, one that chooses the next level, so that a new level cannot go without the models that
# prove its check.
case_level_every_level_has_a_model() {
  needs_levels_of "${LEVELS_ARCH:-}" "$work/levels"
  local level
  while read -r level; do
    [[ $(level_column "$LEVELS_ARCH" "$level" with) != - ]] ||
      fail "no model of $LEVELS_ARCH in the level table has $level's feature"
    [[ -z $(level_after "$work/levels" "$level") ||
      $(level_column "$LEVELS_ARCH" "$level" without) != - ]] ||
      fail "no model of $LEVELS_ARCH in the level table lacks $level's feature"
  done <"$work/levels"
}

# Models with a feature the next level checks but not all of it, which the check could mistake;
# the models of the level table are the cases level_models_of_LEVEL (expect_level_models).
#                                                  arch   model                   level
case_level_amd64_nehalem() { expect_level_short_of amd64  Nehalem                 avx2; }    # SSE4.2, no AVX
case_level_arm64_max() { expect_level_short_of     arm64  max                     sve256; }  # 64-byte SVE
case_level_arm64_sve128() { expect_level_short_of  arm64  max,sve128=on           sve256; }  # 16-byte SVE
case_level_s390x_no_vxeh() { expect_level_having   s390x  qemu,vxeh=off,vxeh2=off z13; }     # z13's, not z14's
# Longer vectors than the level's 16 bytes, which every V has.
case_level_riscv64_vlen256() { expect_level_having riscv64 rv64,v=true,vext_spec=v1.0,vlen=256 rvv; }
case_level_riscv64_vlen512() { expect_level_having riscv64 rv64,v=true,vext_spec=v1.0,vlen=512 rvv; }

if [[ ${1:-} == list ]]; then
  for name in $(compgen -A function case_); do
    echo "${name#case_}"
  done
  exit 0
fi
case_name=$1
fail_context=$case_name
folder=$2
shift 2
case_launcher=("$@")
launcher=("$@")
exe="" eol=""
if [[ -e $folder/permsweep.exe ]]; then
  exe=.exe eol=$'\r'
fi
permsweep=$folder/permsweep$exe
unifdraw=$folder/unifdraw$exe
print_sample=$folder/unifdraw_print_sample$exe
print_level=$folder/permsweep_print_level$exe
long_argument=$(printf 'x%.0s' {1..10000})
export WINEDEBUG=-all  # wine's own diagnostics would mix with the programs' standard error
unset PRINTF_EXPONENT_DIGITS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $case_name == level_models_of_* ]]; then
  expect_level_models "${case_name#level_models_of_}"
else
  declare -F "case_$case_name" >/dev/null || fail "no such case"
  "case_$case_name"
fi
