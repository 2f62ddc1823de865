# shellcheck shell=bash
# Debian's own libc6, libstdc++6 and libgcc-s1, for scripts to source: their versions in each
# Debian release and architecture that has a .deb, which every .deb's dependencies must meet
# (in $debian_libraries/RELEASE/ARCHITECTURE/versions), and the packages themselves of the
# release a cross-built .deb is built for, unpacked (not installed) outside the clone, whose
# symbols files tell dpkg-shlibdeps its dependencies (RELEASE/ARCHITECTURE/PACKAGE there).
# tools/setup.sh dev fetches them; the packaging reads them.
[[ -z ${numexp_read_tools_debian_libraries:-} ]] || return 0  # read once, however many files source it
numexp_read_tools_debian_libraries=1
debian_libraries=/var/cache/numexp/debian-libraries
debian_library_packages=(libc6 libstdc++6 libgcc-s1)

# The Debian releases that the .deb packages serve, oldest first, and their code names
# (debian_releases, debian_codenames); the deb column of cmake/debian-architectures.txt names
# which have each architecture.
# shellcheck source=tools/releases.sh
source "$(dirname "${BASH_SOURCE[0]}")/releases.sh"
# shellcheck source=tools/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"  # scratch_apt
debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# This machine's Debian release, whose library versions the programs built here need: its
# VERSION_ID, or on any other system (Ubuntu, Debian testing) the newest of debian_releases.
debian_host_release=$(
  # shellcheck source=/dev/null
  . /etc/os-release 2>/dev/null || true
  [[ ${ID:-} == debian && -n ${debian_codenames[${VERSION_ID:-none}]:-} ]] && echo "$VERSION_ID"
) || debian_host_release=${debian_releases[-1]}

# For each "ARCHITECTURE=RELEASE..." argument (a Debian architecture and the releases that have
# it), notes the versions of the libraries in each release, from its package lists, and
# downloads and unpacks the libraries of the oldest release a .deb built here serves (the
# first at or after this machine's), which dpkg-shlibdeps reads for a cross-built one. Each
# release is read by an apt-get configuration of its own in a scratch folder, which reads none of
# the host's state and, of its sources and settings, only its Debian mirror and proxies, so the
# host's apt is left as it is; the host's Debian archive keyring checks the archive's signatures.
# What is there already is not fetched again; the folder must be writable.
fetch_debian_libraries() {
  local word architecture releases release package mirror=""
  local -A noted=() unpacked=()
  for word; do
    architecture=${word%%=*}
    read -ra releases <<<"${word#*=}"
    for release in "${releases[@]}"; do
      [[ -f $debian_libraries/$release/$architecture/versions ]] ||
        noted[$release]+=" $architecture"
    done
    [[ $architecture != "$(dpkg --print-architecture)" ]] || continue
    for release in "${releases[@]}"; do
      ((release < debian_host_release)) || break
    done
    ((release >= debian_host_release)) || continue
    for package in "${debian_library_packages[@]}"; do
      [[ -d $debian_libraries/$release/$architecture/$package ]] ||
        unpacked[$release]+=" $package:$architecture"
    done
  done
  for release in "${debian_releases[@]}"; do
    [[ -n ${noted[$release]:-}${unpacked[$release]:-} ]] || continue
    [[ -n $mirror ]] || mirror=$(debian_mirror)
    fetch_debian_release "$release" "${noted[$release]:-}" "${unpacked[$release]:-}" "$mirror"
  done
}

# Prints the Debian archive that this machine's apt reads, as `apt-get indextargets` lists its
# sources (one-line or deb822): the first whose Release file, once apt has fetched it, is the
# Debian archive's (Origin and Label "Debian": a mirror of it, or a caching proxy's address of
# it), else the first that serves a release of debian_codenames by its code name. Where apt names
# none (Ubuntu, say), deb.debian.org, which it says on standard error.
debian_mirror() {
  local uri suite origin label
  # shellcheck disable=SC2016 # apt-get's fields, not the shell's
  while IFS='|' read -r uri origin label; do
    [[ $origin/$label != Debian/Debian ]] || { echo "${uri%/}" && return; }
  done < <(apt-get indextargets --format '$(REPO_URI)|$(ORIGIN)|$(LABEL)' 'Created-By: Packages')
  # shellcheck disable=SC2016 # apt-get's fields, not the shell's
  while IFS='|' read -r uri suite; do
    [[ " ${debian_codenames[*]} " != *" $suite "* ]] || { echo "${uri%/}" && return; }
  done < <(apt-get indextargets --no-release-info --format '$(REPO_URI)|$(RELEASE)' \
    'Created-By: Packages')
  echo "this machine's apt names no Debian archive: Debian's libraries come from deb.debian.org" >&2
  echo http://deb.debian.org/debian
}

