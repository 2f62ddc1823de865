#!/usr/bin/env bash
# Proves the packages of HEAD reproducible and checks them, for CI. Two source exports of HEAD
# (what a release tarball holds: no git history) build side by side in a scratch folder, the
# first every package, the second one of each kind: the native and a cross-built .tar.gz, .deb,
# .rpm and Arch package, the Windows .zip and the WASI .tar.gz. Every package both built must
# come out byte for byte the same; then check-packages.sh checks the first set, which needs qemu
# and wine, and which is left in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/architectures.sh
source tools/side_by_side.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The cross-built kinds are those of the first architecture that has a .deb, an .rpm and an
# Arch package.
cross=()
pick_cross() {
  [[ -n ${cross[*]} || $arch_deb != yes || $arch_rpm == - || $arch_pacman == - ]] ||
    cross=("$arch_debian" "$arch_rpm" "$arch_pacman")
}
for_each_architecture pick_cross
for copy in first second; do
  mkdir "$scratch/$copy"
  git archive HEAD | tar -x -C "$scratch/$copy"
done
side_by_side first "$scratch/first/packaging/build-packages.sh"
side_by_side second "$scratch/second/packaging/build-packages.sh" linux-x86_64 "linux-${cross[0]}" \
  deb-amd64 "deb-${cross[0]}" rpm-x86_64 "rpm-${cross[1]}" pacman-x86_64 "pacman-${cross[2]}" \
  windows-x86_64 wasm32-wasi
side_by_side_wait

sums=("$scratch"/{first,second}/build/package/SHA256SUMS)
status=0
differing=$(grep -vxFf "${sums[@]}") || status=$?
if ((status != 1)); then
  echo "built twice, packages differ: the second export's sums, then the first's" >&2
  echo "$differing" >&2
  cat "${sums[0]}" >&2
  exit 1
fi
echo "$(wc -l <"${sums[1]}") packages built twice came out the same"
packaging/check-packages.sh "$scratch/first/build/package"
# The packages checked stay in build/package, where the release site's proof takes them.
rm -rf build/package
mkdir -p build
cp -a "$scratch/first/build/package" build/
