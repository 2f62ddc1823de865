#!/usr/bin/env bash
# Checks the packages in a folder as a distribution would: lintian on each .deb, rpmlint and rpm's
# own install, verify and erase of each .rpm, and pacman's install and verify of each Arch
# package, in a scratch root; each package's listing against packaging/expected and its members'
# owner and time, every end-to-end case of tests/programs/cases.sh on the programs of each
# unpacked or installed package (under qemu for another Linux architecture, as
# tools/architectures.sh names it, wine for Windows and the package's own node runner for WASI),
# and the manual pages.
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
[[ -x $PRINT_SAMPLE ]] ||
  fail "no $PRINT_SAMPLE: build it with cmake --workflow --preset test, or name one in PRINT_SAMPLE"
source "$source_dir/packaging/release.sh"
source "$source_dir/tools/architectures.sh"
# The emulator of each package's processor, by the name the package gives it.
declare -A launchers=([windows-x86_64]=wine)
add_launcher() {
  launchers[$arch_debian]=${arch_launcher[*]}
  [[ $arch_rpm == - ]] || launchers[$arch_rpm]=${arch_launcher[*]}
  [[ $arch_pacman == - ]] || launchers[$arch_pacman]=${arch_launcher[*]}
}
for_each_architecture add_launcher
cases=$(bash "$source_dir/tests/programs/cases.sh" list)

# Runs every end-to-end case on the programs in folder $1 through the launcher $2...; a case that
# needs what a package does not hold (the level helper, say) is skipped.
check_programs() {
  local case status output
  output=$(mktemp -p "$work")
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
    *.rpm) rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$1" | sed 's| /| |' ;;
    *.tar.gz) tar -tzvf "$1" | awk '{print $1, $6}' ;;
    *.tar.zst) tar --zstd -tvf "$1" | awk '{print $1, $6}' ;;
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
    *.tar.zst) members=$(tar --zstd -tv --numeric-owner --full-time -f "$1") ;;
  esac
  if [[ $1 == *.rpm ]]; then
    members=$(rpm -qp --qf '[%{FILEUSERNAME}/%{FILEGROUPNAME} %{FILEMTIMES}\n]' "$1")
    expected=root/root
  elif [[ $1 == *.zip ]]; then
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

# Checks the .rpm $1 in the scratch root $2, its programs run through the launcher $3...: its
# version, the libraries rpm found it needs and rpmlint's verdict; installed, rpm -V and every
# case on its programs and pages; erased, nothing of it left.
check_rpm() {
  local package=$1 root=$2 info requires
  shift 2
  info=$(rpm -qpi "$package")
  [[ $info == *$'\n'"Version     : $release_version"$'\n'"Release     : 1"$'\n'* ]] ||
    fail "$package is not release $release_version-1: $info"
  requires=$(rpm -qpR "$package")
  [[ $requires == *$'\n'libc.so.6* && $requires == *$'\n'libstdc++.so.6* ]] ||
    fail "$package does not require libc and libstdc++: $requires"
  if ! rpmlint -c "$source_dir/packaging/rpm/rpmlint.toml" "$package" >"$root.lint" ||
    ! grep -q ' 0 errors, 0 warnings' "$root.lint"; then
    cat "$root.lint" >&2
    fail "$package: rpmlint"
  fi
  rpm --root "$root" --initdb
  rpm --root "$root" --nodeps --ignorearch -i "$package"
  rpm --root "$root" --nodeps -V numexp || fail "$package: rpm -V"
  check_programs "$root/usr/bin" "$@"
  check_pages "$root/usr/share/man"
  rpm --root "$root" -e numexp
  [[ -z $(find "$root/usr" ! -type d -o -name 'numexp*') ]] ||
    fail "$package: rpm -e left files behind"
}

# Checks the Arch package $1 for the architecture $3 in the scratch root $2, its programs run
# through the launcher $4...: its version and dependencies; installed, pacman -Qkk and every case
# on its programs and pages.
check_pacman() {
  local package=$1 root=$2 architecture=$3 info
  shift 3
  info=$(pacman -Qip "$package")
  [[ $info == *$'\n'"Depends On      : glibc  gcc-libs"$'\n'* ]] ||
    fail "$package does not depend on glibc and gcc-libs: $info"
  mkdir -p "$root/var/lib/pacman"
  pacman --root "$root" --dbpath "$root/var/lib/pacman" --arch "$architecture" --noconfirm \
    --noprogressbar -Udd "$package"
  pacman --root "$root" --dbpath "$root/var/lib/pacman" -Qkk numexp || fail "$package: pacman -Qkk"
  check_programs "$root/usr/bin" "$@"
  check_pages "$root/usr/share/man"
}

# Checks the unpacked WASI archive in folder $1: every case on its modules through its own node
# runner, its pages, and 128-bit vector instructions in permsweep, which the sweep's lanes use.
check_wasi() {
  local vector
  check_programs "$1/bin" "$1/bin/wasi-run"
  check_pages "$1/share/man"
  vector=$(llvm-objdump-16 -d "$1/bin/permsweep" | grep -cE '\b(v128|i32x4)\.' || true)
  ((vector > 0)) || fail "$1/bin/permsweep holds no 128-bit vector instruction"
}

# Checks the package $1: its name, listing, control fields and lintian's verdict, its programs
# and its manual pages.
check_package() {
  local package=$1 name stem kind processor launcher root
  name=$(basename "$package")
  echo "== $name ($(stat -c %s "$package") bytes)"
  [[ $name == *"$release_version"* ]] || fail "$name does not carry version $release_version"
  stem=${name%.*}
  stem=${stem%.tar}
  stem=${stem%.pkg}
  kind=${name#"$stem".}
  [[ $name != *-wasm32-wasi.tar.gz ]] || kind=wasm32-wasi.$kind
  diff -u "$expected_dir/$kind.txt" <(listing "$package" | sed "s|$stem/|PACKAGE/|") ||
    fail "$name holds other files than expected"
  check_members "$package" || fail "$name: not every member is owned by root and of one time"

  case $name in
    *.deb) processor=${stem##*_} ;;
    *.rpm) processor=${stem##*.} ;;
    *.pkg.tar.zst) processor=${stem##*-} ;;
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
    *.rpm) check_rpm "$package" "$root" "${launcher[@]}" ;;
    *.pkg.tar.zst) check_pacman "$package" "$root" "$processor" "${launcher[@]}" ;;
    *-wasm32-wasi.tar.gz)
      tar -xzf "$package" -C "$root"
      check_wasi "$root/$stem"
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
for package in "$packages"/*.deb "$packages"/*.rpm "$packages"/*.pkg.tar.zst "$packages"/*.tar.gz \
  "$packages"/*.zip; do
  found=$((found + 1))
  side_by_side "$(basename "$package")" check_package "$package"
done
side_by_side_wait || fail "packages failed their checks"
((found > 0)) || fail "no packages in $packages"
(cd "$packages" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
echo "$found packages checked"
