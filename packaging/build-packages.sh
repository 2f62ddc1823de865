#!/usr/bin/env bash
# Builds the packages named, by default every one, into build/package and writes their SHA-256
# sums to SHA256SUMS there. A package is named by its kind and architecture: linux-x86_64 and
# windows-x86_64 (static programs in a .tar.gz and a .zip), wasm32-wasi (WebAssembly modules in a
# .tar.gz), deb-amd64, rpm-x86_64, pacman-x86_64, and for each architecture of
# cmake/debian-architectures.txt linux-ARCH, and deb-ARCH, rpm-ARCH and pacman-ARCH by its
# Debian, RPM and pacman name where the table gives one. Each one's configure preset sets it up
# and builds it, cmake --install stages it, stripped, in its build folder, and tar, zip or
# dpkg-deb packs the staged tree as it is, or rpmbuild installs and packs it; makepkg builds a
# pacman package from a source tarball of this tree. Every member is owned by root and dated
# SOURCE_DATE_EPOCH: the caller's, else the last commit's time, else (in a source export, which
# has no history) midnight UTC of the release date. The packages are built side by side, one per
# processor (SIDE_BY_SIDE_JOBS).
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

# Each package's configure preset and, for a cross build, its triple and multiarch library folder.
declare -A presets triples libs
presets=([linux-x86_64]=package-linux-x86_64 [deb-amd64]=package-linux-x86_64-deb
  [rpm-x86_64]=package-linux-x86_64-rpm [pacman-x86_64]=package-linux-x86_64-pacman
  [windows-x86_64]=package-windows-x86_64 [wasm32-wasi]=package-wasm32-wasi)
names=(linux-x86_64 deb-amd64 rpm-x86_64 pacman-x86_64 windows-x86_64 wasm32-wasi)
pacman_arches=(x86_64)
add_cross_packages() {
  presets[linux-$arch_debian]=package-linux-cross triples[linux-$arch_debian]=$arch_triple
  names+=("linux-$arch_debian")
  if [[ $arch_deb == yes ]]; then
    presets[deb-$arch_debian]=package-linux-cross-deb triples[deb-$arch_debian]=$arch_triple
    libs[deb-$arch_debian]=$arch_libs
    names+=("deb-$arch_debian")
  fi
  if [[ $arch_rpm != - ]]; then
    presets[rpm-$arch_rpm]=package-linux-cross-rpm triples[rpm-$arch_rpm]=$arch_triple
    names+=("rpm-$arch_rpm")
  fi
  if [[ $arch_pacman != - ]]; then
    presets[pacman-$arch_pacman]=package-linux-cross-pacman \
      triples[pacman-$arch_pacman]=$arch_triple
    names+=("pacman-$arch_pacman")
    pacman_arches+=("$arch_pacman")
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

# Packs the programs of the build folder $2 for the RPM architecture of the package $1 with
# rpmbuild, which installs them with the recipe's %install, finds their dependencies, strips
# them with the target's strip ($3) and dates the package and its members SOURCE_DATE_EPOCH,
# the documents too, which it copies with their times from its build folder.
pack_rpm() {
  local documents=$PWD/$2/rpm/BUILD
  rm -rf "$2/rpm"
  mkdir -p "$documents"
  cp README.md CHANGELOG.md LICENSE "$documents"
  stamp "$documents"
  rpmbuild -bb --quiet --target "${1#rpm-}" --define "_topdir $PWD/$2/rpm" \
    --define "_builddir $documents" --define "numexp_build $PWD/$2" --define "__strip $3" \
    --define "_rpmdir $packages" \
    --define "_build_name_fmt %%{NAME}-%%{VERSION}-%%{RELEASE}.%%{ARCH}.rpm" \
    --define "_buildhost reproducible" --define "use_source_date_epoch_as_buildtime 1" \
    --define "clamp_mtime_to_source_date_epoch 1" "$2/package-files/numexp.rpmbuild"
}

# Builds the pacman package $1 in the folder $2 with makepkg, cross-built for the Debian triple
# $3 if any: packaging/arch/PKGBUILD.in filled in beside a source tarball of this tree, and
# makepkg run by an unprivileged user (it refuses root) with that folder mounted on /mnt, the one
# place it records, whichever tree builds. Debian's pacman knows no Arch packages: -d.
pack_pacman() {
  local work=$PWD/$2 tarball=numexp-$release_version.tar.gz pkgbuild summary packager
  rm -rf "$work"
  mkdir -p "$work/start"
  tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
    --exclude=./build --exclude=./.git --transform="s|^\.|numexp-$release_version|" -cf - . |
    gzip -9n >"$work/start/$tarball"
  summary=$(sed -n 's/^Description: //p' packaging/deb/control.in)
  pkgbuild=$(<packaging/arch/PKGBUILD.in)
  pkgbuild=${pkgbuild//@PROJECT_VERSION@/$release_version}
  pkgbuild=${pkgbuild//@summary@/$summary}
  pkgbuild=${pkgbuild//@arches@/${pacman_arches[*]}}
  pkgbuild=${pkgbuild//@sha256@/$(sha256sum <"$work/start/$tarball" | cut -d' ' -f1)}
  printf '%s\n' "$pkgbuild" >"$work/start/PKGBUILD"
  packager=$(sed -n 's/^set(NUMEXP_PACKAGE_MAINTAINER "\(.*\)"$/\1/p' packaging/package.cmake)
  # Debian's settings for the package's architecture; cmake --install has stripped the programs.
  printf '%s\n' 'source /etc/makepkg.conf' "CARCH=${1#pacman-}" "PACKAGER='$packager'" \
    'OPTIONS=(!strip docs !libtool !staticlibs emptydirs zipman purge !debug !lto)' \
    'BUILDENV=(!distcc !color !ccache !check !sign)' >"$work/makepkg.conf"
  chown -R 65534:65534 "$work"
  unshare --mount --propagation private bash -c 'mount --bind "$1" /mnt && cd /mnt/start &&
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/mnt NUMEXP_TRIPLE="$2" \
    BUILDDIR=/mnt/build PKGDEST=/mnt PKGEXT=.pkg.tar.zst makepkg --config /mnt/makepkg.conf \
    -d -C --noconfirm --nocolor' pack_pacman "$work" "$3"
  cp "$work"/numexp-*.pkg.tar.zst "$packages"
}

# Configures, builds, stages and packs the package $1.
make_package() {
  local name=$1 preset=${presets[$1]} triple=${triples[$1]:-} build stage stem
  build=build/$preset${triple:+-$triple}  # the presets' binaryDir
  if [[ $name == pacman-* ]]; then
    pack_pacman "$name" "build/makepkg-$name" "$triple"
    return
  fi
  NUMEXP_TRIPLE=$triple cmake --preset "$preset"
  cmake --build "$build"
  stage=$PWD/$build/stage
  rm -rf "$stage" "$build/debian"
  mkdir "$stage"
  stem=numexp-$release_version-$name
  case $name in
    deb-*)
      DESTDIR=$stage cmake --install "$build" --prefix /usr --strip
      pack_deb "$stage" "$name" "$build"
      ;;
    rpm-*)
      pack_rpm "$name" "$build" "${triple:+$triple-}strip"
      ;;
    linux-* | wasm32-wasi)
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
sha256sum -- *.tar.gz *.deb *.rpm *.pkg.tar.zst *.zip >SHA256SUMS
cat SHA256SUMS
