#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, what one level of work needs, and nothing that is already there:
#   run   build the programs (CMake, make, g++)
#   test  also build and run the test suite (qemu runs older x86-64 processors) and the
#         benchmarks' smoke runs
#   dev   also every gate of .ci/run: other compilers, sanitizers, clang-tidy, cross builds under
#         wine and qemu, packages and their checks
# Runs apt-get as root, through sudo when started by another user. Usage: tools/setup.sh LEVEL
set -euo pipefail

run=(cmake make g++)
test=("${run[@]}" libgtest-dev libbenchmark-dev man-db strace qemu-user)
dev=("${test[@]}" clang clang-tidy clang-format libclang-rt-14-dev googletest g++-11 clang-16
  libc++-14-dev libc++abi-14-dev g++-mingw-w64-x86-64-posix wine wine64 g++-aarch64-linux-gnu
  qemu-user dpkg-dev lintian zip unzip libstdc++6:arm64 hyperfine)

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

# The ARM64 Debian package's dependencies are computed from Debian's own arm64 libraries.
if [[ $1 == dev ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
