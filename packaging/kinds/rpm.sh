# shellcheck shell=bash
# The RPM package of the distribution build's programs, for each architecture the table names an
# RPM one: packed by rpmbuild from packaging/rpm/numexp.rpmbuild.in with the Requires rpm computes;
# checked by rpm -qpi and -qpR, rpmlint with the settings of packaging/rpm/rpmlint.toml (which
# says why each), and rpm's own install, verify and erase in a scratch root.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
rpm_programs=distribution
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The RPM architecture, where the table gives one.
rpm_architecture() {
  [[ $arch_rpm == - ]] || echo "$arch_rpm"
}

# The package file of the architecture $1.
rpm_file() {
  echo "numexp-$release_version-1.$1.rpm"
}

# The folder of the release site's repository for the architecture $1: the $basearch dnf and
# zypper give on a machine of it, which rpm/numexp.repo names. That is the architecture but for
# 32-bit x86, i386 to both, and 32-bit ARM, armv6hl to zypper (dnf's armhfp is moot there: no
# current Fedora or RHEL release runs on it).
rpm_repository() {
  case $1 in
    i?86) echo i386 ;;
    armv7hl) echo armv6hl ;;
    *) echo "$1" ;;
  esac
}

# The package managers of the distributions whose current releases run on the architecture $1:
# Fedora's and RHEL's dnf on x86_64, aarch64, ppc64le and s390x, and openSUSE Tumbleweed's zypper
# there and on its ports to the others the table names.
rpm_managers() {
  case $1 in
    x86_64 | aarch64 | ppc64le | s390x) echo dnf zypper ;;
    *) echo zypper ;;
  esac
}

# The packager and home page of the package $1.
rpm_maintainer() {
  local scratch status=0
  scratch=$(mktemp -d)
  rpm --dbpath "$scratch" --nosignature -qp --qf '%{PACKAGER}, %{URL}\n' "$1" || status=$?
  rm -rf "$scratch"
  return "$status"
}

# Packs the staged programs of the build folder $1 for the architecture $2 with rpmbuild, which
# copies them as they are and dates the package and its members SOURCE_DATE_EPOCH, the documents
# too, which it copies with their times.
rpm_pack() {
  local build=$1 stage documents=$1/rpm/documents
  stage=$(stage_kind "$build" rpm)
  rm -rf "$build/rpm"
  mkdir -p "$documents"
  cp README.md CHANGELOG.md LICENSE "$documents"
  stamp "$documents"
  rpmbuild -bb --quiet --target "$2" --define "_topdir $build/rpm" \
    --define "numexp_documents $documents" --define "numexp_stage $stage" \
    --define "_rpmdir $packages" --define "_dbpath $build/rpm/db" \
    --define "_build_name_fmt $(rpm_file '%%{ARCH}')" \
    --define "_buildhost reproducible" --define "use_source_date_epoch_as_buildtime 1" \
    --define "clamp_mtime_to_source_date_epoch 1" "$build/package-files/numexp.rpmbuild"
}

# What the package $1 holds.
rpm_listing() {
  rpm_query "$1" --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' | sed 's| /| |'
}

# Checks the package $1's version, packager and home page, members, the libraries rpm found it
# needs and rpmlint's verdict, and installs it into the scratch root $2, its own database there,
# which rpm -V must find whole (but for the owner, where a user who is not root installed it).
rpm_check() {
  local info requires owner=()
  ((EUID == 0)) || owner=(--nouser --nogroup)
  info=$(rpm_query "$1" -i)
  [[ $info == *$'\n'"Version     : $release_version"$'\n'"Release     : 1"$'\n'* ]] ||
    fail "$1 is not release $release_version-1: $info"
  record_maintainer "$1" "$(rpm_maintainer "$1")"
  expect_members "$1" root/root \
    "$(rpm_query "$1" --qf '[%{FILEUSERNAME}/%{FILEGROUPNAME} %{FILEMTIMES}\n]')"
  requires=$(rpm_query "$1" -R)
  [[ $requires == *$'\n'libc.so.6* && $requires == *$'\n'libstdc++.so.6* ]] ||
    fail "$1 does not require libc and libstdc++: $requires"
  if ! rpmlint -c "$kinds_source_dir/packaging/rpm/rpmlint.toml" "$1" >"$2.lint" ||
    ! grep -q ' 0 errors, 0 warnings' "$2.lint"; then
    cat "$2.lint" >&2
    fail "$1: rpmlint"
  fi
  rpm_rpm "$2" --initdb
  rpm_rpm "$2" --nodeps --ignorearch --badreloc --relocate "/usr=$2/usr" -i "$1"
  rpm_rpm "$2" --nodeps "${owner[@]}" -V numexp || fail "$1: rpm -V"
  installed_programs=$2/usr/bin installed_pages=$2/usr/share/man
}

# Erases the package from the scratch root $2.
rpm_remove() {
  rpm_rpm "$2" -e numexp
  [[ -z $(find "$2/usr" ! -type d -o -name 'numexp*') ]] || fail "$1: rpm -e left files behind"
}

# Runs rpm with the database of the scratch root $1 and the options $2.... Every file of the
# package is under /usr, which the install moves into the root: rpm --root would change root,
# which only root may.
rpm_rpm() {
  rpm --dbpath "$1/var/lib/rpm" "${@:2}"
}

# Queries the package file $1 with the options $2..., with a database of its own, thrown away.
rpm_query() {
  local db status=0
  db=$(mktemp -d)
  rpm --dbpath "$db" -qp "${@:2}" "$1" || status=$?
  rm -rf "$db"
  return "$status"
}

# Prints rpm's options that keep its database and gpg choice off the host's: the database in the
# scratch folder $1 (rpmsign opens none, but rpm's macros name it) and gpg itself, where Debian's
# macros name a gpg2 that does not exist.
rpm_options() {
  printf '%s\n' --define "_dbpath $1" --define "__gpg $(command -v gpg)"
}

# Signs every .rpm of the folder $2, in place, with the release key, adds them to the release
# site $1's repository of their architecture (rpm_repository), indexes each again (every version
# kept) and signs its repomd.xml; then writes $1/rpm/numexp.repo, which names the site's address
# NUMEXP_SITE_URL.
rpm_publish() {
  local dir=$1/rpm folder=$2 unsigned=() options scratch architecture repo package
  mapfile -t unsigned < <(find "$folder" -maxdepth 1 -name '*.rpm')
  if ((${#unsigned[@]})); then
    scratch=$(mktemp -d)
    mapfile -t options < <(rpm_options "$scratch")
    rpmsign "${options[@]}" --define "_gpg_name $NUMEXP_SIGNING_KEY" --addsign \
      "${unsigned[@]}" >/dev/null
    rm -rf "$scratch"
  fi
  while read -r architecture; do
    repo=$dir/$(rpm_repository "$architecture")
    mkdir -p "$repo"
    package=$folder/$(rpm_file "$architecture")
    [[ ! -e $package ]] || cp "$package" "$repo"
    createrepo_c --quiet "$repo"
    site_sign --armor --detach-sign --output "$repo/repodata/repomd.xml.asc" \
      "$repo/repodata/repomd.xml"
  done < <(site_architectures rpm)
  # shellcheck disable=SC2016 # $basearch is dnf's and zypper's, not the shell's
  printf '%s\n' '[numexp]' 'name=numexp' "baseurl=$NUMEXP_SITE_URL/rpm/\$basearch" 'enabled=1' \
    'gpgcheck=1' 'repo_gpgcheck=1' "gpgkey=$NUMEXP_SITE_URL/numexp-archive-keyring.asc" \
    >"$dir/numexp.repo"
}
