# shellcheck shell=bash
# What the project's scripts share, for them to source; it sources nothing.
# Takes fail_context, a word that fail puts before its message (by default none).
# Gives fail, as_root, as_scratch_root and scratch_apt.
[[ -z ${numexp_read_tools_common:-} ]] || return 0  # read once, however many files source it
numexp_read_tools_common=1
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

# scratch_apt ROOT ARCHITECTURE... makes the folder ROOT an empty system for apt-get of the Debian
# architectures named, the first native, and its configuration ROOT.conf, for APT_CONFIG: it names
# nothing of the host's (sources, settings, state), so the host's apt is left as it is. The caller
# adds the sources to ROOT/etc/apt/sources.list.d and any further settings to ROOT.conf.
scratch_apt() {
  local root=$1
  mkdir -p "$root/etc/apt/apt.conf.d" "$root/etc/apt/preferences.d" "$root/etc/apt/sources.list.d" \
    "$root/var/lib/apt/lists/partial" "$root/var/cache/apt/archives/partial" \
    "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log/apt"
  touch "$root/var/lib/dpkg/status"
  cat >"$root.conf" <<END
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Bin::dpkg "/usr/bin/dpkg";
Dir::Bin::Methods "/usr/lib/apt/methods";
APT::Architecture "$2";
APT::Architectures { $(printf '"%s"; ' "${@:2}")};
APT::Sandbox::User "root";
Acquire::Languages "none";
END
}
