# shellcheck shell=bash
# What every package kind shares, for packaging/kinds.sh and each kind's file to source; it takes
# nothing. Gives release_version (packaging/release.sh), fail and as_scratch_root (tools/common.sh), the
# rows of tools/architectures.sh and this machine's (native_architecture), kinds_source_dir (the
# tree), release_tarball (the source tarball's name), and stamp, fill, expect_members,
# make_release_tarball, kind_architectures and the archive_* functions.
[[ -z ${numexp_read_packaging_kinds_common:-} ]] || return 0  # read once, however many files source it
numexp_read_packaging_kinds_common=1
kinds_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tools/common.sh
source "$kinds_source_dir/tools/common.sh"
# shellcheck source=tools/architectures.sh
source "$kinds_source_dir/tools/architectures.sh"
# shellcheck source=tools/releases.sh
source "$kinds_source_dir/tools/releases.sh"
# shellcheck source=packaging/release.sh
source "$kinds_source_dir/packaging/release.sh"

# The release's source tarball: the tree's files under numexp-VERSION/, which every recipe builds
# from and the release holds.
release_tarball=numexp-$release_version.tar.gz

# Writes the source tarball of the tree $1 into the folder $2, the same bytes from any copy of one
# commit: its tracked files where it is a git work tree, else every file but build/ (a source
# export holds just those), sorted, owned by root, dated SOURCE_DATE_EPOCH.
make_release_tarball() {
  local stem=numexp-$release_version files
  files=$(mktemp)
  if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$1" ls-files -z | LC_ALL=C sort -z >"$files"
  else
    (cd "$1" && find . -path ./build -prune -o ! -type d -printf '%P\0') | LC_ALL=C sort -z >"$files"
  fi
  LC_ALL=C tar -C "$1" --null -T "$files" --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --mode=go-w --format=gnu --transform="s|^|$stem/|" -cf - |
    gzip -9n >"$2/$release_tarball"
  rm -f "$files"
}

# Dates every file and folder under $1 SOURCE_DATE_EPOCH, the time each packer records.
stamp() {
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# Fills the template $1 into the file $2 with the NAME=VALUE fields $3...
fill() {
  local fields=("${@:3}")
  cmake "${fields[@]/#/-D}" -D "template=$1" -D "output=$2" -P "$kinds_source_dir/packaging/fill.cmake"
}

# Expects the "owner time" lines $3 of the members of the package $1 to be one line, of the owner
# $2: every member owned by root and dated alike, as a rebuild of the same source dates it.
expect_members() {
  local members
  members=$(sort -u <<<"$3")
  [[ $members == "$2 "* && $members != *$'\n'* ]] ||
    fail "$1: not every member is owned by $2 and of one time: $members"
}

# What the .tar.gz archives share: the install of the build folder $1 under a folder named as the
# package file $3, packed by tar and gzip -n into the folder $2.
archive_pack() {
  local stage=$1/stage stem=${3%.tar.gz}
  rm -rf "$stage"
  cmake --install "$1" --prefix "$stage/$stem" --strip
  stamp "$stage"
  tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C "$stage" -cf - "$stem" |
    gzip -9n >"$2/$3"
}

# The members of the .tar.gz $1, its top folder named PACKAGE.
archive_listing() {
  tar -tzvf "$1" | awk -v stem="$(basename "$1" .tar.gz)/" \
    '{ sub("^" stem, "PACKAGE/", $6); print $1, $6 }'
}

# Checks that every member of the .tar.gz $1 is owned by root and of one time, and unpacks it
# into the folder $2.
archive_check() {
  expect_members "$1" 0/0 \
    "$(tar -tzv --numeric-owner --full-time -f "$1" | awk '{ print $2, $4, $5 }')"
  tar -xzf "$1" -C "$2"
}

# Runs COMMAND... with the arch_* variables of this machine, x86-64, which builds natively and
# which every Debian release has.
native_architecture() {
  # shellcheck disable=SC2034 # the row's columns, which COMMAND reads
  local arch_debian=amd64 arch_triple="" arch_qemu="" arch_libs=x86_64-linux-gnu \
    arch_deb=("${debian_releases[@]}") arch_rpm=x86_64 arch_pacman=x86_64 arch_launcher=() \
    arch_baseline_launcher=()
  "$@"
}

# kind_architectures KIND prints the architectures the package kind (deb, rpm or pacman) has
# packages for, one a line, by its family's names: x86-64's first, then those of
# cmake/debian-architectures.txt.
kind_architectures() {
  native_architecture "$1_architecture"
  for_each_architecture "$1_architecture"
}
