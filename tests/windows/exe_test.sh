#!/usr/bin/env bash
# End-to-end checks of the Windows programs, run from this machine through an emulator (wine).
# Usage: exe_test.sh CASE PERMSWEEP_EXE UNIFDRAW_EXE UNIFDRAW_PINNED_EXE EMULATOR...
# with the target's objdump in OBJDUMP.
set -euo pipefail
case_name=$1
permsweep=$2
unifdraw=$3
pinned=$4
shift 4
emulator=("$@")
export WINEDEBUG=-all  # wine's own diagnostics would mix with the programs' standard error
unset PRINTF_EXPONENT_DIGITS FIXED_TIME

# The programs write a few hundred bytes; a fault could make one write gigabytes, which are
# not kept.
limit=65536

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a program with standard output into the file $1 (at most limit bytes of it), or closed
# when $1 is "closed", standard input closed when $stdin is "closed" (else /dev/null), and
# standard error into $work/err, and leaves its exit status in $status.
run() {
  local out=$1
  shift
  status=0
  (
    exec 2>"$work/err"
    if [[ ${stdin:-} == closed ]]; then exec <&-; else exec </dev/null; fi
    if [[ $out == closed ]]; then
      exec >&- "${emulator[@]}" "$@"
    elif [[ $out == /dev/* ]]; then
      exec >"$out" "${emulator[@]}" "$@"
    fi
    "${emulator[@]}" "$@" | head -c $((limit + 1)) >"$out"
    exit "${PIPESTATUS[0]}"
  ) || status=$?
  if [[ -f $out ]] && (($(stat -c %s "$out") > limit)); then
    fail "$(basename "$1") wrote more than $limit bytes to standard output; stopped it there"
  fi
}

fail() {
  echo "$case_name: $*" >&2
  exit 1
}

# Expects the file $1 to hold exactly the bytes $2.
expect_bytes() {
  if ! cmp -s "$1" <(printf '%s' "$2"); then
    echo "expected:" >&2
    printf '%s' "$2" | od -c | head -n 20 >&2
    echo "got:" >&2
    od -c "$1" | head -n 20 >&2
    fail "${3:-output differs}"
  fi
}

expect_clean_exit() {
  [[ $status == 0 ]] || fail "exit status $status"
  expect_bytes "$work/err" "" "standard error is not empty"
}

# Expects runs with standard output on a full device, and closed, to fail with status 1 and one
# line on standard error.
expect_failed_writes_reported() {
  local program=$1
  shift
  for row in "/dev/full:No space left on device" "closed:Bad file descriptor"; do
    run "${row%%:*}" "$@"
    [[ $status == 1 ]] || fail "exit status $status with standard output ${row%%:*}"
    expect_bytes "$work/err" "$program: cannot write standard output: ${row#*:}"$'\r\n'
  done
}

seed_5489_sample=""
for line in 0.135477 0.835009 0.968868 0.221034 0.308167 0.547221 0.188382 0.992881 0.996461 \
  0.967695 0.725839 0.98111 0.109862 0.798106 0.297029 0.00478348; do
  seed_5489_sample+=$line$'\r\n'
done

long_argument=$(printf 'x%.0s' {1..10000})

# Runs unifdraw.exe with the given arguments and expects the pinned twin's sample for one of the
# seconds the run spanned.
expect_sample_of_run_seconds() {
  local start end
  start=$(date +%s)
  run "$work/out" "$unifdraw" "$@"
  end=$(date +%s)
  expect_clean_exit
  for ((second = start; second <= end; ++second)); do
    FIXED_TIME=$second run "$work/expected" "$pinned"
    if cmp -s "$work/out" "$work/expected"; then
      return
    fi
  done
  od -c "$work/out" | head -n 20 >&2
  fail "not the sample of any second from $start to $end"
}

case $case_name in
  programs_need_only_dlls_every_windows_has)
    for program in "$permsweep" "$unifdraw"; do
      dlls=$("$OBJDUMP" -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
      [[ $dlls == "KERNEL32.dll msvcrt.dll " ]] || fail "$(basename "$program") imports $dlls"
    done
    ;;
  permsweep_prints_header_and_count_with_crlf)
    run "$work/out" "$permsweep"
    expect_clean_exit
    expect_bytes "$work/out" $'n = 4, facn = 2004310016, a = 15\r\n2004310016'
    ;;
  permsweep_ignores_arguments_and_closed_input)
    stdin=closed run "$work/out" "$permsweep" --help -n 3 "" "$long_argument"
    expect_clean_exit
    expect_bytes "$work/out" $'n = 4, facn = 2004310016, a = 15\r\n2004310016'
    ;;
  permsweep_failed_write)
    expect_failed_writes_reported permsweep "$permsweep"
    ;;
  unifdraw_pinned_clock_prints_the_seeds_sample)
    FIXED_TIME=5489 run "$work/out" "$pinned"
    expect_clean_exit
    expect_bytes "$work/out" "$seed_5489_sample"
    ;;
  unifdraw_seed_is_the_low_32_bits_of_the_reading)
    FIXED_TIME=4294972785 run "$work/out" "$pinned"  # 2^32 + 5489
    expect_bytes "$work/out" "$seed_5489_sample" "2^32 + 5489 is not seed 5489"
    FIXED_TIME=-1 run "$work/out" "$pinned"
    FIXED_TIME=4294967295 run "$work/expected" "$pinned"
    cmp -s "$work/out" "$work/expected" || fail "an unavailable clock is not seed 4294967295"
    ;;
  unifdraw_exponent_width_follows_the_environment)
    # The fifth draw of seed 1716 is below 0.0001, so it is written in scientific notation.
    long_setting=1$(printf 'z%.0s' {1..30000})
    for row in "unset:2.6806e-005" "2:2.6806e-05" ":2.6806e-005" "3:2.6806e-005" \
      "$long_setting:2.6806e-05"; do
      setting=${row%:*}
      if [[ $setting == unset ]]; then
        FIXED_TIME=1716 run "$work/out" "$pinned"
      else
        FIXED_TIME=1716 PRINTF_EXPONENT_DIGITS=$setting run "$work/out" "$pinned"
      fi
      expect_clean_exit
      fifth=$(sed -n 5p "$work/out")
      [[ $fifth == "${row##*:}"$'\r' ]] || fail "setting '${setting:0:8}': fifth line '$fifth'"
    done
    ;;
  unifdraw_real_clock_prints_the_sample_of_its_second)
    expect_sample_of_run_seconds
    [[ $(grep -c $'\r$' "$work/out") == 16 ]] || fail "not sixteen lines ended by CR LF"
    ;;
  unifdraw_ignores_arguments_and_closed_input)
    stdin=closed expect_sample_of_run_seconds --seed 1 "" "$long_argument"
    ;;
  unifdraw_failed_write)
    expect_failed_writes_reported unifdraw "$unifdraw"
    ;;
  *)
    fail "no such case"
    ;;
esac
