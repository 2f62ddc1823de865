# shellcheck shell=bash
# The proof of a release site's APT repository (packaging/kinds/deb.sh publishes it) in a scratch
# root, for check-site.sh to source.
# shellcheck source=packaging/site/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=packaging/kinds/deb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../kinds/deb.sh"  # apt_suite, apt_component

# A host package's stanza in a scratch root's dpkg status: installed, with no files.
# shellcheck disable=SC2016 # dpkg-query's fields
apt_status_stanza='Package: ${Package}\nStatus: install ok installed\nVersion: ${Version}
Architecture: ${Architecture}\nMulti-Arch: ${Multi-Arch}\nMaintainer: ${Maintainer}
Description: ${binary:Summary}\n\n'

# site_apt_root ROOT SITE KEYS STUB [ARCH] makes the scratch folder ROOT an empty system for
# apt-get of the Debian architecture ARCH (amd64 unless named; STUB, the RPM roots', it takes no
# part in), configured in ROOT.conf by scratch_apt and installing into ROOT, with the site's
# repository signed by KEYS.gpg as its one source of packages and their sources (a .sources file
# of Types deb and deb-src, the README's form), and a
# dpkg status holding the host's stanzas of the libraries the site's packages of ARCH depend on,
# named for ARCH.
site_apt_root() {
  local root=$1 site=$2 keyring=$3.gpg architecture=${5:-amd64} libraries
  scratch_apt "$root" "$architecture"
  printf '%s\n' 'Types: deb deb-src' "URIs: file:$site/apt" "Suites: $apt_suite" \
    "Components: $apt_component" "Signed-By: $keyring" \
    >"$root/etc/apt/sources.list.d/numexp.sources"
  echo "DPkg::Options { \"--root=$root\"; \"--log=$root/var/log/dpkg.log\"; };" >>"$root.conf"
  mapfile -t libraries < <(sed -n 's/^Depends: //p' \
    "$site/apt/dists/$apt_suite/$apt_component/binary-$architecture/Packages" |
    tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1:amd64/' | sort -u)
  dpkg-query -W -f="$apt_status_stanza" "${libraries[@]}" |
    sed "s/^Architecture: amd64\$/Architecture: $architecture/" >"$root/var/lib/dpkg/status"
}

# site_apt_in ROOT COMMAND... runs apt-get COMMAND... on ROOT with ROOT.conf, which must be there:
# without it apt-get would read the host's configuration and install on the host.
site_apt_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  APT_CONFIG=$root.conf as_scratch_root apt-get -q -y "$@"
}

# site_apt_install ROOT reads the site's repository and installs numexp from it.
site_apt_install() {
  site_apt_in "$1" update && site_apt_in "$1" install numexp
}

# site_apt_upgrade ROOT reads the site's repository again and upgrades what it installed.
site_apt_upgrade() {
  site_apt_in "$1" update && site_apt_in "$1" upgrade
}

# site_apt_download ROOT reads the site's repository, resolves numexp with what it depends on,
# and prints the path of the package apt-get would download (from a file: source apt-get copies
# nothing, it takes the package where it is).
site_apt_download() {
  site_apt_in "$1" update >&2 &&
    site_apt_in "$1" -qq --print-uris install numexp | sed -n "s|^'file:\([^']*\)' .*|\1|p"
}

# site_apt_source ROOT FOLDER reads the site's repository and fetches the source package of numexp
# into FOLDER, where apt-get unpacks it (dpkg-source -x).
site_apt_source() {
  site_apt_in "$1" update && (cd "$2" && site_apt_in "$1" source numexp)
}

# site_apt_source_files SITE VERSION prints the paths of the files of the source package of
# VERSION on SITE: its .dsc, .orig.tar.gz and .debian.tar.xz.
site_apt_source_files() {
  local file
  while read -r file; do
    echo "$1/apt/pool/$apt_component/n/numexp/$file"
  done < <(release_version=$2 deb_source_files)
}

# site_apt_architectures prints the Debian architectures the site has an APT repository for.
site_apt_architectures() {
  kind_architectures deb
}

# site_apt_remove ROOT removes numexp.
site_apt_remove() {
  site_apt_in "$1" purge numexp
}

# site_apt_version ROOT prints the version of numexp installed in ROOT, if any.
site_apt_version() {
  dpkg-query --admindir="$1/var/lib/dpkg" -W -f='${db:Status-Status} ${Version}\n' numexp \
    2>/dev/null | sed -n 's/^installed //p'
}

# site_apt_unsign SITE takes the signatures off the APT repository of the site copy SITE.
site_apt_unsign() {
  rm "$1/apt/dists/$apt_suite/InRelease" "$1/apt/dists/$apt_suite/Release.gpg"
}

# site_apt_package SITE VERSION [ARCH] prints the path of the package of VERSION for ARCH (amd64
# unless named) on SITE.
site_apt_package() {
  echo "$1/apt/pool/$apt_component/n/numexp/$(release_version=$2 deb_file "${3:-amd64}")"
}

# site_apt_refusal REFUSAL prints what apt-get says when it refuses a repository that is unsigned,
# is signed by a key it does not trust, or holds a package changed after publishing; for a key,
# a line for each verifier apt may run: gpgv's words, and sqv's (apt 3, Debian 13).
site_apt_refusal() {
  case $1 in
    unsigned) echo 'is not signed' ;;
    key) printf '%s\n' 'NO_PUBKEY' 'Missing key' ;;
    changed) echo 'Hash Sum mismatch' ;;
  esac
}
