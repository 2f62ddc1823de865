# The one shell reader of cmake/debian-architectures.txt, for scripts to source.
# for_each_architecture COMMAND... runs COMMAND once per row, with the row's columns in
# arch_debian, arch_triple, arch_libs, arch_deb, arch_rpm and arch_pacman, and the row's emulator
# (on qemu's default processor model) with the cross compiler's libraries in the array
# arch_launcher.
architectures_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/debian-architectures.txt

for_each_architecture() {
  local arch_debian arch_triple arch_qemu arch_libs arch_deb arch_rpm arch_pacman arch_launcher
  while read -r -u 3 arch_debian arch_triple _ arch_qemu arch_libs arch_deb _ arch_rpm \
    arch_pacman; do
    [[ -n $arch_debian && $arch_debian != \#* ]] || continue
    arch_launcher=("$arch_qemu" -L "/usr/$arch_triple")
    "$@"
  done 3<"$architectures_table"
}
