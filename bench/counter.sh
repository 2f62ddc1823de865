# shellcheck shell=bash
# Which build of the instruction counter (count_instructions.c) a qemu-user loads, for scripts to
# source. Gives qemu_counter COUNTERS EMULATOR; takes fail (tools/common.sh).

# Prints the counter of the folder COUNTERS ($1, count_instructions-apiN.so for each version N of
# qemu's plugin interface) that the emulator $2 loads, or nothing where it loads no plugins (a
# static qemu-user, built without them, lists no -plugin among its options). QEMU 9 took version 1
# of the interface away, and with it the plain inline additions.
qemu_counter() {
  local help version api=1
  help=$("$2" -h)
  [[ $help == *$'\n-plugin '* ]] || return 0
  version=$("$2" --version)
  [[ $version =~ version\ ([0-9]+)\. ]] || fail "no version in what $2 --version says"
  ((BASH_REMATCH[1] < 9)) || api=2
  echo "$1/count_instructions-api$api.so"
}
