#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, what one level of work needs, and nothing that is already there:
#   run   build the programs (CMake, make, g++)
#   test  also build and run the test suite (qemu runs older x86-64 processors) and the
#         benchmarks' smoke runs
#   dev   also every gate of .ci/run: other compilers, sanitizers, clang-tidy, cross builds under
#         wine and qemu, packages and their checks
# Runs apt-get as root, through sudo when started by another user. Usage: tools/setup.sh LEVEL
set -euo pipefail

# The cross builds' architectures, one row each of cmake/debian-architectures.txt: Debian's name
# and the cross compiler's triple, and whether Debian 12 has packages to make theirs against.
architectures=() triples=()
while read -r architecture triple _ _ _ release _; do
  [[ -n $architecture && $architecture != \#* ]] || continue
  triples+=("g++-$triple")
  ((release > 12)) || architectures+=("$architecture")
done <"$(dirname "$0")/../cmake/debian-architectures.txt"

run=(cmake make g++)
test=("${run[@]}" libgtest-dev libbenchmark-dev man-db strace qemu-user)
dev=("${test[@]}" clang clang-tidy clang-format libclang-rt-14-dev googletest g++-11 clang-16
  libc++-14-dev libc++abi-14-dev g++-mingw-w64-x86-64-posix wine wine64 "${triples[@]}"
  dpkg-dev lintian zip unzip hyperfine)

case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  dev) packages=("${dev[@]}") ;;
  *)
    echo "usage: $0 run|test|dev" >&2
    exit 2
    ;;
esac

as_root=()
if ((EUID != 0)); then
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# A cross-built Debian package's dependencies are computed from Debian's own libraries of its
# architecture, which apt downloads (nothing foreign is installed) once dpkg knows the
# architecture. Added after the installs, so that none of them brings in a recommended foreign
# package (wine64 recommends the i386 wine32).
if [[ $1 == dev ]]; then
  added=false
  for architecture in "${architectures[@]}"; do
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
      "${as_root[@]}" dpkg --add-architecture "$architecture"
      added=true
    fi
  done
  if $added; then
    "${as_root[@]}" apt-get update
  fi
fi
