# shellcheck shell=bash
# The one shell reader of cmake/debian-architectures.txt, for scripts to source; it takes nothing
# and gives one function:
# for_each_architecture COMMAND... runs COMMAND once per row, with the row's columns in
# arch_debian, arch_triple, arch_libs, arch_rpm and arch_pacman, the Debian releases that have
# the architecture in the array arch_deb (empty for none), and the row's emulator with the cross
# compiler's libraries in the arrays arch_launcher (on qemu's default model) and
# arch_baseline_launcher (on the level table's baseline model, with no level's feature).
[[ -z ${numexp_read_tools_architectures:-} ]] || return 0  # read once, however many files source it
numexp_read_tools_architectures=1
architectures_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/debian-architectures.txt
# shellcheck source=tools/levels.sh
source "$(dirname "${BASH_SOURCE[0]}")/levels.sh"

for_each_architecture() {
  local arch_debian arch_triple arch_qemu arch_libs arch_deb arch_deb_column arch_baseline
  local arch_rpm arch_pacman arch_launcher arch_baseline_launcher
  # shellcheck disable=SC2034 # the row's columns, which COMMAND reads
  while read -r -u 3 arch_debian arch_triple _ arch_qemu arch_libs arch_deb_column arch_rpm \
    arch_pacman; do
    [[ -n $arch_debian && $arch_debian != \#* ]] || continue
    arch_deb=()
    [[ $arch_deb_column == - ]] || IFS=, read -ra arch_deb <<<"$arch_deb_column"
    arch_baseline=$(level_baseline_model "$arch_debian")
    arch_launcher=("$arch_qemu" -L "/usr/$arch_triple")
    arch_baseline_launcher=("${arch_launcher[@]}")
    [[ $arch_baseline == - ]] || arch_baseline_launcher+=(-cpu "$arch_baseline")
    "$@"
  done 3<"$architectures_table"
}
