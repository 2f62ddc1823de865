#!/usr/bin/env bash
# Checks the packages in a folder as a distribution would: lintian on each .deb, each package's
# listing against packaging/expected and its members' owner and time, every end-to-end case of
# tests/programs/cases.sh on the programs of each unpacked package (under qemu for another Linux
# architecture, as tools/architectures.sh names it, and wine for Windows), and the manual pages.
# The real-clock cases compare with the sample of PRINT_SAMPLE, a native unifdraw_print_sample,
# by default the test build's. The packages are checked side by side, one per processor.
# Installs nothing on this machine.
# Usage: check-packages.sh [FOLDER], by default build/package.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$source_dir/build/package}" && pwd)
expected_dir=$source_dir/packaging/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all STRACE=${STRACE:-$(command -v strace)}
export PRINT_SAMPLE=${PRINT_SAMPLE:-$source_dir/build/test/bin/unifdraw_print_sample}

source "$source_dir/tests/programs/harness.sh"  # fail
source "$source_dir/packaging/release.sh"
source "$source_dir/tools/architectures.sh"
# The emulator of each package's processor, by the name the package gives it.
declare -A launchers=([windows-x86_64]=wine)
add_launcher() {
  launchers[$arch_debian]=${arch_launcher[*]}
}
for_each_architecture add_launcher
cases=$(bash "$source_dir/tests/programs/cases.sh" list)

# Runs every end-to-end case on the programs in folder $1 through the launcher $2...; a case that
# needs what a package does not hold (the pinned twin, say) is skipped.
check_programs() {
  local case status output=$1.case
  for case in $cases; do
    status=0
    bash "$source_dir/tests/programs/cases.sh" "$case" "$@" >"$output" 2>&1 || status=$?
    case $status in
      0) echo "  $case: passed" ;;
      77) echo "  $case: $(cat "$output")" ;;
      *) cat "$output" >&2 && fail "$case on $1" ;;
    esac
  done
}

# What a package holds, one "type+mode path" line per member (a .deb's root folder aside),
# sorted; a Windows .zip keeps no Unix modes, so only its paths.
listing() {
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '$6 != "./" {print $1, $6}' ;;
    *.tar.gz) tar -tzvf "$1" | awk '{print $1, $6}' ;;
    *.zip) unzip -Z1 "$1" ;;
  esac | sed 's|^\(.* \)\./|\1|' | sort -k2,2
}

# Expects every member of the package $1 to be owned by root and to carry one time, as a rebuild
# of the same source dates it; a .zip records no owner, and zipinfo marks a member that has no
# extra field (the Unix owner and times zip -X leaves out) with a -.
check_members() {
  local members expected=0/0
  case $1 in
    *.deb) members=$(dpkg-deb --fsys-tarfile "$1" | tar -tv --numeric-owner --full-time -f -) ;;
    *.tar.gz) members=$(tar -tzv --numeric-owner --full-time -f "$1") ;;
  esac
  if [[ $1 == *.zip ]]; then
    members=$(zipinfo -T "$1" | awk '$1 ~ /^-/ { print substr($5, 2), $7 }')
    expected=-
  else
    members=$(awk '{ print $2, $4, $5 }' <<<"$members")
  fi
  members=$(sort -u <<<"$members")
  [[ $members == "$expected "* && $members != *$'\n'* ]]
}

# Renders both manual pages under the manual path $1 as man does.
check_pages() {
  local page
  for page in unifdraw permsweep; do
    bash "$source_dir/tests/man/check_page.sh" "$1" "$page" "$release_version" "$release_date" ||
      fail "$1: $page"
  done
}

# Checks the package $1: its name, listing, control fields and lintian's verdict, its programs
# and its manual pages.
check_package() {
  local package=$1 name stem processor launcher root
  name=$(basename "$package")
  echo "== $name ($(stat -c %s "$package") bytes)"
  [[ $name == *"$release_version"* ]] || fail "$name does not carry version $release_version"
  stem=${name%.*}
  stem=${stem%.tar}
  diff -u "$expected_dir/${name#"$stem".}.txt" <(listing "$package" | sed "s|$stem/|PACKAGE/|") ||
    fail "$name holds other files than expected"
  check_members "$package" || fail "$name: not every member is owned by root and of one time"

  case $name in
    *.deb) processor=${stem##*_} ;;
    *windows*) processor=windows-x86_64 ;;
    *) processor=${stem##*-linux-} ;;
  esac
  read -ra launcher <<<"${launchers[$processor]:-}"
  root=$work/$name
  mkdir -p "$root"
  case $name in
    *.deb)
      [[ $(dpkg-deb -f "$package" Version) == "$release_version-1" ]] ||
        fail "$name: control Version is not $release_version-1"
      lintian --fail-on error,warning "$package" || fail "$name: lintian"
      dpkg-deb -x "$package" "$root"
      check_programs "$root/usr/bin" "${launcher[@]}"
      check_pages "$root/usr/share/man"
      ;;
    *.tar.gz)
      tar -xzf "$package" -C "$root"
      check_programs "$root/$stem/bin" "${launcher[@]}"
      check_pages "$root/$stem/share/man"
      ;;
    *.zip)
      unzip -q "$package" -d "$root"
      check_programs "$root/$stem" "${launcher[@]}"
      ;;
  esac
  echo "$name: listing, programs and pages as expected"
}

shopt -s nullglob
source "$source_dir/tools/side_by_side.sh"
found=0
for package in "$packages"/*.deb "$packages"/*.tar.gz "$packages"/*.zip; do
  found=$((found + 1))
  side_by_side "$(basename "$package")" check_package "$package"
done
side_by_side_wait || fail "packages failed their checks"
((found > 0)) || fail "no packages in $packages"
(cd "$packages" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
echo "$found packages checked"
