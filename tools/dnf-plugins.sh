# shellcheck shell=bash
# dnf's plugins, Debian's dnf-plugins-core, for scripts to source: unpacked (not installed) outside
# the clone, since on Debian 12 the package breaks zypper, which the release site's proof needs
# too (both hold a manual page named needs-restarting). Gives dnf_plugins, the folder they are
# unpacked in, and fetch_dnf_plugins, which tools/setup.sh dev runs; the site's proof loads
# dnf's download command from there.
dnf_plugins=/var/cache/numexp/dnf-plugins-core

# Downloads dnf-plugins-core with the host's apt, of the version its sources hold, and unpacks it
# into $dnf_plugins, which must be writable, unless it is there already.
fetch_dnf_plugins() {
  local scratch
  [[ ! -e $dnf_plugins/usr/lib/python3/dist-packages/dnf-plugins/download.py ]] || return 0
  scratch=$(mktemp -d)
  (cd "$scratch" && apt-get download -q dnf-plugins-core)
  dpkg-deb -x "$scratch"/dnf-plugins-core_*.deb "$dnf_plugins"
  rm -rf "$scratch"
}
