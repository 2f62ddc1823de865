#!/usr/bin/env bash
# Checks the packages in a folder as their families would, each by its kind (packaging/kinds.sh):
# its listing against packaging/expected, its metadata and members, an install (or unpack) into a
# scratch root, the family's own verify and removal; each family's source package by its kind,
# and the source tarball unpacked, holding this release. A file in the folder that no kind makes
# fails the check. Each package, a program build of its own, runs every end-to-end case of
# tests/programs/cases.sh on its installed programs (under qemu for another Linux architecture,
# on the baseline model of tools/architectures.sh, wine for Windows and the package's own node
# runner for WASI); but of an architecture's recipe packages, in the kinds' order, only the
# first: the others run permsweep's whole run and unifdraw once. Each recipe package is held to
# the static archive's instructions on every model of the level table (check-levels.sh), which
# proves its levels and optimization where a whole run on each model would take minutes. Every
# ELF program needs no newer GLIBC_ and GLIBCXX_ versions than the README's row of its package
# states, a table of the Debian release the release is built on; built on a later release, no
# newer than that release's libraries define. Each .deb's Depends
# resolve in every Debian release it serves. The distribution packages name one maintainer and
# home page; the manual pages render; SHA256SUMS matches.
# The real-clock cases compare with the sample of PRINT_SAMPLE, a native unifdraw_print_sample,
# by default the test build's. The packages are checked side by side, one per processor.
# Installs nothing on this machine; runs as root or not (pacman, which refuses others, under
# fakeroot).
# Usage: check-packages.sh [FOLDER], by default build/package.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$source_dir/build/package}" && pwd)
expected_dir=$source_dir/packaging/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all STRACE=${STRACE:-$(command -v strace)}
export PRINT_SAMPLE=${PRINT_SAMPLE:-$source_dir/build/test/bin/unifdraw_print_sample}

source "$source_dir/tools/common.sh"  # fail
[[ -x $PRINT_SAMPLE ]] ||
  fail "no $PRINT_SAMPLE: build it with cmake --workflow --preset test, or name one in PRINT_SAMPLE"
source "$source_dir/packaging/kinds.sh"
# shellcheck source=tools/debian-libraries.sh
source "$source_dir/tools/debian-libraries.sh"  # debian_host_release
source "$source_dir/tools/side_by_side.sh"
cases=$(bash "$source_dir/tests/programs/cases.sh" list)
quick_case=unifdraw_real_clock_prints_the_sample_of_its_second
bytes_case=permsweep_prints_its_exact_bytes_ignoring_arguments_and_closed_input
mkdir "$work/maintainers"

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

# Renders both manual pages under the manual path $1 as man does.
check_pages() {
  local page
  for page in unifdraw permsweep; do
    bash "$source_dir/tests/man/check_page.sh" "$1" "$page" "$release_version" "$release_date" ||
      fail "$1: $page"
  done
}

