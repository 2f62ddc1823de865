#!/usr/bin/env bash
# Checks the packages in a folder as a distribution would: lintian on each .deb, each package's
# listing against packaging/expected, every end-to-end case of tests/programs/cases.sh on the
# programs of each unpacked package (under qemu for ARM64 and wine for Windows, the emulators
# the cross builds' toolchain files name), and the manual pages. Installs nothing on this machine.
# Usage: check-packages.sh [FOLDER], by default build/package.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$source_dir/build/package}" && pwd)
expected_dir=$source_dir/packaging/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all STRACE=${STRACE:-$(command -v strace)}

source "$source_dir/tests/programs/harness.sh"  # fail

# Prints what the variables named in $2 hold after the build file $1 is read.
query() {
  cmake -DINCLUDE="$source_dir/$1" "-DPRINT=$2" -P "$source_dir/cmake/query.cmake"
}
{
  read -r version
  read -r date
} < <(query cmake/release.cmake "NUMEXP_RELEASE_VERSION;NUMEXP_RELEASE_DATE")
read -ra arm64_launcher < <(query cmake/aarch64-linux-gnu.cmake CMAKE_CROSSCOMPILING_EMULATOR)
read -ra windows_launcher < <(query cmake/mingw-w64-x86_64.cmake CMAKE_CROSSCOMPILING_EMULATOR)
cases=$(bash "$source_dir/tests/programs/cases.sh" list)

# Runs every end-to-end case on the programs in folder $1; a case that needs what a package does
# not hold (the pinned twin, say) is skipped.
check_programs() {
  local case status
  for case in $cases; do
    status=0
    bash "$source_dir/tests/programs/cases.sh" "$case" "$1" "${launcher[@]}" >"$work/case" 2>&1 ||
      status=$?
    case $status in
      0) echo "  $case: passed" ;;
      77) echo "  $case: $(cat "$work/case")" ;;
      *) cat "$work/case" >&2 && fail "$case on $1" ;;
    esac
  done
}

# What a package holds, one "type+mode path" line per member, sorted; a Windows .zip keeps no
# Unix modes, so only its paths.
listing() {
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '{print $1, $6}' ;;
    *.tar.gz) tar -tzvf "$1" | awk '{print $1, $6}' ;;
    *.zip) unzip -Z1 "$1" ;;
  esac | sed 's|^\(.* \)\./|\1|' | sort -k2,2
}

# Renders both manual pages under the manual path $1 as man does.
check_pages() {
  local page
  for page in unifdraw permsweep; do
    bash "$source_dir/tests/man/check_page.sh" "$1" "$page" "$version" "$date" || fail "$1: $page"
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
    *windows*) launcher=("${windows_launcher[@]}") ;;
  esac
  root=$work/$name
  mkdir -p "$root"
  case $name in
    *.deb)
      [[ $(dpkg-deb -f "$package" Version) == "$version-1" ]] || fail "$name: control Version is not $version-1"
      lintian --fail-on error,warning "$package" || fail "$name: lintian"
      dpkg-deb -x "$package" "$root"
      check_programs "$root/usr/bin"
      check_pages "$root/usr/share/man"
      ;;
    *.tar.gz)
      tar -xzf "$package" -C "$root"
      check_programs "$root/${name%.tar.gz}/bin"
      check_pages "$root/${name%.tar.gz}/share/man"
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
