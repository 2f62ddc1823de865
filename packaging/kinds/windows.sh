# shellcheck shell=bash
# The static Windows x86-64 programs in a .zip, made here only: the staged folder zipped with no
# Unix owner or extra times; checked by unpacking it, its programs run under wine.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
windows_programs=windows
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# x86_64, here only.
windows_architecture() {
  [[ -n $arch_triple ]] || echo x86_64
}

# The package file of the architecture $1.
windows_file() {
  echo "numexp-$release_version-windows-$1.zip"
}

# Packs the programs of the build folder $1 for the architecture $2 into the folder $5.
windows_pack() {
  local stage=$1/stage stem
  stem=$(basename "$(windows_file "$2")" .zip)
  rm -rf "$stage"
  cmake --install "$1" --prefix "$stage/$stem" --strip
  stamp "$stage"
  # -X leaves out the Unix owner and extra times; the times are in UTC.
  (cd "$stage" && find "$stem" -type f | LC_ALL=C sort |
    TZ=UTC zip -X -9 -q "$5/$stem.zip" -@)
}

# What the package $1 holds, its top folder named PACKAGE: paths alone, a .zip keeps no modes.
windows_listing() {
  unzip -Z1 "$1" | sed "s|^$(basename "$1" .zip)/|PACKAGE/|"
}

# Checks that every member of the package $1 has one time and no owner (zipinfo marks a member
# without the extra field of the Unix owner and times with a -), and unpacks it into $2.
windows_check() {
  expect_members "$1" - "$(zipinfo -T "$1" | awk '$1 ~ /^-/ { print substr($5, 2), $7 }')"
  unzip -q "$1" -d "$2"
  installed_programs=$2/$(basename "$1" .zip) installed_pages=""
}

# Removes the unpacked package $1 from the folder $2.
windows_remove() {
  rm -r "${2:?}/$(basename "$1" .zip)"
}

# The programs run under wine.
windows_launcher() {
  echo wine
}
