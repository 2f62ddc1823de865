# shellcheck shell=bash
# The RPM package, for each architecture the table names an RPM one: built by rpmbuild from the
# release's source tarball by the recipe packaging/rpm/numexp.rpmbuild.in, with the Requires rpm
# computes, beside the .src.rpm on this machine; checked by rpm -qpi and -qpR, rpmlint with the
# settings of packaging/rpm/rpmlint.toml (which says why each), and rpm's own install, verify and
# erase in a scratch root.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
rpm_programs=recipe
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The recipe's file name, which the .src.rpm holds it by: its ending, which rpmlint knows a recipe
# by there, is what rpm calls its recipes, the last word of the folder rpmbuild keeps them in
# (%_specdir, SPECS), in the singular and in lower case.
rpm_recipe_file() {
  local folder
  folder=$(rpm --eval '%{_specdir}')
  folder=${folder##*/}
  echo "numexp.${folder%S}" | tr '[:upper:]' '[:lower:]'
}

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
# current Fedora or RHEL release runs on it); and the source packages (src) in SRPMS, a
# repository of their own, as Fedora's are.
rpm_repository() {
  case $1 in
    src) echo SRPMS ;;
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

# Builds the package of the architecture $2 in the build folder $1 with rpmbuild (rpm_rpmbuild),
# from the source tarball $3 by the recipe packaging/rpm/numexp.rpmbuild.in filled with the fields of
# the file $4 and a %changelog of CHANGELOG.md. On this machine the .src.rpm comes first (-bs),
# and the package from it (--rebuild), as a user rebuilds it (so two builds of the release in
# two folders, as check-release.sh's, prove that a rebuild anywhere gives the same package); for
# another architecture the package comes from the recipe (-bb --target), with the cross compiler
# of the row's triple. The package and .src.rpm go to the folder $5; the debuginfo and
# debugsource packages stay in the build folder, unpublished.
rpm_pack() {
  local build=$1 top=$1/rpmbuild cross=() recipe
  recipe=$1/$(rpm_recipe_file)
  mkdir -p "$top/SOURCES"
  cp "$3" "$top/SOURCES"
  {
    cat "$kinds_source_dir/packaging/rpm/numexp.rpmbuild.in"
    rpm_changelog <"$kinds_source_dir/CHANGELOG.md"
  } >"$build/numexp.rpmbuild.in"
  fill "$build/numexp.rpmbuild.in" "$recipe" "fields=$4"
  if [[ -n $arch_triple ]]; then
    cross=(--target "$2" --define "numexp_triple $arch_triple"
      --define "__strip /usr/bin/$arch_triple-strip"
      --define "__objdump /usr/bin/$arch_triple-objdump")
    rpm_rpmbuild "$top" "$top/SRPMS" -bb "${cross[@]}" "$recipe" ||
      fail "rpmbuild -bb of $2 failed"
  else
    # The .src.rpm holds its recipe as parsed, every macro expanded: with rpmbuild's folders named
    # relative to the build folder and one job, so that it is the same from any folder.
    (cd "$build" && rpm_rpmbuild --as-root "$top" "$5" -bs \
      --define "_topdir ${top##*/}" --define '_smp_build_ncpus 1' "$recipe") ||
      fail "rpmbuild -bs failed"
    rpm_rpmbuild "$top" "$top/SRPMS" --rebuild "$5/$(rpm_source_files)" ||
      fail "rpmbuild --rebuild of $(rpm_source_files) failed"
  fi
  mv "$top/RPMS/$(rpm_file "$2")" "$5"
}

# rpm_rpmbuild [--as-root] TOP SRPMS OPTION... runs rpmbuild with the options OPTION... as the
# release's packages are built: every folder of rpmbuild's, its database and temporary files
# under the folder TOP (the packages in TOP/RPMS), the .src.rpm into the folder SRPMS, its output
# in TOP.log, shown if it fails. Debian's rpm is given what a distribution's configuration would
# give it (packaging/rpm/debian.macros) and none of the host's or the user's settings. One job, as
# every program build of build-packages.sh, unless CMAKE_BUILD_PARALLEL_LEVEL says more.
# --nodeps: the BuildRequires are Fedora's and openSUSE's package names, which Debian's rpm
# database does not hold. With --as-root, the files rpmbuild reads are root's to it (under
# fakeroot for another user), since a .src.rpm records its members with their files' owner.
rpm_rpmbuild() {
  local launcher=()
  if [[ $1 == --as-root ]]; then
    ((EUID == 0)) || launcher=(fakeroot --)
    shift
  fi
  mkdir -p "$1/tmp"
  RPM_BUILD_NCPUS=${CMAKE_BUILD_PARALLEL_LEVEL:-1} "${launcher[@]}" rpmbuild --nodeps \
    --macros "$(rpm_macro_path)" --define "_topdir $1" --define "_tmppath $1/tmp" \
    --define "_dbpath $1/db" --define "_rpmdir $1/RPMS" --define "_srcrpmdir $2" \
    --define '_build_name_fmt %%{NAME}-%%{VERSION}-%%{RELEASE}.%%{ARCH}.rpm' "${@:3}" \
    >"$1.log" 2>&1 || { cat "$1.log" >&2 && return 1; }
}

# Prints rpmbuild's macro path for a package build: rpm's own macro files, not the host's
# (/etc/rpm) or the user's (~/.rpmmacros), then packaging/rpm/debian.macros. Unlike a file given
# to --load, the path stays in force when --target makes rpmbuild read its macros again.
rpm_macro_path() {
  local config
  config=$(rpm --eval '%{_rpmconfigdir}')
  {
    rpm --showrc | sed -n 's/^Macro path: //p' | tr : '\n' | grep "^$config/"
    echo "$kinds_source_dir/packaging/rpm/debian.macros"
    dpkg --compare-versions "$(rpm --version | sed 's/.* //')" ge 4.20 ||
      echo "$kinds_source_dir/packaging/rpm/debuginfo-before-4.20.macros"
  } | paste -sd :
}

# Prints the %changelog of the CHANGELOG.md on standard input: an entry per release, newest first,
# of its items, dated as rpm dates them and by the maintainer field left for fill.
rpm_changelog() {
  local line entries=0
  while IFS= read -r line; do
    if [[ $line =~ ^##\ \[([0-9.]+)\]\ -\ ([0-9-]+)$ ]]; then
      ((entries++ == 0)) || echo
      echo "* $(LC_ALL=C date -u -d "${BASH_REMATCH[2]}" '+%a %b %d %Y') @maintainer@ -" \
        "${BASH_REMATCH[1]}-1"
    elif ((entries)) && [[ $line == '- '* || $line == '  '* ]]; then
      echo "${line//%/%%}"  # rpm expands macros in the changelog
    fi
  done
}

# The .src.rpm, which the native pack leaves beside this machine's package.
rpm_source_files() {
  rpm_file src
}

# Checks the .src.rpm in the folder $1: this release's, its members owned by root and of one time,
# the recipe and the release's source tarball alone, the very tarball of the folder; rpmlint's
# verdict on the recipe and on the .src.rpm.
rpm_check_source() {
  local package tree status=0 recipe
  package=$1/$(rpm_source_files) recipe=$(rpm_recipe_file)
  tree=$(mktemp -d)
  [[ $(rpm_query "$package" --qf '%{NAME}-%{VERSION}-%{RELEASE}') == numexp-$release_version-1 ]] ||
    fail "$package is not numexp $release_version-1"
  expect_members "$package" root/root \
    "$(rpm_query "$package" --qf '[%{FILEUSERNAME}/%{FILEGROUPNAME} %{FILEMTIMES}\n]')"
  [[ $(rpm_query "$package" -l) == "$release_tarball"$'\n'"$recipe" ]] ||
    fail "$package holds other files than the recipe and $release_tarball"
  bsdtar -xf "$package" -C "$tree"
  cmp -s "$tree/$release_tarball" "$1/$release_tarball" || status=1
  rpm_lint "$package" "$tree/$recipe" || status=2
  rm -rf "$tree"
  ((status != 1)) || fail "$package holds another $release_tarball than the release's"
  ((status != 2)) || fail "$package: rpmlint"
  echo "$(basename "$package"): the recipe and the release's tarball; rpmlint passes both"
}

# Runs rpmlint on the files $1... with the settings of packaging/rpm/rpmlint.toml; fails, showing
# what it said, unless it found no error and no warning.
rpm_lint() {
  local report
  if ! report=$(rpmlint -c "$kinds_source_dir/packaging/rpm/rpmlint.toml" "$@") ||
    [[ $report != *' 0 errors, 0 warnings'* ]]; then
    echo "$report" >&2
    return 1
  fi
}

# What the package $1 holds, a link with its target; the links rpm makes by build ID, and their
# folders, under one name each (XX/ID), since the IDs change with every build of other code.
rpm_listing() {
  rpm_query "$1" --qf '[%{FILEMODES:perms} %{FILENAMES} %{FILELINKTOS}\n]' |
    awk '{ sub("^/", "", $2); print $1, $2 ($3 == "" ? "" : " -> " $3) }' |
    sed -E -e 's|/\.build-id/[0-9a-f]{2}/[0-9a-f]+|/.build-id/XX/ID|' \
      -e 's|/\.build-id/[0-9a-f]{2}$|/.build-id/XX|' |
    sort -u
}

# Checks the package $1's version, members, the libraries rpm found it
# needs and rpmlint's verdict, and installs it into the scratch root $2, its own database there,
# which rpm -V must find whole (but for the owner, where a user who is not root installed it).
rpm_check() {
  local info requires owner=()
  ((EUID == 0)) || owner=(--nouser --nogroup)
  info=$(rpm_query "$1" -i)
  [[ $info == *$'\n'"Version     : $release_version"$'\n'"Release     : 1"$'\n'* ]] ||
    fail "$1 is not release $release_version-1: $info"
  expect_members "$1" root/root \
    "$(rpm_query "$1" --qf '[%{FILEUSERNAME}/%{FILEGROUPNAME} %{FILEMTIMES}\n]')"
  requires=$(rpm_query "$1" -R)
  [[ $requires == *$'\n'libc.so.6* && $requires == *$'\n'libstdc++.so.6* ]] ||
    fail "$1 does not require libc and libstdc++: $requires"
  rpm_lint "$1" || fail "$1: rpmlint"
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

# Signs every .rpm and the .src.rpm of the folder $2, in place, with the release key, adds them to
# the release site $1's repository of their architecture (rpm_repository), indexes each again
# (every version kept) and signs its repomd.xml; then writes $1/rpm/numexp.repo, which names the
# site's address NUMEXP_SITE_URL: the packages' repository, and the source packages' one, left
# disabled, as Fedora leaves its own (dnf download --source enables it).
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
  done < <(kind_architectures rpm && echo src)
  # shellcheck disable=SC2016 # $basearch is dnf's and zypper's, not the shell's
  printf '%s\n' '[numexp]' 'name=numexp' "baseurl=$NUMEXP_SITE_URL/rpm/\$basearch" 'enabled=1' \
    'gpgcheck=1' 'repo_gpgcheck=1' "gpgkey=$NUMEXP_SITE_URL/numexp-archive-keyring.asc" '' \
    '[numexp-source]' 'name=numexp - Source' \
    "baseurl=$NUMEXP_SITE_URL/rpm/$(rpm_repository src)" 'enabled=0' 'gpgcheck=1' \
    'repo_gpgcheck=1' "gpgkey=$NUMEXP_SITE_URL/numexp-archive-keyring.asc" >"$dir/numexp.repo"
}
