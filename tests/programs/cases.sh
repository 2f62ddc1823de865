#!/usr/bin/env bash
# The end-to-end cases: the built or packaged programs run as a user runs them, natively or
# through an emulator, and what they write compared byte for byte with tests/golden. Each case is
# a function case_NAME; CMake makes a CTest test of every one, and the package checks run them
# all on each distinct program a package holds.
#
# Usage: cases.sh list
#        cases.sh models ARCH
#        cases.sh NAME FOLDER [LAUNCHER...]
# models prints the processor models of the Debian architecture ARCH that the level table below
# names, each with the level it must choose ("MODEL LEVEL" lines).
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

# Prints the launcher's options but its processor model (-cpu MODEL): qemu's library path.
launcher_options() {
  local i
  for ((i = 1; i < ${#launcher[@]}; ++i)); do
    if [[ ${launcher[i]} == -cpu ]]; then
      ((++i))
      continue
    fi
    printf '%s\n' "${launcher[i]}"
  done
}

# Expects permsweep_print_level, run on qemu's processor model $2 of the Debian architecture $1,
# to choose the level $3; with $4 "whole" permsweep run there must print its exact bytes too, with
# "alone" the choice alone is checked. Skipped unless the build's levels are $1's.
expect_level_on() {
  needs "$print_level"
  [[ -n ${LEVELS_ARCH:-} ]] ||
    skip "needs LEVELS_ARCH: a build under qemu-user with NUMEXP_TEST_EMULATED_X86 on"
  [[ $1 == "$LEVELS_ARCH" ]] || skip "a processor of $1, not of $LEVELS_ARCH"
  [[ -n ${LEVELS_QEMU:-} ]] || skip "needs qemu-user for $1, named in LEVELS_QEMU"
  local options
  mapfile -t options < <(launcher_options)
  launcher=("$LEVELS_QEMU" -cpu "$2" "${options[@]}")
  run "$work/level" "$print_level"
  [[ $status == 0 ]] || fail "permsweep_print_level: exit status $status on $2"
  printf '%s\n' "$3" >"$work/expected"
  expect_bytes "$work/level" "$work/expected" "level chosen on $2"
  [[ $4 == whole ]] || return 0
  run "$work/out" "$permsweep"
  [[ $status == 0 ]] || fail "exit status $status on $2"  # qemu warns of features it lacks
  expect_permsweep_output "$work/out" "permsweep on $2"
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

# Every level of the build must be what some row below expects of one of its architecture's
# models, so that a new level cannot go without the model that proves its check.
case_level_every_level_has_a_model() {
  needs "$print_level"
  [[ -n ${LEVELS_ARCH:-} ]] || skip "needs LEVELS_ARCH: a build under qemu-user"
  run "$work/levels" "$print_level" all
  expect_clean_exit
  (($(wc -l <"$work/levels") > 1)) || skip "one level, $(cat "$work/levels"): nothing to choose"
  local level
  while read -r level; do
    grep -qE "^case_level_[a-z0-9_]+\(\) \{ expect_level_on +$LEVELS_ARCH +[^ ]+ +${level//./\\.} " \
      "${BASH_SOURCE[0]}" || fail "no model of $LEVELS_ARCH is expected to choose $level"
  done <"$work/levels"
}

# The level each of qemu's processor models must choose, by architecture: the baseline model
# the baseline, each feature's model its level, and models with a feature the next level checks
# but not all of it. A level's least capable model runs permsweep whole for its exact bytes
# unless another run proves them: the suite's own (the architecture table's model, which has every
# level's feature) or, for the baseline of an architecture under qemu, the static archive's
# program in the package checks (the table's baseline model). The others of a level run the same
# code, so their choice is checked alone.
#                                                arch     model                          level  extent
case_level_amd64_qemu64() { expect_level_on      amd64    qemu64                         sse2   whole; }  # SSE3
case_level_amd64_conroe() { expect_level_on      amd64    Conroe                         sse2   alone; }  # SSSE3, no SSE4.1
case_level_amd64_penryn() { expect_level_on      amd64    Penryn                         sse4.1 whole; }  # SSE4.1, no SSE4.2
case_level_amd64_nehalem() { expect_level_on     amd64    Nehalem                        sse4.1 alone; }  # SSE4.2, no AVX
case_level_amd64_sandybridge() { expect_level_on amd64    SandyBridge                    sse4.1 alone; }  # AVX, no AVX2
case_level_amd64_haswell() { expect_level_on     amd64    Haswell                        avx2   whole; }
case_level_i386_pentium3() { expect_level_on     i386     pentium3                       i686   alone; }  # SSE, no SSE2
case_level_i386_coreduo() { expect_level_on      i386     coreduo                        sse2   whole; }  # SSE3
case_level_i386_nehalem() { expect_level_on      i386     Nehalem                        sse4.1 whole; }
case_level_i386_haswell() { expect_level_on      i386     Haswell                        avx2   alone; }
case_level_arm64_neoverse_n1() { expect_level_on arm64    neoverse-n1                    neon   alone; }  # no SVE
case_level_arm64_max() { expect_level_on         arm64    max                            neon   alone; }  # 64-byte SVE
case_level_arm64_sve128() { expect_level_on      arm64    max,sve128=on                  neon   alone; }  # 16-byte SVE
case_level_arm64_sve256() { expect_level_on      arm64    max,sve256=on                  sve256 alone; }
case_level_armhf_cortex_r5f() { expect_level_on  armhf    cortex-r5f                     target alone; }  # no NEON
case_level_armhf_cortex_a7() { expect_level_on   armhf    cortex-a7                      neon   alone; }
case_level_s390x_no_vector() { expect_level_on   s390x    qemu,vx=off,vxeh=off,vxeh2=off target alone; }
case_level_s390x_no_vxeh() { expect_level_on     s390x    qemu,vxeh=off,vxeh2=off        z13    alone; }  # z13's, not z14's
case_level_mips64el_r2() { expect_level_on       mips64el MIPS64R2-generic               target alone; }  # no MSA
case_level_mips64el_3a4000() { expect_level_on   mips64el Loongson-3A4000                msa    alone; }
case_level_ppc64el_power8() { expect_level_on    ppc64el  power8                         target alone; }
case_level_ppc64el_power9() { expect_level_on    ppc64el  power9                         power9 alone; }

if [[ ${1:-} == list ]]; then
  for name in $(compgen -A function case_); do
    echo "${name#case_}"
  done
  exit 0
fi
if [[ ${1:-} == models ]]; then
  sed -nE "s/^case_level_[a-z0-9_]+\(\) \{ expect_level_on +$2 +([^ ]+) +([^ ]+) .*/\1 \2/p" \
    "${BASH_SOURCE[0]}"
  exit 0
fi
case_name=$1
fail_context=$case_name
folder=$2
shift 2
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
declare -F "case_$case_name" >/dev/null || fail "no such case"
"case_$case_name"
