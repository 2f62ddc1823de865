#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, what one level of work needs, and nothing that is already there:
#   run   build the programs (CMake, make, g++)
#   test  also build and run the test suite (qemu runs older x86-64 processors) and the
#         benchmarks' smoke runs
#   dev   also every gate of .ci/run: other compilers, sanitizers, clang-tidy, cross builds under
#         wine and qemu, packages and their checks, the signed release site and its proof
# Runs apt-get as root, through sudo when started by another user. Usage: tools/setup.sh LEVEL
set -euo pipefail

# The cross compiler of every architecture, and each Debian architecture with the releases that
# have it (amd64 in every one).
source "$(dirname "$0")/architectures.sh"
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"  # as_root
# shellcheck source=tools/releases.sh
source "$(dirname "$0")/releases.sh"
# shellcheck source=tools/debian-libraries.sh
source "$(dirname "$0")/debian-libraries.sh"
cross_compilers=() deb_architectures=("amd64=${debian_releases[*]}")
add_architecture() {
  cross_compilers+=("g++-$arch_triple")
  ((${#arch_deb[@]} == 0)) || deb_architectures+=("$arch_debian=${arch_deb[*]}")
}
for_each_architecture add_architecture

run=(cmake make g++)
test=("${run[@]}" libgtest-dev libbenchmark-dev man-db strace qemu-user)
# Every gate's tools; the versioned compilers and their runtimes are the release's row of
# cmake/debian-releases.txt: the oldest GCC, the default clang's sanitizer runtime and libc++, the
# newest clang with its WebAssembly runtimes.
dev() {
  release_toolchains
  local gcc=$release_gcc clang=$release_clang newest=$release_newest_clang
  dev=("${test[@]}" clang clang-tidy clang-format shellcheck googletest "g++-$gcc"
    "libclang-rt-$clang-dev" "libc++-$clang-dev" "libc++abi-$clang-dev" "clang-$newest"
    "llvm-$newest" "lld-$newest" wasi-libc "libc++-$newest-dev-wasm32"
    "libclang-rt-$newest-dev-wasm32" nodejs g++-mingw-w64-x86-64-posix wine wine64
    "${cross_compilers[@]}" dpkg-dev build-essential debhelper lintian reprotest disorderfs faketime
    diffoscope-minimal locales-all zip unzip hyperfine rpm rpmlint
    pacman-package-manager makepkg libarchive-tools zstd fakeroot fakechroot gnupg gpgv apt-utils
    createrepo-c dnf zypper)
}

case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  dev)
    dev
    packages=("${dev[@]}")
    ;;
  *)
    echo "usage: $0 run|test|dev" >&2
    exit 2
    ;;
esac

# Installed without what they recommend: reprotest recommends diffoscope-minimal, which recommends
# a reader for every file format (some 800 packages), and comparing .deb files needs none of them.
without_recommends=" reprotest diffoscope-minimal "
missing=() lean=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  if [[ $without_recommends == *" $p "* ]]; then
    lean+=("$p")
  else
    missing+=("$p")
  fi
done
if ((${#missing[@]} + ${#lean[@]})); then
  as_root apt-get update
fi
if ((${#missing[@]})); then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
if ((${#lean[@]})); then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${lean[@]}"
fi

# A .deb's dependencies are computed from, and checked against, Debian's own libraries of each
# release and architecture it serves, which apt-get downloads with a configuration of its own
# (the host's apt is left as it is) and which are unpacked, not installed, where the packaging
# reads them (tools/debian-libraries.sh).
if [[ $1 == dev ]]; then
  as_root install -d -o "$(id -u)" -g "$(id -g)" "$debian_libraries"
  fetch_debian_libraries "${deb_architectures[@]}"
fi
