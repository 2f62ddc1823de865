#!/usr/bin/env bash
# Proves the packages of HEAD reproducible and checks them, for CI. Two source exports of HEAD
# (what a release tarball holds: no git history) build side by side in a scratch folder, the
# first every package, the second one of each kind: the native and a cross-built .tar.gz, .deb,
# .rpm and Arch package, the Windows .zip and the WASI .tar.gz. Every package both built must
# come out byte for byte the same; then check-packages.sh checks the first set, which needs qemu
# and wine, and which is left in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/kinds.sh  # release_version too
source tools/side_by_side.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The second export's packages: this machine's of every kind, and the cross-built ones of the
# first architecture that has a .deb, an .rpm and an Arch package. Each program build among them
# is built once, so that is six builds.
cross=""
pick_cross() {
  [[ -n $cross || -z $(deb_architecture) || $arch_rpm == - || $arch_pacman == - ]] ||
    cross=$arch_debian
}
for_each_architecture pick_cross
second=()
pick_second() {
  [[ -n $arch_triple && $arch_debian != "$cross" ]] || second+=("$package_name")
}
for_each_package pick_second
for copy in first second; do
  mkdir "$scratch/$copy"
  git archive HEAD | tar -x -C "$scratch/$copy"
done
side_by_side first "$scratch/first/packaging/build-packages.sh"
side_by_side second "$scratch/second/packaging/build-packages.sh" "${second[@]}"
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
