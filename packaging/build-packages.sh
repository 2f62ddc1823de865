#!/usr/bin/env bash
# Builds the packages named, by default every one, into build/package and writes their SHA-256
# sums to SHA256SUMS there. A package is named by its kind (packaging/kinds.sh) and architecture:
# linux-x86_64 and windows-x86_64 (static programs in a .tar.gz and a .zip), wasm32-wasi
# (WebAssembly modules in a .tar.gz), deb-amd64, rpm-x86_64, pacman-x86_64, and for each
# architecture of cmake/debian-architectures.txt linux-ARCH, and deb-ARCH, rpm-ARCH and
# pacman-ARCH by its Debian, RPM and pacman name where the table gives one. First it writes the
# release's source tarball, numexp-VERSION.tar.gz; each architecture's static programs are built
# for its archive, and its .deb, .rpm and Arch package are built from the tarball by each
# family's own tool and recipe, beside this machine's of which the family's source package is
# made. Every member is owned by root and dated SOURCE_DATE_EPOCH:
# the caller's, else the last commit's time, else (in a source export, which has no history)
# midnight UTC of the release date; Debian's packages by their debian/changelog, the release
# date, as dpkg-buildpackage dates a rebuild of the .dsc anywhere. NUMEXP_PACKAGE_MAINTAINER and
# NUMEXP_PACKAGE_URL, when set, name the packages' maintainer and home page. Runs as root or not,
# in a chroot or a container: nothing needs a privilege or a namespace. The builds go side by
# side, one per processor (SIDE_BY_SIDE_JOBS).
# Usage: build-packages.sh [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$PWD/build/package
source packaging/kinds.sh
source tools/side_by_side.sh
umask 022  # staged folders are rwxr-xr-x whoever builds
if [[ -z ${SOURCE_DATE_EPOCH:-} && -e .git ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date 00:00:00 UTC" +%s)}
recipe_fields=$PWD/build/recipe-fields.cmake
recipe_options=()
[[ -z ${NUMEXP_PACKAGE_MAINTAINER:-} ]] || recipe_options+=(-D "maintainer=$NUMEXP_PACKAGE_MAINTAINER")
[[ -z ${NUMEXP_PACKAGE_URL:-} ]] || recipe_options+=(-D "url=$NUMEXP_PACKAGE_URL")

# Records the current package's name.
note_name() {
  names+=("$package_name")
}

# Records the current package's program build and files, if it is wanted.
note_wanted() {
  [[ -n ${wanted[$package_name]:-} ]] || return 0
  mapfile -t -O "${#files[@]}" files < <(package_files)
  if [[ -z ${builds[$package_build]:-} ]]; then
    builds[$package_build]=1
    build_order+=("$package_build")
  fi
}

# Builds the programs of the build folder $1 and packs each wanted package of them.
make_build() {
  local built=false
  for_each_package pack_package "$1"
}

# Packs the current package if it is wanted and of the build folder $1, building its programs
# first, once, but for a recipe kind, whose family's tool builds them from the source tarball.
pack_package() {
  [[ $package_build == "$1" && -n ${wanted[$package_name]:-} ]] || return 0
  if [[ $package_programs == recipe ]]; then
    rm -rf "$package_build"
    mkdir -p "$package_build"
  elif ! $built; then
    NUMEXP_TRIPLE=$arch_triple cmake --preset "$package_preset"
    cmake --build "$package_build"
    built=true
  fi
  "${package_kind}_pack" "$PWD/$package_build" "$package_arch" "$packages/$release_tarball" \
    "$recipe_fields" "$packages"
}

names=() files=() build_order=()
declare -A wanted builds
for_each_package note_name
(($#)) || set -- "${names[@]}"
for name; do
  if [[ " ${names[*]} " != *" $name "* ]]; then
    echo "no package $name; the packages are ${names[*]}" >&2
    exit 2
  fi
  wanted[$name]=1
done
for_each_package note_wanted
rm -rf "$packages"
mkdir -p "$packages"
make_release_tarball "$PWD" "$packages"
cmake "${recipe_options[@]}" -D output="$recipe_fields" -P packaging/recipe-fields.cmake
files=("$release_tarball" "${files[@]}")
for build in "${build_order[@]}"; do
  side_by_side "$(basename "$build")" make_build "$build"
done
side_by_side_wait
cd "$packages"
sha256sum -- "${files[@]}" >SHA256SUMS
cat SHA256SUMS
