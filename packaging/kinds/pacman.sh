# shellcheck shell=bash
# The Arch Linux (ARM) package, for each architecture the table names a pacman one: makepkg
# builds it from the release's source tarball by packaging/arch/PKGBUILD.in, filled with the
# release's fields and the tarball's sum, with the settings of packaging/arch/makepkg.conf.in for
# the architecture (a cross build's CHOST the row's triple, whose Debian cross compiler the
# PKGBUILD hands CMake). makepkg runs as Arch's clean-chroot builds run it: in a root of its own
# (fakechroot) where the recipe is /startdir and the build /build, which its .BUILDINFO records,
# so a build in any folder gives the same bytes; as a user who is not root, which makepkg wants
# (nobody, for root), and with no package database (Debian has none of Arch's). The native build
# leaves its PKGBUILD in the release, by a name with the version. Checked by pacman -Qip,
# pacman's install into a scratch root, pacman -Qkk and its removal.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
pacman_programs=recipe
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Arch's processor options of each architecture: Arch Linux's for x86_64, Arch Linux ARM's.
declare -A pacman_carchflags=([x86_64]="-march=x86-64 -mtune=generic -fcf-protection"
  [aarch64]="-march=armv8-a" [armv7h]="-march=armv7-a -mfloat-abi=hard -mfpu=vfpv3-d16")

# The pacman architecture, where the table gives one.
pacman_architecture() {
  [[ $arch_pacman == - ]] || echo "$arch_pacman"
}

# The package file of the architecture $1.
pacman_file() {
  echo "numexp-$release_version-1-$1.pkg.tar.zst"
}

# The PKGBUILD as the release holds it.
pacman_source_files() {
  echo "numexp-$release_version-1.PKGBUILD"
}

# The packager and home page of the package or PKGBUILD $1.
pacman_maintainer() {
  if [[ $1 == *.PKGBUILD ]]; then
    awk -F "'" '/^# Maintainer: / { packager = substr($0, 15) } /^url=/ { url = $2 }
      END { print packager ", " url }' "$1"
    return
  fi
  bsdtar -xOf "$1" .PKGINFO | awk -F ' = ' '$1 == "packager" { packager = $2 }
    $1 == "url" { url = $2 } END { print packager ", " url }'
}

# Builds the package of the architecture $2 with makepkg in the build folder $1 from the source
# tarball $3 by the PKGBUILD filled with the fields of the file $4, its log makepkg.log there,
# and leaves the package, and on this machine the PKGBUILD, in the folder $5. Cross-built
# programs do not run here: no check() (the package check runs them under qemu). A package that names the build's folder, which
# makepkg finds and warns of, fails.
pacman_pack() {
  local root chost=$arch_triple options=(--nodeps) status=0
  [[ -n $chost ]] || chost=$(gcc -dumpmachine)
  [[ -z $arch_triple ]] || options+=(--nocheck)
  root=$(pacman_root "$1")
  cp "$3" "$root/startdir"
  fill "$kinds_source_dir/packaging/arch/PKGBUILD.in" "$root/startdir/PKGBUILD" "fields=$4" \
    "architectures=$(kind_architectures pacman | paste -sd ' ')" \
    "sha256=$(sha256sum <"$3" | cut -d ' ' -f 1)"
  fill "$kinds_source_dir/packaging/arch/makepkg.conf.in" "$root/makepkg.conf" "fields=$4" \
    "CARCH=$2" "CHOST=$chost" "CARCHFLAGS=${pacman_carchflags[$2]}"
  pacman_makepkg "$root" "${options[@]}" >"$1/makepkg.log" 2>&1 || status=$?
  cat "$1/makepkg.log"
  ((status == 0)) || fail "makepkg of $(pacman_file "$2")"
  # shellcheck disable=SC2016 # makepkg's words
  ! grep -F 'Package contains reference to $srcdir' "$1/makepkg.log" ||
    fail "$(pacman_file "$2") holds the path of the folder it was built in"
  cp "$root/build/packages/$(pacman_file "$2")" "$5"
  [[ -n $arch_triple ]] || cp "$root/startdir/PKGBUILD" "$5/$(pacman_source_files)"
  pacman_unroot "$1" "$root"
}

