# shellcheck shell=bash
# The RPM repositories of a release site, one per architecture (dnf's and zypper's $basearch),
# for scripts to source after common.sh: their publishing, and their proof in scratch roots.

# rpm_options prints rpm's options that keep rpm's database and gpg choice off the host's: the
# database in a scratch folder (rpmsign opens none, but rpm's macros name it) and gpg itself,
# where Debian's macros name a gpg2 that does not exist.
rpm_options() {
  printf '%s\n' --define "_dbpath $1" --define "__gpg $(command -v gpg)"
}

# sign_rpm_packages FOLDER signs every .rpm in FOLDER, in place, with the release key.
sign_rpm_packages() {
  local unsigned=() options scratch
  mapfile -t unsigned < <(find "$1" -maxdepth 1 -name '*.rpm')
  ((${#unsigned[@]})) || return 0
  scratch=$(mktemp -d)
  mapfile -t options < <(rpm_options "$scratch")
  rpmsign "${options[@]}" --define "_gpg_name $NUMEXP_SIGNING_KEY" --addsign "${unsigned[@]}" \
    >/dev/null
  rm -rf "$scratch"
}

# publish_rpm DIR FOLDER adds the signed .rpm packages of FOLDER to the repository of their
# architecture under DIR, indexes each again (every version kept) and signs its repomd.xml; then
# writes DIR/numexp.repo, which names the site's address NUMEXP_SITE_URL.
publish_rpm() {
  local dir=$1 folder=$2 architecture repo
  while read -r architecture; do
    repo=$dir/$architecture
    mkdir -p "$repo"
    find "$folder" -maxdepth 1 -name "*.$architecture.rpm" -exec cp -t "$repo" {} +
    createrepo_c --quiet "$repo"
    site_sign --armor --detach-sign --output "$repo/repodata/repomd.xml.asc" \
      "$repo/repodata/repomd.xml"
  done < <(site_architectures rpm)
  # shellcheck disable=SC2016 # $basearch is dnf's and zypper's, not the shell's
  printf '%s\n' '[numexp]' 'name=numexp' "baseurl=$NUMEXP_SITE_URL/rpm/\$basearch" 'enabled=1' \
    'gpgcheck=1' 'repo_gpgcheck=1' "gpgkey=$NUMEXP_SITE_URL/numexp-archive-keyring.asc" \
    >"$dir/numexp.repo"
}

# rpm_library_stub FOLDER SITE builds in FOLDER, and prints the path of, a package that provides
# exactly what the site's x86-64 packages require of the system (rpm's own features aside), to
# stand for the host's libraries in a scratch root.
rpm_library_stub() {
  local folder=$1 site=$2 options provides
  mapfile -t options < <(rpm_options "$folder/db")
  provides=$(rpm "${options[@]}" --nosignature -qpR "$site"/rpm/x86_64/*.rpm |
    grep -v '^rpmlib(' | sort -u | sed 's/^/Provides: /')
  printf '%s\n' 'Name: host-libraries' 'Version: 1' 'Release: 1' 'License: MIT' \
    'Summary: the libraries of the host' 'BuildArch: x86_64' "$provides" \
    '%description' 'The libraries of the host.' '%files' >"$folder/host-libraries.rpmbuild"
  rpmbuild "${options[@]}" --quiet -bb --define "_topdir $folder" --define "_rpmdir $folder" \
    --define '_build_name_fmt host-libraries.rpm' "$folder/host-libraries.rpmbuild"
  echo "$folder/host-libraries.rpm"
}

# rpm_repo_file ROOT SITE KEY writes ROOT.repos/numexp.repo: the site's numexp.repo with its
# address the folder SITE and its key the armored key KEY.
rpm_repo_file() {
  mkdir -p "$1.repos"
  sed -e "s|^baseurl=.*/rpm/|baseurl=file://$2/rpm/|" -e "s|^gpgkey=.*|gpgkey=file://$3|" \
    "$2/rpm/numexp.repo" >"$1.repos/numexp.repo"
}

# rpm_in ROOT OPTIONS... runs rpm on the scratch root ROOT.
rpm_in() {
  local root=$1
  shift
  as_root rpm --root "$root" "$@"
}

# rpm_version ROOT prints the version of numexp installed in ROOT, if any.
rpm_version() {
  local version
  if version=$(rpm --root "$1" -q --qf '%{VERSION}-%{RELEASE}\n' numexp); then
    echo "$version"
  fi
}

# rpm_unsign SITE takes the signature off the x86-64 repository's metadata of the site copy SITE.
rpm_unsign() {
  rm "$1/rpm/x86_64/repodata/repomd.xml.asc"
}

# rpm_package SITE VERSION prints the path of the x86-64 package of VERSION on SITE.
rpm_package() {
  echo "$1/rpm/x86_64/numexp-$2-1.x86_64.rpm"
}

# dnf_root ROOT SITE KEYS STUB makes the scratch folder ROOT an empty system for dnf: its own
# configuration in ROOT.conf (dnf keeps its cache, logs and state under the install root, where
# the socket of gpg's agent for the repository's key has a short enough path), the site's
# repository (checked with the armored key KEYS.asc) as its one repository, and the library stub
# STUB installed.
dnf_root() {
  local root=$1
  mkdir -p "$root"
  rpm_repo_file "$root" "$2" "$3.asc"
  printf '%s\n' '[main]' 'gpgcheck=1' 'repo_gpgcheck=1' "reposdir=$root.repos" \
    'install_weak_deps=0' 'plugins=0' >"$root.conf"
  rpm_in "$root" --initdb
  rpm_in "$root" --nosignature -i "$4"
}

# dnf_in ROOT COMMAND... runs dnf COMMAND... on ROOT with ROOT.conf, which must be there.
dnf_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  as_root dnf -y -q --config "$root.conf" --installroot "$root" --releasever 1 \
    --setopt=reposdir="$root.repos" "$@"
}

# dnf_install ROOT installs numexp from the site's repository.
dnf_install() {
  dnf_in "$1" install numexp
}

# dnf_upgrade ROOT reads the site's repository again and upgrades what it installed.
dnf_upgrade() {
  dnf_in "$1" --refresh upgrade
}

# dnf_remove ROOT removes numexp.
dnf_remove() {
  dnf_in "$1" remove numexp
}

dnf_version() { rpm_version "$@"; }
dnf_unsign() { rpm_unsign "$@"; }
dnf_package() { rpm_package "$@"; }

# zypper_root ROOT SITE KEYS STUB makes the scratch folder ROOT an empty system for zypper: the
# site's repository in ROOT's own repository folder, the armored key KEYS.asc in ROOT's rpm
# database, where zypper looks for the keys it trusts, and the library stub STUB installed.
zypper_root() {
  local root=$1
  mkdir -p "$root/etc/zypp/repos.d"
  rpm_repo_file "$root" "$2" "$3.asc"
  cp "$root.repos/numexp.repo" "$root/etc/zypp/repos.d"
  rpm_in "$root" --initdb
  rpm_in "$root" --import "$3.asc"
  rpm_in "$root" --nosignature -i "$4"
  touch "$root.conf"
}

# zypper_in ROOT COMMAND... runs zypper COMMAND... on ROOT, its lock, log and temporary files in
# ROOT too.
zypper_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  mkdir -p "$root/var/tmp"
  ZYPP_LOCKFILE_ROOT=$root ZYPP_LOGFILE=$root/var/log/zypper.log ZYPPTMPDIR=$root/var/tmp \
    as_root zypper --root "$root" \
    --non-interactive --quiet "$@"
}

# zypper_install ROOT reads the site's repository and installs numexp from it.
zypper_install() {
  zypper_in "$1" refresh && zypper_in "$1" install numexp
}

# zypper_upgrade ROOT reads the site's repository again and upgrades what it installed.
zypper_upgrade() {
  zypper_in "$1" refresh && zypper_in "$1" update
}

# zypper_remove ROOT removes numexp.
zypper_remove() {
  zypper_in "$1" remove numexp
}

zypper_version() { rpm_version "$@"; }
zypper_unsign() { rpm_unsign "$@"; }
zypper_package() { rpm_package "$@"; }

# dnf_refusal REFUSAL prints what dnf says when it refuses a repository whose metadata is
# unsigned or signed by a key it does not trust, or which holds a package changed after
# publishing.
dnf_refusal() {
  case $1 in
    unsigned) echo 'GPG signature is not available' ;;
    key) echo 'GPG signature verification error' ;;
    changed) echo 'has incorrect checksum' ;;
  esac
}

# zypper_refusal REFUSAL prints what zypper says when it refuses the same.
zypper_refusal() {
  case $1 in
    unsigned) echo 'is unsigned' ;;
    key) echo 'is signed with an unknown key' ;;
    changed) echo 'seems to be corrupted during transfer' ;;
  esac
}
