#!/usr/bin/env bash
# Builds every package into build/package and writes their SHA-256 sums to SHA256SUMS there.
# Every embedded time is SOURCE_DATE_EPOCH, by default the last commit's (packaging/package.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build/package
for package in linux-x86_64 linux-x86_64-deb linux-arm64 linux-arm64-deb windows-x86_64; do
  cmake --workflow --preset "package-$package"
done
cd build/package
sha256sum -- *.tar.gz *.deb *.zip >SHA256SUMS
cat SHA256SUMS