# Notes the libraries' versions of the Debian release $1 on the architectures $2 (between
# spaces), and downloads and unpacks the PACKAGE:ARCHITECTURE words of $3 into their folders,
# with one apt-get update from the Debian mirror $4, through the proxies this machine's apt names.
fetch_debian_release() {
  local release=$1 mirror=$4 scratch architectures package architecture
  local noted unpacked
  read -ra noted <<<"$2"
  read -ra unpacked <<<"$3"
  scratch=$(mktemp -d)
  mapfile -t architectures < <(printf '%s\n' "${noted[@]}" "${unpacked[@]#*:}" | sort -u)
  scratch_apt "$scratch/root" "${architectures[@]}"
  printf '%s\n' 'Types: deb' "URIs: $mirror" "Suites: ${debian_codenames[$release]}" \
    'Components: main' "Signed-By: $debian_keyring" \
    >"$scratch/root/etc/apt/sources.list.d/debian.sources"
  echo 'Acquire::GzipIndexes "true";' >>"$scratch/root.conf"
  apt-config dump | grep -E '^Acquire::[^:]+::Proxy(-Auto-Detect)?(::| )' >>"$scratch/root.conf" ||
    true
  mkdir "$scratch/download"
  APT_CONFIG=$scratch/root.conf apt-get -q update
  for architecture in "${noted[@]}"; do
    mkdir -p "$debian_libraries/$release/$architecture"
    for package in "${debian_library_packages[@]}"; do
      echo "$package $(APT_CONFIG=$scratch/root.conf apt-cache show --no-all-versions \
        "$package:$architecture" | sed -n 's/^Version: //p')"
    done >"$scratch/versions"
    mv "$scratch/versions" "$debian_libraries/$release/$architecture/versions"
  done
  if ((${#unpacked[@]})); then
    (cd "$scratch/download" && APT_CONFIG=$scratch/root.conf apt-get -q download "${unpacked[@]}")
  fi
  for package in "${unpacked[@]}"; do
    architecture=${package#*:} package=${package%:*}
    dpkg-deb -R "$scratch/download/${package}_"*"_$architecture.deb" "$scratch/tree"
    mkdir -p "$debian_libraries/$release/$architecture"
    mv "$scratch/tree" "$debian_libraries/$release/$architecture/$package"
  done
  rm -rf "$scratch"
}

# Prints the folder of the package $3 of the Debian release $1 and architecture $2; fails, saying
# what to run, when it is not there.
debian_library_tree() {
  local tree=$debian_libraries/$1/$2/$3
  if [[ ! -d $tree ]]; then
    echo "no $tree: tools/setup.sh dev unpacks Debian's libraries there" >&2
    return 1
  fi
  echo "$tree"
}

# Prints the version of the package $3 in the Debian release $1 on the architecture $2.
debian_library_version() {
  local versions=$debian_libraries/$1/$2/versions
  if [[ ! -f $versions ]]; then
    echo "no $versions: tools/setup.sh dev notes Debian's library versions there" >&2
    return 1
  fi
  awk -v package="$3" '$1 == package && $2 { print $2; found = 1 } END { exit !found }' \
    "$versions"
}

# Prints the newest versions of the families GLIBC and GLIBCXX that this machine's C and C++
# libraries define, by the symbols files of its libc6 and libstdc++6: the floors of a program
# built here.
debian_host_floors() {
  local family package
  for family in GLIBC:libc6 GLIBCXX:libstdc++6; do
    package=${family#*:} family=${family%:*}
    dpkg-query --control-show "$package:$(dpkg --print-architecture)" symbols |
      grep -o "@${family}_[0-9.]*[0-9]" | tr -d @ | sort -uV | tail -n 1
  done
}

# Prints dpkg-shlibdeps's options that read the libraries of the Debian release $1 and
# architecture $2, whose libraries are in the multiarch folder $3 (arch_libs of
# tools/architectures.sh): -S each tree, -l its library folders.
debian_library_options() {
  local package tree folder
  for package in "${debian_library_packages[@]}"; do
    tree=$(debian_library_tree "$1" "$2" "$package") || return 1
    echo "-S$tree"
    for folder in lib usr/lib; do
      [[ ! -d $tree/$folder/$3 ]] || echo "-l$tree/$folder/$3"
    done
  done
}
