# shellcheck shell=bash
# The APT repository of a release site, for scripts to source after common.sh: its publishing,
# and its proof in a scratch root.

apt_suite=stable
apt_component=main
# A host package's stanza in a scratch root's dpkg status: installed, with no files.
# shellcheck disable=SC2016 # dpkg-query's fields
apt_status_stanza='Package: ${Package}\nStatus: install ok installed\nVersion: ${Version}
Architecture: ${Architecture}\nMulti-Arch: ${Multi-Arch}\nMaintainer: ${Maintainer}
Description: ${binary:Summary}\n\n'

# publish_apt DIR FOLDER adds the .deb packages of FOLDER to the pool of the repository DIR and
# indexes the whole pool again for every Debian architecture, with no state kept between
# releases: every version in the pool stays listed, so apt still finds the older ones.
publish_apt() {
  local dir=$1 folder=$2 dists=$1/dists/$apt_suite architecture architectures index release
  mkdir -p "$dir/pool/$apt_component/n/numexp"
  find "$folder" -maxdepth 1 -name '*.deb' -exec cp -t "$dir/pool/$apt_component/n/numexp" {} +
  mapfile -t architectures < <(site_architectures deb)
  for architecture in "${architectures[@]}"; do
    index=$dists/$apt_component/binary-$architecture
    mkdir -p "$index"
    (cd "$dir" && apt-ftparchive --arch "$architecture" packages "pool/$apt_component") \
      >"$index/Packages"
    gzip -9n <"$index/Packages" >"$index/Packages.gz"
  done
  rm -f "$dists/Release" "$dists/InRelease" "$dists/Release.gpg"
  release=$(mktemp)  # outside the folder it lists
  apt-ftparchive -o APT::FTPArchive::Release::Origin=numexp \
    -o APT::FTPArchive::Release::Label=numexp \
    -o APT::FTPArchive::Release::Suite="$apt_suite" \
    -o APT::FTPArchive::Release::Codename="$apt_suite" \
    -o APT::FTPArchive::Release::Components="$apt_component" \
    -o APT::FTPArchive::Release::Architectures="${architectures[*]}" \
    release "$dists" >"$release"
  mv "$release" "$dists/Release"
  chmod 644 "$dists/Release"
  site_sign --clearsign --output "$dists/InRelease" "$dists/Release"
  site_sign --armor --detach-sign --output "$dists/Release.gpg" "$dists/Release"
}

# apt_root ROOT SITE KEYS makes the scratch folder ROOT an empty system for apt-get: its own
# configuration in ROOT.conf, which names nothing of the host's, the site's repository signed by
# KEYS.gpg as its one source, and a dpkg status holding the host's stanzas of the libraries the
# site's packages depend on.
apt_root() {
  local root=$1 site=$2 keyring=$3.gpg libraries
  mkdir -p "$root/etc/apt/apt.conf.d" "$root/etc/apt/preferences.d" "$root/var/log/apt" \
    "$root/var/lib/apt/lists/partial" "$root/var/cache/apt/archives/partial" \
    "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  printf 'deb [signed-by=%s] file:%s %s %s\n' "$keyring" "$site/apt" "$apt_suite" \
    "$apt_component" >"$root/etc/apt/sources.list"
  cat >"$root.conf" <<END
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Bin::dpkg "/usr/bin/dpkg";
Dir::Bin::Methods "/usr/lib/apt/methods";
APT::Architecture "amd64";
APT::Architectures { "amd64"; };
APT::Sandbox::User "root";
Acquire::Languages "none";
DPkg::Options { "--root=$root"; "--log=$root/var/log/dpkg.log"; };
END
  mapfile -t libraries < <(sed -n 's/^Depends: //p' \
    "$site/apt/dists/$apt_suite/$apt_component/binary-amd64/Packages" |
    tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1:amd64/' | sort -u)
  dpkg-query -W -f="$apt_status_stanza" "${libraries[@]}" >"$root/var/lib/dpkg/status"
}

# apt_in ROOT COMMAND... runs apt-get COMMAND... on ROOT with ROOT.conf, which must be there:
# without it apt-get would read the host's configuration and install on the host.
apt_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  APT_CONFIG=$root.conf as_root apt-get -q -y "$@"
}

# apt_install ROOT reads the site's repository and installs numexp from it.
apt_install() {
  apt_in "$1" update && apt_in "$1" install numexp
}

# apt_upgrade ROOT reads the site's repository again and upgrades what it installed.
apt_upgrade() {
  apt_in "$1" update && apt_in "$1" upgrade
}

# apt_remove ROOT removes numexp.
apt_remove() {
  apt_in "$1" purge numexp
}

# apt_version ROOT prints the version of numexp installed in ROOT, if any.
apt_version() {
  dpkg-query --admindir="$1/var/lib/dpkg" -W -f='${db:Status-Status} ${Version}\n' numexp \
    2>/dev/null | sed -n 's/^installed //p'
}

# apt_unsign SITE takes the signatures off the APT repository of the site copy SITE.
apt_unsign() {
  rm "$1/apt/dists/$apt_suite/InRelease" "$1/apt/dists/$apt_suite/Release.gpg"
}

# apt_package SITE VERSION prints the path of the amd64 package of VERSION on SITE.
apt_package() {
  echo "$1/apt/pool/$apt_component/n/numexp/numexp_$2-1_amd64.deb"
}

# apt_refusal REFUSAL prints what apt-get says when it refuses a repository that is unsigned, is
# signed by a key it does not trust, or holds a package changed after publishing.
apt_refusal() {
  case $1 in
    unsigned) echo 'is not signed' ;;
    key) echo 'NO_PUBKEY' ;;
    changed) echo 'Hash Sum mismatch' ;;
  esac
}
