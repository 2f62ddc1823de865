# shellcheck shell=bash
# Runs a program from the shell through a launcher, keeping a bounded part of what it writes, and
# compares bytes; sourced by the end-to-end cases (cases.sh) and the whole-run comparison.
#
# The caller sets: work, a scratch folder; launcher, an array of the words that start a program
# (empty to start it directly, or an emulator: wine, qemu-aarch64); eol, what the platform writes
# before each LF ($'\r' on Windows, else empty).

golden_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../golden" && pwd)
# shellcheck source=tools/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/common.sh"  # fail

# A program writes a few hundred bytes; a fault could make one write gigabytes, which are not kept.
output_limit=65536


# Writes the LF-ended lines of file $1 to file $2 with the platform's line ends.
with_platform_line_ends() {
  local text
  text=$(cat "$1" && echo x)
  text=${text%x}
  printf '%s' "${text//$'\n'/$eol$'\n'}" >"$2"
}

# Writes golden file $1 to file $2 with the platform's line ends.
golden() { with_platform_line_ends "$golden_dir/$1" "$2"; }

# Runs "${launcher[@]}" PROGRAM ARGS... with standard output into the file $1 (at most
# output_limit bytes of it), or onto /dev/full, or closed when $1 is "closed"; standard input is
# closed when $stdin is "closed", else /dev/null; standard error goes into $work/err. Leaves the
# exit status in $status.
run() {
  local out=$1
  shift
  status=0
  # shellcheck disable=SC2154 # work and launcher are the caller's (above)
  (
    exec 2>"$work/err"
    if [[ ${stdin:-} == closed ]]; then exec <&-; else exec </dev/null; fi
    if [[ $out == closed ]]; then
      exec >&- "${launcher[@]}" "$@"
    elif [[ $out == /dev/* ]]; then
      exec >"$out" "${launcher[@]}" "$@"
    fi
    "${launcher[@]}" "$@" | head -c $((output_limit + 1)) >"$out"
    exit "${PIPESTATUS[0]}"
  ) || status=$?
  if [[ -f $out ]] && (($(stat -c %s "$out") > output_limit)); then
    fail "$(basename "$1") wrote more than $output_limit bytes to standard output; stopped it there"
  fi
}

# Expects the file $1 to hold exactly the bytes of the file $2; $3 says what differs.
expect_bytes() {
  if ! cmp -s "$1" "$2"; then
    echo "expected:" >&2
    od -c "$2" | head -n 20 >&2
    echo "got:" >&2
    od -c "$1" | head -n 20 >&2
    fail "${3:-output differs}"
  fi
}

# Expects the last run to have ended with status 0 and nothing on standard error.
expect_clean_exit() {
  [[ $status == 0 ]] || fail "exit status $status: $(head -c 300 "$work/err")"
  [[ ! -s $work/err ]] || fail "standard error is not empty: $(head -c 300 "$work/err")"
}