# Prints the symbol versions that the README's package table states the programs of the package
# file $1 need at most (its "needs" column: "none" for none); the first row whose package, with
# ARCH for any architecture, names the file. Fails when no row does.
readme_needs() {
  local package needs pattern
  while IFS='|' read -r _ package _ needs _; do
    pattern=$(tr -d '` ' <<<"$package")
    pattern=${pattern//ARCH/*}
    pattern=${pattern//VERSION/$release_version}
    # shellcheck disable=SC2053 # the row's name is a pattern
    if [[ $1 == $pattern ]]; then
      grep -oE '[A-Z]+_[0-9.]+[0-9]|none' <<<"$needs" || true
      return
    fi
  done < <(grep '^| `numexp' "$source_dir/README.md")
  fail "README.md's package table has no row for $1"
}

# Expects every ELF program in the folder $2 of the package $1 to need no newer GLIBC_ or
# GLIBCXX_ version than the README's row of the package states, and none at all where it says
# "none". The table is the floors of the Debian release the release is built on; a package
# built on a later one that links against the system's libraries is held to that release's.
check_needs() {
  local stated program needed family newest promised
  for program in "$2"/permsweep "$2"/unifdraw; do
    [[ -e $program && $(head -c 4 "$program") == $'\x7fELF' ]] || continue
    stated=$(readme_needs "$1")
    [[ -n $stated ]] || fail "README.md's row for $1 states no versions"
    if [[ $stated != none && $debian_host_release != "${debian_releases[0]}" ]]; then
      stated=$(debian_host_floors) || fail "$1: no floors of this machine's libraries"
    fi
    needed=$(readelf -W -V "$program" | sed -n 's/.* Name: \([A-Z]*_[0-9.]*\) .*/\1/p')
    if [[ $stated == none ]]; then
      [[ -z $needed && $(readelf -W -d "$program") != *"(NEEDED)"* ]] ||
        fail "$1: $(basename "$program") needs libraries, which README.md says it does not: $needed"
      continue
    fi
    for family in GLIBC GLIBCXX; do
      newest=$(grep "^${family}_" <<<"$needed" | sort -V | tail -n 1)
      [[ -n $newest ]] || continue
      promised=$(grep "^${family}_" <<<"$stated" || true)
      [[ -n $promised &&
        $(printf '%s\n' "$newest" "$promised" | sort -V | tail -n 1) == "$promised" ]] ||
        fail "$1: $(basename "$program") needs $newest, newer than ${promised:-none} of $floors"
    done
  done
}

# What the linked programs' symbol versions are held to: the README's package table, which
# states the floors of the Debian release the release is built on, or on a later release the
# newest versions of that release's own libraries.
if [[ $debian_host_release == "${debian_releases[0]}" ]]; then
  floors="README.md's package table (Debian $debian_host_release's, where the release is built)"
else
  floors="Debian $debian_host_release's libraries, where these are built (README.md's package"
  floors+=" table is Debian ${debian_releases[0]}'s, where the release is built)"
fi

# Checks the package file $1 of the current package, running every case on its programs if $2 is
# true, else the quick one.
check_package() {
  local package=$1 name root launcher=("${arch_baseline_launcher[@]}") installed_programs
  local installed_pages
  name=$(basename "$package")
  echo "== $name ($(stat -c %s "$package") bytes)"
  diff -u "$expected_dir/$package_kind.txt" <("${package_kind}_listing" "$package" | sort -k2,2) ||
    fail "$name holds other files than expected"
  root=$work/$name
  mkdir "$root"
  "${package_kind}_check" "$package" "$root"
  if declare -F "${package_kind}_maintainer" >/dev/null; then
    "${package_kind}_maintainer" "$package" >"$work/maintainers/$name"
  fi
  if declare -F "${package_kind}_launcher" >/dev/null; then
    read -ra launcher <<<"$("${package_kind}_launcher" "$installed_programs")"
  fi
  check_needs "$name" "$installed_programs"
  [[ $package_programs != recipe ]] || bash "$source_dir/packaging/check-levels.sh" \
    "$source_dir/build/test/bench/counters" "$arch_debian" "$installed_programs" \
    "$packages/$(linux_file "$(linux_architecture)")" "${arch_launcher[@]}" ||
    fail "$name: not the static archive's optimization and levels"
  if $2; then
    check_programs "$installed_programs" "${launcher[@]}"
  else
    bash "$source_dir/tests/programs/cases.sh" "$bytes_case" "$installed_programs" \
      "${launcher[@]}" || fail "$bytes_case on $name"
    bash "$source_dir/tests/programs/cases.sh" "$quick_case" "$installed_programs" \
      "${launcher[@]}" || fail "$quick_case on $name"
    echo "  $quick_case: passed"
  fi
  [[ -z $installed_pages ]] || check_pages "$installed_pages"
  "${package_kind}_remove" "$package" "$root"
  echo "$name: listing, metadata, install, programs, pages and removal as expected"
}

# Notes the current package's file, and on this machine's row its family's source package's, as
# ones a kind makes.
note_known() {
  local file
  while read -r file; do
    known[$file]=1
  done < <(package_files)
}

# Checks the source files of the current package's kind, if the kind has them.
start_source_check() {
  [[ -z $arch_triple && -e $packages/$package_file ]] || return 0
  declare -F "${package_kind}_check_source" >/dev/null || return 0
  side_by_side "source-$package_kind" "${package_kind}_check_source" "$packages"
}

# Expects the source tarball $1 to unpack into one folder named for this release, whose
# CHANGELOG.md's top entry is this release's.
check_tarball() {
  local tree=$work/tarball stem=numexp-$release_version
  mkdir "$tree"
  tar -xzf "$1" -C "$tree"
  [[ $(ls "$tree") == "$stem" ]] || fail "$1 does not unpack into $stem alone"
  [[ $(sed -n '/^## \[/{p;q}' "$tree/$stem/CHANGELOG.md") == "## [$release_version] - $release_date" ]] ||
    fail "$1 does not hold release $release_version"
  echo "$(basename "$1"): the tree of release $release_version"
}

# Starts the check of the current package if its file is in the folder; all but the first recipe
# package of its architecture run every case.
start_check() {
  local whole=true
  [[ -e $packages/$package_file ]] || return 0
  if [[ $package_programs == recipe ]]; then
    [[ -z ${recipe_run_whole[$arch_debian]:-} ]] || whole=false
    recipe_run_whole[$arch_debian]=$package_file
  fi
  checked+=("$package_file")
  ! $whole || run_whole+=("$package_file")
  side_by_side "$package_file" check_package "$packages/$package_file" "$whole"
}

declare -A known recipe_run_whole
checked=() run_whole=()
echo "The linked programs are held to $floors"
for_each_package note_known
for package in "$packages"/*; do
  name=$(basename "$package")
  [[ $name == SHA256SUMS || $name == "$release_tarball" || -n ${known[$name]:-} ]] ||
    fail "$name: no package kind makes or checks it (packaging/kinds.sh)"
done
[[ -e $packages/$release_tarball ]] || fail "no source tarball $release_tarball in $packages"
check_tarball "$packages/$release_tarball"
for_each_package start_check
for_each_package start_source_check
side_by_side_wait || fail "packages failed their checks"
((${#checked[@]} > 0)) || fail "no packages in $packages"
maintainers=$(find "$work/maintainers" -type f -exec cat {} + | sort -u)
[[ $maintainers != *$'\n'* ]] ||
  fail "the distribution packages name different maintainers or home pages: $maintainers"
(cd "$packages" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
echo "${#checked[@]} packages checked, ${#run_whole[@]} of them through every case;" \
  "maintainer and home page ${maintainers:-none}"
