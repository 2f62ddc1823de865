#!/usr/bin/env bash
# Proves the packages of HEAD reproducible and checks them, for CI. Two source exports of HEAD
# (what a release tarball holds: no git history) build side by side in a scratch folder, the
# first every package, the second one of each kind but Debian's: the native and a cross-built
# .tar.gz, .rpm and Arch package, the Windows .zip and the WASI .tar.gz. Every package both built
# must come out byte for byte the same. The .deb is proven the way Debian proves its own:
# reprotest builds the first export's source package (.dsc) again, varying what it can here
# (reprotest_variations), and must find the same .deb files as the first export's build, its
# control. Then check-packages.sh checks the first set, which needs qemu and wine, and which is
# left in build/package.
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/kinds.sh  # release_version too
source tools/side_by_side.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The second export's packages: this machine's of every kind but deb, and the cross-built ones of
# the first architecture that has a .deb, an .rpm and an Arch package. Each program build among
# them is built once, so that is five builds.
cross=""
pick_cross() {
  [[ -n $cross || -z $(deb_architecture) || $arch_rpm == - || $arch_pacman == - ]] ||
    cross=$arch_debian
}
for_each_architecture pick_cross
second=()
pick_second() {
  [[ $package_kind == deb || (-n $arch_triple && $arch_debian != "$cross") ]] ||
    second+=("$package_name")
}

# Prints reprotest's --vary option for what this machine lets it vary (build path, umask, locale,
# time zone, home, processors, time and the environment everywhere; file order where disorderfs
# can mount, through FUSE; host and domain name where a user namespace can be made, which a
# chroot cannot; kernel and address layout where setarch may change the personality), and on
# standard error each variation it leaves out, and why. Never the user and group: reprotest
# would run the build as another user through sudo -h, which sudo 1.9 refuses to run a command
# with, and that user would have to be made on the host.
reprotest_variations() {
  local probe left=(-user_group) why=("user_group: sudo -h, and a second user on the host")
  probe=$(mktemp -d)
  mkdir "$probe/tree" "$probe/mount"
  if disorderfs -q "$probe/tree" "$probe/mount" >/dev/null 2>&1; then
    fusermount -u "$probe/mount"
  else
    left+=(-fileordering) why+=("fileordering: disorderfs cannot mount here (FUSE, /dev/fuse)")
  fi
  rm -rf "$probe"
  unshare -r --uts true 2>/dev/null ||
    left+=(-domain_host) why+=("domain_host: no user namespace here (a chroot has none)")
  setarch linux64 --uname-2.6 true 2>/dev/null ||
    left+=(-kernel) why+=("kernel: setarch may not change the personality here")
  setarch "$(uname -m)" -R true 2>/dev/null ||
    left+=(-aslr) why+=("aslr: setarch may not change the personality here")
  printf 'reprotest leaves out %s\n' "${why[@]}" >&2
  local IFS=,
  echo "--vary=+all,${left[*]}"
}

# Builds the source package in the folder $1 again with reprotest, which must find its .deb
# files (the one for this machine and its -dbgsym) the same as those of the build folder $2, the
# control build: one build, in a scratch folder of its own, at 4 jobs (the control's is serial),
# a year and more ahead (faketime) and varying all else reprotest_variations lets it.
reprotest_deb() {
  local work vary
  work=$(mktemp -d -p "$scratch")
  mkdir -p "$work/control/source-root" "$work/tmp"
  ln "$2"/*.deb "$work/control/source-root"
  vary=$(reprotest_variations)
  (cd "$1" && TMPDIR=$work/tmp DEB_BUILD_OPTIONS=parallel=4 reprotest --verbosity=1 "$vary" \
    --vary=time.faketimes+=+400days+7hours --control-build "$work/control" \
    "numexp_$release_version-1.dsc")
  echo "reprotest: the .deb of numexp_$release_version-1.dsc built again $vary, the same"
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
reprotest_deb "$scratch/first/build/package" \
  "$scratch/first/build/recipe-deb-$(native_architecture deb_architecture)"
packaging/check-packages.sh "$scratch/first/build/package"
# The packages checked stay in build/package, where the release site's proof takes them.
rm -rf build/package
mkdir -p build
cp -a "$scratch/first/build/package" build/
