# shellcheck shell=bash
# The proof of a release site's RPM repositories, one per architecture (dnf's and zypper's
# $basearch; packaging/kinds/rpm.sh publishes them) and of its source repository, with dnf and
# with zypper in scratch roots, for check-site.sh to source.
# shellcheck source=packaging/site/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=tools/dnf-plugins.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/dnf-plugins.sh"  # dnf_plugins

# site_rpm_library_stub FOLDER SITE builds in FOLDER, and prints the path of, a noarch package
# that provides exactly what the site's packages of every architecture require of the system
# (rpm's own features aside), to stand for the system's libraries in a scratch root of any
# architecture.
site_rpm_library_stub() {
  local folder=$1 site=$2 options provides
  mapfile -t options < <(rpm_options "$folder/db")
  provides=$(rpm "${options[@]}" --nosignature -qpR "$site"/rpm/*/*.rpm |
    grep -v '^rpmlib(' | sort -u | sed 's/^/Provides: /')
  printf '%s\n' 'Name: host-libraries' 'Version: 1' 'Release: 1' 'License: MIT' \
    'Summary: the libraries of the host' 'BuildArch: noarch' "$provides" \
    '%description' 'The libraries of the host.' '%files' >"$folder/host-libraries.rpmbuild"
  rpmbuild "${options[@]}" --quiet -bb --define "_topdir $folder" --define "_rpmdir $folder" \
    --define '_build_name_fmt host-libraries.rpm' "$folder/host-libraries.rpmbuild"
  echo "$folder/host-libraries.rpm"
}

# site_rpm_repo_file ROOT SITE KEY writes ROOT.repos/numexp.repo: the site's numexp.repo with its
# address the folder SITE and its key the armored key KEY.
site_rpm_repo_file() {
  mkdir -p "$1.repos"
  sed -e "s|^baseurl=.*/rpm/|baseurl=file://$2/rpm/|" -e "s|^gpgkey=.*|gpgkey=file://$3|" \
    "$2/rpm/numexp.repo" >"$1.repos/numexp.repo"
}

# site_rpm_in ROOT OPTIONS... runs rpm on the scratch root ROOT.
site_rpm_in() {
  local root=$1
  shift
  as_scratch_root rpm --root "$root" "$@"
}

# site_rpm_version ROOT prints the version of numexp installed in ROOT, if any.
site_rpm_version() {
  local version
  if version=$(rpm --root "$1" -q --qf '%{VERSION}-%{RELEASE}\n' numexp); then
    echo "$version"
  fi
}

# site_rpm_unsign SITE takes the signature off the x86-64 repository's metadata of the site copy
# SITE.
site_rpm_unsign() {
  rm "$1/rpm/$(rpm_repository x86_64)/repodata/repomd.xml.asc"
}

# site_rpm_package SITE VERSION [ARCH] prints the path of the package of VERSION for ARCH (x86_64
# unless named) on SITE.
site_rpm_package() {
  local architecture=${3:-x86_64}
  echo "$1/rpm/$(rpm_repository "$architecture")/$(release_version=$2 rpm_file "$architecture")"
}

# site_rpm_downloaded ROOT prints the path of the package of numexp a package manager downloaded
# into the cache of the scratch root ROOT.
site_rpm_downloaded() {
  find "$1/var/cache" -name 'numexp-*.rpm'
}

# site_rpm_architectures MANAGER prints the architectures of the site's RPM repositories where a
# distribution that installs with MANAGER (dnf or zypper) runs.
site_rpm_architectures() {
  local architecture
  while read -r architecture; do
    [[ " $(rpm_managers "$architecture") " != *" $1 "* ]] || echo "$architecture"
  done < <(kind_architectures rpm)
}

# site_dnf_root ROOT SITE KEYS STUB [ARCH] makes the scratch folder ROOT an empty system for dnf
# on the RPM architecture ARCH (x86_64 unless named; dnf's arch, which --forcearch sets): its own
# configuration in ROOT.conf (dnf keeps its cache, logs and state under the install root, where
# the socket of gpg's agent for the repository's key has a short enough path), the site's
# repository (checked with the armored key KEYS.asc) as its one repository, and the library stub
# STUB installed.
site_dnf_root() {
  local root=$1
  mkdir -p "$root"
  site_rpm_repo_file "$root" "$2" "$3.asc"
  printf '%s\n' '[main]' "arch=${5:-x86_64}" 'gpgcheck=1' 'repo_gpgcheck=1' \
    "reposdir=$root.repos" 'install_weak_deps=0' 'plugins=0' >"$root.conf"
  site_rpm_in "$root" --initdb
  site_rpm_in "$root" --nosignature -i "$4"
}

# site_dnf_in ROOT COMMAND... runs dnf COMMAND... on ROOT with ROOT.conf, which must be there.
site_dnf_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  as_scratch_root dnf -y -q --config "$root.conf" --installroot "$root" --releasever 1 \
    --setopt=reposdir="$root.repos" "$@"
}

# site_dnf_install ROOT installs numexp from the site's repository.
site_dnf_install() {
  site_dnf_in "$1" install numexp
}

