#!/usr/bin/env bash
# End-to-end checks of the Windows programs, run from this machine through an emulator (wine).
# Each case is a function case_NAME; tests/windows/CMakeLists.txt makes a test of every one.
# Usage: exe_test.sh NAME PERMSWEEP_EXE UNIFDRAW_EXE UNIFDRAW_PINNED_EXE EMULATOR...
# with the target's objdump in OBJDUMP.
set -euo pipefail
case_name=$1
permsweep=$2
unifdraw=$3
pinned=$4
shift 4
launcher=("$@")
exe=.exe
eol=$'\r'
export WINEDEBUG=-all  # wine's own diagnostics would mix with the programs' standard error
unset PRINTF_EXPONENT_DIGITS FIXED_TIME

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../programs.sh"

long_argument=$(printf 'x%.0s' {1..10000})

# Runs unifdraw.exe with the given arguments and expects the pinned twin's sample for one of the
# seconds the run spanned.
expect_sample_of_run_seconds() {
  local start end second
  start=$(date +%s)
  run "$work/sample" "$unifdraw" "$@"
  end=$(date +%s)
  expect_clean_exit
  for ((second = start; second <= end; ++second)); do
    FIXED_TIME=$second run "$work/expected" "$pinned"
    if cmp -s "$work/sample" "$work/expected"; then
      return
    fi
  done
  od -c "$work/sample" | head -n 20 >&2
  fail "not the sample of any second from $start to $end"
}

case_programs_need_only_dlls_every_windows_has() {
  local program dlls
  for program in "$permsweep" "$unifdraw"; do
    dlls=$("$OBJDUMP" -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
    [[ $dlls == "KERNEL32.dll msvcrt.dll " ]] || fail "$(basename "$program") imports $dlls"
  done
}

case_programs_print_their_output_and_report_failed_writes() {
  check_programs "$(dirname "$permsweep")"
}

case_permsweep_ignores_arguments_and_closed_input() {
  stdin=closed run "$work/out" "$permsweep" --help -n 3 "" "$long_argument"
  expect_clean_exit
  golden permsweep.txt "$work/expected"
  expect_bytes "$work/out" "$work/expected"
}

# Every pinned-clock case, with a set value also followed by a long tail (Windows keeps values
# of up to 32767 characters).
case_unifdraw_pinned_clock_prints_the_expected_samples() {
  local tail reading setting file value
  tail=$(printf 'z%.0s' {1..30000})
  while read -r reading setting file; do
    [[ -n $reading && $reading != \#* ]] || continue
    golden "$file" "$work/expected"
    if [[ $setting == - ]]; then
      FIXED_TIME=$reading run "$work/out" "$pinned"
      expect_clean_exit
      expect_bytes "$work/out" "$work/expected" "reading $reading, setting unset"
      continue
    fi
    [[ $setting == "''" ]] && setting=""
    for value in "$setting" "$setting$tail"; do
      FIXED_TIME=$reading PRINTF_EXPONENT_DIGITS=$value run "$work/out" "$pinned"
      expect_clean_exit
      expect_bytes "$work/out" "$work/expected" \
        "reading $reading, setting '${value:0:8}' of length ${#value}"
    done
  done <"$golden_dir/unifdraw_cases.txt"
}

case_unifdraw_real_clock_prints_the_sample_of_its_second() {
  expect_sample_of_run_seconds
  [[ $(grep -c $'\r$' "$work/sample") == 16 ]] || fail "not sixteen lines ended by CR LF"
}

case_unifdraw_ignores_arguments_and_closed_input() {
  stdin=closed expect_sample_of_run_seconds --seed 1 "" "$long_argument"
}

declare -F "case_$case_name" >/dev/null || fail "no such case"
"case_$case_name"
