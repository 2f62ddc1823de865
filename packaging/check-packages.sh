#!/usr/bin/env bash
# Checks the packages in a folder as a distribution would: lintian on each .deb, each package's
# listing against packaging/expected, and the programs run from each unpacked package (under qemu
# for ARM64 and wine for Windows). Installs nothing on this machine.
# Usage: check-packages.sh [FOLDER], by default build/package.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$source_dir/build/package}" && pwd)
expected_dir=$source_dir/packaging/expected
version=$(sed -n 's/^## \[\([0-9.]*\)\] - .*/\1/p' "$source_dir/CHANGELOG.md" | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80 WINEDEBUG=-all
unset PRINTF_EXPONENT_DIGITS

# Debian's own arm64 libraries where they are installed, else the cross compiler's (as in
# cmake/aarch64-linux-gnu.cmake).
arm64_launcher=(qemu-aarch64)
[[ -e /lib/ld-linux-aarch64.so.1 ]] || arm64_launcher+=(-L /usr/aarch64-linux-gnu)

source "$source_dir/tests/programs.sh"

# What a package holds, one "type+mode path" line per member, sorted; a Windows .zip keeps no
# Unix modes, so only its paths.
listing() {
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '{print $1, $6}' ;;
    *.tar.gz) tar -tzvf "$1" | awk '{print $1, $6}' ;;
    *.zip) unzip -Z1 "$1" ;;
  esac | sed 's|^\(.* \)\./|\1|' | sort -k2,2
}

# Renders each manual page in folder $1 as man does, failing on any warning.
check_pages() {
  local page
  for page in "$1"/unifdraw.1* "$1"/permsweep.1*; do
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) || fail "$page: man failed: $warnings"
    [[ -z $warnings ]] || fail "$page: $warnings"
    man -l "$page" 2>/dev/null | grep -q "numexp $version" || fail "$page does not name version $version"
  done
}

shopt -s nullglob
found=0
for package in "$packages"/*.deb "$packages"/*.tar.gz "$packages"/*.zip; do
  found=$((found + 1))
  name=$(basename "$package")
  echo "== $name ($(stat -c %s "$package") bytes)"
  [[ $name == *"$version"* ]] || fail "$name does not carry version $version"
  diff -u "$expected_dir/$name.txt" <(listing "$package") || fail "$name holds other files than expected"

  launcher=()
  case $name in
    *arm64*) launcher=("${arm64_launcher[@]}") ;;
    *windows*) launcher=(wine) ;;
  esac
  exe="" eol=""
  [[ $name == *windows* ]] && exe=.exe eol=$'\r'
  root=$work/${name%%.*}
  mkdir -p "$root"
  case $name in
    *.deb)
      [[ $(dpkg-deb -f "$package" Version) == "$version-1" ]] || fail "$name: control Version is not $version-1"
      lintian --fail-on error,warning "$package" || fail "$name: lintian"
      dpkg-deb -x "$package" "$root"
      check_programs "$root/usr/bin"
      check_pages "$root/usr/share/man/man1"
      ;;
    *.tar.gz)
      tar -xzf "$package" -C "$root"
      check_programs "$root/${name%.tar.gz}/bin"
      check_pages "$root/${name%.tar.gz}/share/man/man1"
      ;;
    *.zip)
      unzip -q "$package" -d "$root"
      check_programs "$root/${name%.zip}"
      ;;
  esac
  echo "$name: listing, programs and pages as expected"
done
((found > 0)) || fail "no packages in $packages"
(cd "$packages" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
echo "$found packages checked"