# Prints the folder of a fresh root for makepkg in the build folder $1. For root, who hands
# makepkg to nobody, it is nobody's, and where nobody cannot reach the build folder (a tree in
# root's home, say) a scratch folder of nobody's instead.
pacman_root() {
  local root=$1/root
  mkdir -p "$root"
  if ((EUID == 0)); then
    chown nobody: "$root"
    pacman_as_nobody test -w "$root" || root=$(mktemp -d -p /tmp numexp-makepkg.XXXXXX)
  fi
  mkdir -p "$root"/{startdir,build,home,tmp,var/lib/pacman}
  ((EUID != 0)) || chown -R nobody: "$root"
  echo "$root"
}

# Removes the root $2 for makepkg of the build folder $1 if it is a scratch one.
pacman_unroot() {
  [[ $2 == "$1/root" ]] || rm -rf --one-file-system "$2"
}

# Runs COMMAND... as nobody when root, else as the caller.
pacman_as_nobody() {
  if ((EUID == 0)); then
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"
  else
    "$@"
  fi
}

# Runs makepkg with the options $2... on the recipe in the root $1 (startdir/PKGBUILD), with the
# settings there (makepkg.conf, which names every path it writes, none of the caller's), the root
# seen as / but for the system's own folders; as nobody for root.
pacman_makepkg() {
  pacman_as_nobody env -u BUILDDIR -u PKGDEST -u SRCDEST -u SRCPKGDEST -u LOGDEST -u PACKAGER \
    HOME=/home TMPDIR=/tmp \
    FAKECHROOT_EXCLUDE_PATH=/usr:/etc:/bin:/sbin:/lib:/lib32:/lib64:/libx32:/dev:/proc:/sys \
    fakechroot chroot "$1" /bin/sh -c 'cd /startdir && exec makepkg --config /makepkg.conf "$@"' \
    makepkg "${@:2}"
}

# Checks the release's PKGBUILD in the folder $1 as makepkg reads it beside the source tarball
# there, with the system's settings: its sum of the tarball (makepkg --verifysource), its version,
# architectures and source (its .SRCINFO), and that every Arch package in the folder was built by
# it (the PKGBUILD's sum in each .BUILDINFO).
pacman_check_source() {
  local pkgbuild scratch root info expected sum package architectures
  pkgbuild=$1/$(pacman_source_files) scratch=$(mktemp -d)
  architectures=$(kind_architectures pacman | paste -sd ' ')
  root=$(pacman_root "$scratch")
  cp "$pkgbuild" "$root/startdir/PKGBUILD"
  cp "$1/$release_tarball" "$root/startdir"
  cp /etc/makepkg.conf "$root/makepkg.conf"
  pacman_makepkg "$root" --verifysource >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2 && fail "$pkgbuild: makepkg refuses $release_tarball"; }
  info=$(pacman_makepkg "$root" --printsrcinfo | sed -n -E 's|^\t(pkgver\|pkgrel\|arch) = |\1 |p
    s|^\tsource = .*/|source |p')
  expected=$(printf '%s\n' "pkgver $release_version" "pkgrel 1" \
    "$(tr ' ' '\n' <<<"$architectures" | sed 's/^/arch /')" "source $release_tarball")
  [[ $info == "$expected" ]] ||
    fail "$pkgbuild: not release $release_version-1 for $architectures" \
      "from $release_tarball: $info"
  sum=$(sha256sum <"$pkgbuild" | cut -d ' ' -f 1)
  for package in "$1"/numexp-"$release_version"-1-*.pkg.tar.zst; do
    [[ $(bsdtar -xOf "$package" .BUILDINFO) == *$'\n'"pkgbuild_sha256sum = $sum"$'\n'* ]] ||
      fail "$package was not built by $pkgbuild"
  done
  pacman_unroot "$scratch" "$root"
  rm -rf "$scratch"
  echo "$(basename "$pkgbuild"): makepkg takes $release_tarball; release $release_version-1 for" \
    "$architectures, the recipe of every Arch package here"
}