# site_dnf_upgrade ROOT reads the site's repository again and upgrades what it installed.
site_dnf_upgrade() {
  site_dnf_in "$1" --refresh upgrade
}

# site_dnf_download ROOT reads the site's repository, downloads numexp with what it requires
# resolved, and prints the path of the package dnf took.
site_dnf_download() {
  site_dnf_in "$1" install --downloadonly --destdir "$1/var/cache/downloads" numexp >&2 &&
    site_rpm_downloaded "$1"
}

site_dnf_architectures() { site_rpm_architectures dnf; }

# site_dnf_source ROOT FOLDER downloads the source package of numexp into FOLDER from the site's
# source repository, which numexp.repo leaves disabled and dnf download --source enables: dnf's
# download command, the one plugin loaded, from the plugins tools/setup.sh unpacked, with none of
# the host's plugin settings, and no byte code written beside them (a file on the host).
site_dnf_source() {
  local modules=$dnf_plugins/usr/lib/python3/dist-packages
  PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$modules site_dnf_in "$1" --setopt=plugins=1 \
    --setopt="pluginpath=$modules/dnf-plugins" --setopt="pluginconfpath=$1/etc/dnf/plugins" \
    --disableplugin='*' --enableplugin=download download --source --destdir "$2" numexp
}

# site_dnf_source_files SITE VERSION prints the path of the .src.rpm of VERSION on SITE.
site_dnf_source_files() {
  echo "$1/rpm/$(rpm_repository src)/$(release_version=$2 rpm_file src)"
}

# site_dnf_remove ROOT removes numexp.
site_dnf_remove() {
  site_dnf_in "$1" remove numexp
}

site_dnf_version() { site_rpm_version "$@"; }
site_dnf_unsign() { site_rpm_unsign "$@"; }
site_dnf_package() { site_rpm_package "$@"; }

# site_zypper_root ROOT SITE KEYS STUB [ARCH] makes the scratch folder ROOT an empty system for
# zypper on the RPM architecture ARCH (x86_64 unless named), which its settings ROOT.conf (its
# zypp.conf) name: the site's repository in ROOT's own repository folder, the armored key
# KEYS.asc in ROOT's rpm database, where zypper looks for the keys it trusts, and the library
# stub STUB installed.
site_zypper_root() {
  local root=$1
  mkdir -p "$root/etc/zypp/repos.d"
  site_rpm_repo_file "$root" "$2" "$3.asc"
  cp "$root.repos/numexp.repo" "$root/etc/zypp/repos.d"
  site_rpm_in "$root" --initdb
  site_rpm_in "$root" --import "$3.asc"
  site_rpm_in "$root" --nosignature -i "$4"
  printf '%s\n' '[main]' "arch = ${5:-x86_64}" >"$root.conf"
}

# site_zypper_in ROOT COMMAND... runs zypper COMMAND... on ROOT with the settings ROOT.conf, its
# lock, log and temporary files in ROOT too.
site_zypper_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  mkdir -p "$root/var/tmp"
  ZYPP_CONF=$root.conf ZYPP_LOCKFILE_ROOT=$root ZYPP_LOGFILE=$root/var/log/zypper.log \
    ZYPPTMPDIR=$root/var/tmp as_scratch_root zypper --root "$root" \
    --non-interactive --quiet "$@"
}

# site_zypper_install ROOT reads the site's repository and installs numexp from it.
site_zypper_install() {
  site_zypper_in "$1" refresh && site_zypper_in "$1" install numexp
}

# site_zypper_upgrade ROOT reads the site's repository again and upgrades what it installed.
site_zypper_upgrade() {
  site_zypper_in "$1" refresh && site_zypper_in "$1" update
}

# site_zypper_download ROOT reads the site's repository, downloads numexp with what it requires
# resolved, and prints the path of the package zypper took.
site_zypper_download() {
  site_zypper_in "$1" refresh >&2 && site_zypper_in "$1" install --download-only numexp >&2 &&
    site_rpm_downloaded "$1"
}

site_zypper_architectures() { site_rpm_architectures zypper; }

# site_zypper_remove ROOT removes numexp.
site_zypper_remove() {
  site_zypper_in "$1" remove numexp
}

site_zypper_version() { site_rpm_version "$@"; }
site_zypper_unsign() { site_rpm_unsign "$@"; }
site_zypper_package() { site_rpm_package "$@"; }

# site_dnf_refusal REFUSAL prints what dnf says when it refuses a repository whose metadata is
# unsigned or signed by a key it does not trust, or which holds a package changed after
# publishing.
site_dnf_refusal() {
  case $1 in
    unsigned) echo 'GPG signature is not available' ;;
    key) echo 'GPG signature verification error' ;;
    changed) echo 'has incorrect checksum' ;;
  esac
}

# site_zypper_refusal REFUSAL prints what zypper says when it refuses the same.
site_zypper_refusal() {
  case $1 in
    unsigned) echo 'is unsigned' ;;
    key) echo 'is signed with an unknown key' ;;
    changed) echo 'seems to be corrupted during transfer' ;;
  esac
}
