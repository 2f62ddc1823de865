# shellcheck shell=bash
# The package kinds, for scripts to source. Each kind is packaging/kinds/KIND.sh, which says in
# one place how its packages are named, packed, listed and checked; build-packages.sh and
# check-packages.sh go through package_kinds and nothing else, so a kind is built and checked
# alike or stops both. A kind defines KIND_programs, the program build it packs (archive:
# static; windows; wasm32; recipe: none, its family's own tool builds the package from the
# release's source tarball by the family's recipe), and these functions, which read the row of
# the architecture being packed or checked (the arch_* variables of tools/architectures.sh):
#   KIND_architecture       the package's architecture in its family's naming, or nothing
#   KIND_file ARCH          the package file's name
#   KIND_pack BUILD ARCH TARBALL FIELDS OUT
#                           packs the programs of the build folder BUILD into the folder OUT; a
#                           recipe kind builds them there from the source tarball TARBALL, its
#                           recipe filled with the fields of the file FIELDS (fill.cmake's)
#   KIND_listing FILE       what the package holds: "type+mode path" lines
#   KIND_check FILE ROOT    checks its metadata and members, installs or unpacks it into the
#                           folder ROOT and sets installed_programs and installed_pages there
#   KIND_remove FILE ROOT   removes it from ROOT, and fails if anything is left
# and optionally KIND_launcher PROGRAMS, the launcher of its programs when not the row's,
# KIND_source_files, the files of the family's source package that KIND_pack makes beside this
# machine's package (one a line), with KIND_check_source FOLDER, which checks them there, and
# KIND_publish SITE FOLDER, which adds the kind's packages of FOLDER to its repository on the
# release site SITE, signed (packaging/publish.sh), with KIND_maintainer FILE, which prints the
# maintainer and home page ("NAME <ADDRESS>, URL") that the package, or the source package file,
# FILE names (nothing for a file that names none).
# The package named KIND-ARCH is the file KIND_file ARCH; its listing is
# packaging/expected/KIND.txt.
[[ -z ${numexp_read_packaging_kinds:-} ]] || return 0  # read once, however many files source it
numexp_read_packaging_kinds=1
package_kinds=(deb rpm pacman linux windows wasm32)
kind_functions=(architecture file pack listing check remove)
kinds_dir=$(dirname "${BASH_SOURCE[0]}")/kinds

# shellcheck source=packaging/kinds/common.sh
source "$kinds_dir/common.sh"
for kind in "${package_kinds[@]}"; do
  # shellcheck disable=SC1090 # each kind's file is checked on its own, and sources common.sh
  source "$kinds_dir/$kind.sh"
  programs=${kind}_programs
  if [[ -z ${!programs:-} ]]; then
    echo "$kinds_dir/$kind.sh sets no $programs" >&2
    exit 1
  fi
  for function in "${kind_functions[@]}"; do
    if ! declare -F "${kind}_$function" >/dev/null; then
      echo "$kinds_dir/$kind.sh defines no ${kind}_$function" >&2
      exit 1
    fi
  done
done
unset kind programs function

# The configure preset of each program build, natively and (-cross) for a triple of the table.
declare -A program_presets=([archive]=package-linux-x86_64 [archive-cross]=package-linux-cross
  [windows]=package-windows-x86_64
  [wasm32]=package-wasm32-wasi)

# for_each_package COMMAND... runs COMMAND once per package this tree makes, in the order of the
# kinds and, within a kind, of the architectures (this machine's first), with the row's arch_*
# variables and package_kind, package_arch, package_name, package_file, package_programs,
# package_preset and package_build (the program build's preset and folder under the tree; a
# recipe kind's has no preset and a folder of its own). This machine's row is x86-64's.
for_each_package() {
  local package_kind package_arch package_name package_file package_programs package_preset
  local package_build
  for package_kind in "${package_kinds[@]}"; do
    native_architecture for_each_package_of_row "$@"
    for_each_architecture for_each_package_of_row "$@"
  done
}

# package_files prints, for a COMMAND of for_each_package, the current package's file and, on
# this machine's row, where its kind makes them beside it, the files of the kind's source package
# (KIND_source_files), one a line.
package_files() {
  echo "$package_file"
  [[ -z $arch_triple ]] && declare -F "${package_kind}_source_files" >/dev/null || return 0
  "${package_kind}_source_files"
}

# Runs COMMAND... for the package of package_kind on the current row, if the kind has one there.
for_each_package_of_row() {
  package_arch=$("${package_kind}_architecture")
  [[ -n $package_arch ]] || return 0
  # shellcheck disable=SC2034 # read by COMMAND
  package_name=$package_kind-$package_arch
  # shellcheck disable=SC2034 # read by COMMAND
  package_file=$("${package_kind}_file" "$package_arch")
  local programs_var=${package_kind}_programs
  package_programs=${!programs_var}
  if [[ $package_programs == recipe ]]; then
    package_preset=""
    # shellcheck disable=SC2034 # read by COMMAND
    package_build=build/recipe-$package_name
  else
    package_preset=${program_presets[$package_programs${arch_triple:+-cross}]}
    # shellcheck disable=SC2034 # read by COMMAND
    package_build=build/$package_preset${arch_triple:+-$arch_triple}  # the presets' binaryDir
  fi
  "$@"
}
