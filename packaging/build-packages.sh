#!/usr/bin/env bash
# Builds every package into build/package and writes their SHA-256 sums to SHA256SUMS there: the
# x86-64 Linux and Windows ones, and for each architecture of cmake/debian-architectures.txt a
# static archive and, where Debian 12 has the architecture, a .deb. Every embedded time is
# SOURCE_DATE_EPOCH, by default the last commit's (packaging/package.cmake). The packages are
# built side by side, one per processor (SIDE_BY_SIDE_JOBS).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/side_by_side.sh
source tools/architectures.sh
rm -rf build/package
for package in linux-x86_64 linux-x86_64-deb windows-x86_64; do
  side_by_side "$package" cmake --workflow --preset "package-$package"
done
cross_packages() {
  side_by_side "$arch_debian" env NUMEXP_TRIPLE="$arch_triple" cmake --workflow --preset package-linux-cross
  if [[ $arch_deb == yes ]]; then
    side_by_side "$arch_debian-deb" env NUMEXP_TRIPLE="$arch_triple" \
      cmake --workflow --preset package-linux-cross-deb
  fi
}
for_each_architecture cross_packages
side_by_side_wait
cd build/package
sha256sum -- *.tar.gz *.deb *.zip >SHA256SUMS
cat SHA256SUMS
