# shellcheck shell=bash
# What the project's scripts share, for them to source; it sources nothing.
# Takes fail_context, a word that fail puts before its message (by default none).
# Gives fail, as_root and as_scratch_root.
fail_context=${fail_context:-}

# fail MESSAGE... prints FAIL and the message on standard error and exits with status 1.
fail() {
  echo "FAIL${fail_context:+ $fail_context}: $*" >&2
  exit 1
}

# as_root COMMAND... runs COMMAND as root on this machine: itself for root, else through sudo.
as_root() {
  if ((EUID == 0)); then
    "$@"
  else
    sudo "$@"
  fi
}

# as_scratch_root COMMAND... runs a package manager that installs into a scratch root, as root, or
# for another user under fakeroot, which it takes for root (pacman refuses to start otherwise, and
# every file goes to root), and fakechroot, which lets rpm enter the root to run its transaction.
as_scratch_root() {
  if ((EUID == 0)); then
    "$@"
  else
    fakechroot fakeroot -- "$@"
  fi
}
