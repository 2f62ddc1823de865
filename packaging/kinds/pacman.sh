# shellcheck shell=bash
# The Arch Linux (ARM) package of the distribution build's programs, for each architecture the
# table names a pacman one. Packed here as makepkg lays a package out (.PKGINFO, .BUILDINFO,
# .MTREE, then the tree, by bsdtar, owned by root, zstd): makepkg itself refuses root and needs
# fakeroot, and bsdtar's own owner options work as any user, anywhere. Checked by pacman -Qip,
# pacman's install into a scratch root, pacman -Qkk and its removal.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
pacman_programs=distribution
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The pacman architecture, where the table gives one.
pacman_architecture() {
  [[ $arch_pacman == - ]] || echo "$arch_pacman"
}

# The package file of the architecture $1.
pacman_file() {
  echo "numexp-$release_version-1-$1.pkg.tar.zst"
}

# The packager and home page of the package $1.
pacman_maintainer() {
  bsdtar -xOf "$1" .PKGINFO | awk -F ' = ' '$1 == "packager" { packager = $2 }
    $1 == "url" { url = $2 } END { print packager ", " url }'
}

# Packs the programs of the build folder $1 for the architecture $2: the package's metadata
# filled, every member dated SOURCE_DATE_EPOCH and the mtree of its members made first, as
# makepkg does, the metadata files leading the archive.
pacman_pack() {
  local build=$1 root size name tree=()
  root=$(stage_kind "$build" pacman)
  size=$(find "$root" -type f -exec cat {} + | wc -c)
  for name in PKGINFO BUILDINFO; do
    fill "$build/package-files/$name" "$root/.$name" architecture="$2" size="$size" \
      builddate="$SOURCE_DATE_EPOCH"
  done
  stamp "$root"
  mapfile -t tree < <(cd "$root" && find usr | LC_ALL=C sort)
  (cd "$root" && pacman_bsdtar --format=mtree \
    --options='!all,use-set,type,uid,gid,mode,time,size,md5,sha256,link' .PKGINFO .BUILDINFO \
    "${tree[@]}") | gzip -9n >"$root/.MTREE"
  touch -d "@$SOURCE_DATE_EPOCH" "$root/.MTREE"
  (cd "$root" && pacman_bsdtar .PKGINFO .BUILDINFO .MTREE "${tree[@]}") |
    zstd -q -19 -T1 >"$packages/$(pacman_file "$2")"
}

# Writes to standard output a tar of the members named, not descending into folders, owned by
# root.
pacman_bsdtar() {
  LC_ALL=C bsdtar -cnf - --uid 0 --gid 0 --uname root --gname root --no-fflags "$@"
}

# What the package $1 holds.
pacman_listing() {
  tar --zstd -tvf "$1" | awk '{ print $1, $6 }'
}

# Checks the package $1's version, packager and home page, dependencies and members, and installs
# it into the scratch root $2, where pacman -Qkk must find it whole. Debian's pacman knows no Arch
# packages: -dd.
pacman_check() {
  local info
  info=$(pacman -Qip "$1")
  [[ $info == *$'\n'"Version         : $release_version-1"$'\n'* ]] ||
    fail "$1 is not release $release_version-1: $info"
  record_maintainer "$1" "$(pacman_maintainer "$1")"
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
  done < <(site_architectures pacman)
  rm -rf "$work"
}
