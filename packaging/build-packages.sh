#!/usr/bin/env bash
# Builds the packages named, by default every one, into build/package and writes their SHA-256
# sums to SHA256SUMS there. A package is named by what its file name says after the version:
# linux-x86_64 and windows-x86_64 (static programs in a .tar.gz and a .zip), deb-amd64, and for
# each architecture of cmake/debian-architectures.txt linux-ARCH and, where Debian 12 has it,
# deb-ARCH. Each one's workflow preset configures and builds it, cmake --install stages it,
# stripped, in its build folder, and tar, zip or dpkg-deb packs the staged tree as it is, every
# member owned by root and dated SOURCE_DATE_EPOCH: the caller's, else the last commit's time,
# else (in a source export, which has no history) midnight UTC of the release date. The packages
# are built side by side, one per processor (SIDE_BY_SIDE_JOBS).
# Usage: build-packages.sh [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/release.sh
source packaging/deb/libraries.sh
source tools/architectures.sh
source tools/side_by_side.sh
umask 022  # staged folders are rwxr-xr-x whoever builds
if [[ -z ${SOURCE_DATE_EPOCH:-} && -e .git ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date 00:00:00 UTC" +%s)}
packages=$PWD/build/package

# Each package's workflow preset and, for a cross build, its triple and multiarch library folder.
declare -A presets triples libs
presets=([linux-x86_64]=package-linux-x86_64 [deb-amd64]=package-linux-x86_64-deb
  [windows-x86_64]=package-windows-x86_64)
names=(linux-x86_64 deb-amd64 windows-x86_64)
add_cross_packages() {
  presets[linux-$arch_debian]=package-linux-cross triples[linux-$arch_debian]=$arch_triple
  names+=("linux-$arch_debian")
  if [[ $arch_deb == yes ]]; then
    presets[deb-$arch_debian]=package-linux-cross-deb triples[deb-$arch_debian]=$arch_triple
    libs[deb-$arch_debian]=$arch_libs
    names+=("deb-$arch_debian")
  fi
}
for_each_architecture add_cross_packages

# Dates every file and folder under $1 SOURCE_DATE_EPOCH, the time each packer records.
stamp() {
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# Packs the staged Debian tree $1 of the package $2, configured in the build folder $3: the
# control file's ${...} fields filled (Depends as dpkg-shlibdeps finds them for the programs,
# among this machine's libraries or, cross-built, Debian's of their architecture; Installed-Size
# as dpkg-gencontrol counts it), then md5sums.
pack_deb() {
  local root=$1 architecture=${2#deb-} build=$3 listed options=() substvars size control
  if [[ -n ${libs[$2]:-} ]]; then
    listed=$(debian_library_options "$architecture" "${libs[$2]}")
    mapfile -t options <<<"$listed"
  fi
  mkdir "$root/DEBIAN" "$build/debian"
  touch "$build/debian/control"  # dpkg-shlibdeps reads it, though it needs nothing in it
  substvars=$(cd "$build" && dpkg-shlibdeps -O "${options[@]}" -e"$root/usr/bin/permsweep" \
    -e"$root/usr/bin/unifdraw")
  [[ $substvars == shlibs:Depends=* ]] || { echo "dpkg-shlibdeps: $substvars" >&2 && return 1; }
  size=$(find "$root" -path "$root/DEBIAN" -prune -o -printf '%y %s\n' |
    awk '{ size += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print size }')
  control=$(<"$build/package-files/control")
  control=${control//'${Architecture}'/"$architecture"}
  control=${control//'${Installed-Size}'/"$size"}
  control=${control//'${shlibs:Depends}'/"${substvars#shlibs:Depends=}"}
  printf '%s\n' "$control" >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
  stamp "$root"
  dpkg-deb --root-owner-group -Zgzip --build "$root" "$packages"
}

# Configures, builds, stages and packs the package $1.
make_package() {
  local name=$1 preset=${presets[$1]} triple=${triples[$1]:-} build stage stem
  build=build/$preset${triple:+-$triple}  # the presets' binaryDir
  NUMEXP_TRIPLE=$triple cmake --workflow --preset "$preset"
  stage=$PWD/$build/stage
  rm -rf "$stage" "$build/debian"
  mkdir "$stage"
  stem=numexp-$release_version-$name
  case $name in
    deb-*)
      DESTDIR=$stage cmake --install "$build" --prefix /usr --strip
      pack_deb "$stage" "$name" "$build"
      ;;
    linux-*)
      cmake --install "$build" --prefix "$stage/$stem" --strip
      stamp "$stage"
      tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C "$stage" -cf - "$stem" |
        gzip -9n >"$packages/$stem.tar.gz"
      ;;
    windows-*)
      cmake --install "$build" --prefix "$stage/$stem" --strip
      stamp "$stage"
      # -X leaves out the Unix owner and extra times; the times are in UTC.
      (cd "$stage" && find "$stem" -type f | LC_ALL=C sort |
        TZ=UTC zip -X -9 -q "$packages/$stem.zip" -@)
      ;;
  esac
}

(($#)) || set -- "${names[@]}"
for name; do
  if [[ -z ${presets[$name]:-} ]]; then
    echo "no package $name; the packages are ${names[*]}" >&2
    exit 2
  fi
done
rm -rf "$packages"
mkdir -p "$packages"
for name; do
  side_by_side "$name" make_package "$name"
done
side_by_side_wait
cd "$packages"
shopt -s nullglob
sha256sum -- *.tar.gz *.deb *.zip >SHA256SUMS
cat SHA256SUMS