# What the package $1 holds.
pacman_listing() {
  tar --zstd -tvf "$1" | awk '{ print $1, $6 }'
}

# Checks the package $1's version, dependencies and members, and installs
# it into the scratch root $2, where pacman -Qkk must find it whole. Debian's pacman knows no Arch
# packages: -dd.
pacman_check() {
  local info
  info=$(pacman -Qip "$1")
  [[ $info == *$'\n'"Version         : $release_version-1"$'\n'* ]] ||
    fail "$1 is not release $release_version-1: $info"
  [[ $info == *$'\n'"Depends On      : glibc  gcc-libs"$'\n'* ]] ||
    fail "$1 does not depend on glibc and gcc-libs: $info"
  expect_members "$1" 0/0 "$(tar --zstd -tv --numeric-owner --full-time -f "$1" |
    awk '{ print $2, $4, $5 }')"
  mkdir -p "$2/var/lib/pacman"
  # Settings of its own: the host's ask for CheckSpace, which finds no mount point in a chroot.
  printf '%s\n' '[options]' >"$2.conf"
  pacman_pacman "$2" --noconfirm --noprogressbar -Udd "$1" >/dev/null
  pacman_pacman "$2" -Qkk numexp >/dev/null || fail "$1: pacman -Qkk"
  installed_programs=$2/usr/bin installed_pages=$2/usr/share/man
}

# Removes the package from the scratch root $2.
pacman_remove() {
  pacman_pacman "$2" --noconfirm -R numexp >/dev/null
  [[ -z $(find "$2/usr" ! -type d 2>/dev/null) ]] || fail "$1: pacman -R left files behind"
}

# Runs pacman on the scratch root $1 for the package's architecture with the options $2...,
# with the settings beside that root and everything it writes kept there, as root or (pretending,
# pacman refuses others) not.
pacman_pacman() {
  as_scratch_root pacman --config "$1.conf" --root "$1" --dbpath "$1/var/lib/pacman" \
    --cachedir "$1.cache" --logfile "$1.log" --arch "$(pacman_architecture)" "${@:2}"
}

# Adds the Arch packages of the folder $2, each with a detached signature, to the release site
# $1's repository of their architecture, and to its database numexp.db, which lists the newest
# version of each package, signed. The database and its signature are plain files (repo-add
# links them), which any static host serves.
pacman_publish() {
  local dir=$1/arch folder=$2 architecture repo package work database
  work=$(mktemp -d)
  while read -r architecture; do
    repo=$dir/$architecture
    package=$(pacman_file "$architecture")
    mkdir -p "$repo"
    [[ -e $folder/$package ]] || continue
    cp "$folder/$package" "$repo"
    package=$repo/$package
    site_sign --detach-sign --output "$package.sig" "$package"
    for database in db files; do
      [[ ! -e $repo/numexp.$database ]] ||
        cp "$repo/numexp.$database" "$work/numexp.$database.tar.gz"
    done
    repo-add --quiet --sign --key "$NUMEXP_SIGNING_KEY" "$work/numexp.db.tar.gz" "$package"
    for database in db files; do
      cp "$work/numexp.$database.tar.gz" "$repo/numexp.$database"
      cp "$work/numexp.$database.tar.gz.sig" "$repo/numexp.$database.sig"
    done
    rm -rf "${work:?}"/*
  done < <(kind_architectures pacman)
  rm -rf "$work"
}
