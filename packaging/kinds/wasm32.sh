# shellcheck shell=bash
# The WebAssembly (wasm32-wasi) modules in a .tar.gz, made here only, with their node runner;
# checked by unpacking it, its modules run by that runner, and 128-bit vector instructions in
# permsweep, which the sweep's lanes use.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
wasm32_programs=wasm32
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# wasi, here only.
wasm32_architecture() {
  [[ -n $arch_triple ]] || echo wasi
}

# The package file of the architecture $1.
wasm32_file() {
  echo "numexp-$release_version-wasm32-$1.tar.gz"
}

# Packs the modules of the build folder $1 for the architecture $2 into the folder $5.
wasm32_pack() {
  archive_pack "$1" "$5" "$(wasm32_file "$2")"
}

# What the package $1 holds, its top folder named PACKAGE.
wasm32_listing() {
  archive_listing "$1"
}

# Checks the package $1's members and SIMD128, and unpacks it into the folder $2.
wasm32_check() {
  local vector
  release_toolchains  # llvm-objdump of the clang that built the modules
  archive_check "$1" "$2"
  installed_programs=$2/$(basename "$1" .tar.gz)/bin
  installed_pages=$2/$(basename "$1" .tar.gz)/share/man
  vector=$("llvm-objdump-$release_newest_clang" -d "$installed_programs/permsweep" | grep -cE '\b(v128|i32x4)\.' || true)
  ((vector > 0)) || fail "$1: permsweep holds no 128-bit vector instruction"
}

# Removes the unpacked package $1 from the folder $2.
wasm32_remove() {
  rm -r "${2:?}/$(basename "$1" .tar.gz)"
}

# The modules run by the package's own node runner in the folder $1.
wasm32_launcher() {
  echo "$1/wasi-run"
}
