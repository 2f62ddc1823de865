# shellcheck shell=bash
# Debian's .deb of the distribution build's programs, for each architecture that a Debian release
# the packages built here serve has: the staged tree with Debian's own files, packed by dpkg-deb,
# Depends as dpkg-shlibdeps finds them; checked by lintian, against the library versions of every
# release it serves, and by dpkg's own install, verify and removal in a scratch root.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
deb_programs=distribution
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=tools/debian-libraries.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/debian-libraries.sh"

# The Debian releases, of those that have the row's architecture, that a .deb built here serves:
# this machine's release and the later ones, which have the library versions its programs need.
deb_releases() {
  local release
  for release in "${arch_deb[@]}"; do
    ((release < debian_host_release)) || echo "$release"
  done
}

# The Debian architecture, where a release the .deb serves has it.
deb_architecture() {
  [[ -z $(deb_releases) ]] || echo "$arch_debian"
}

# The package file of the architecture $1.
deb_file() {
  echo "numexp_${release_version}-1_$1.deb"
}

# Packs the programs of the build folder $1 for the architecture $2: the control file's fields
# filled (Depends as dpkg-shlibdeps finds them among this machine's libraries or, cross-built,
# Debian's of their architecture in the oldest release the .deb serves; Installed-Size as
# dpkg-gencontrol counts it), then md5sums.
deb_pack() {
  local build=$1 root listed options=() substvars size releases
  root=$(stage_kind "$build" deb)
  if [[ -n $arch_triple ]]; then
    mapfile -t releases < <(deb_releases)
    listed=$(debian_library_options "${releases[0]}" "$2" "$arch_libs")
    mapfile -t options <<<"$listed"
  fi
  mkdir "$root/DEBIAN"
  rm -rf "$build/debian"
  mkdir "$build/debian"
  touch "$build/debian/control"  # dpkg-shlibdeps reads it, though it needs nothing in it
  substvars=$(cd "$build" && dpkg-shlibdeps -O "${options[@]}" -e"$root/usr/bin/permsweep" \
    -e"$root/usr/bin/unifdraw")
  [[ $substvars == shlibs:Depends=* ]] || { echo "dpkg-shlibdeps: $substvars" >&2 && return 1; }
  size=$(find "$root" -path "$root/DEBIAN" -prune -o -printf '%y %s\n' |
    awk '{ size += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print size }')
  fill "$build/package-files/control" "$root/DEBIAN/control" architecture="$2" \
    installed_size="$size" depends="${substvars#shlibs:Depends=}"
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
  stamp "$root"
  dpkg-deb --root-owner-group -Zgzip --build "$root" "$packages/$(deb_file "$2")"
}

# What the package $1 holds, its root folder aside.
deb_listing() {
  dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '$6 != "./" { print $1, substr($6, 3) }'
}

# The maintainer and home page of the package $1.
deb_maintainer() {
  echo "$(dpkg-deb -f "$1" Maintainer), $(dpkg-deb -f "$1" Homepage)"
}

# Checks the package $1's version, maintainer and home page, members, lintian's verdict and its
# dependencies in each release it serves, and installs it with dpkg into the scratch root $2 (its
# libraries are not there, nor its architecture perhaps: --force-depends and
# --force-architecture), which dpkg --verify must find whole.
deb_check() {
  [[ $(dpkg-deb -f "$1" Version) == "$release_version-1" ]] ||
    fail "$1: control Version is not $release_version-1"
  record_maintainer "$1" "$(deb_maintainer "$1")"
  expect_members "$1" 0/0 "$(dpkg-deb --fsys-tarfile "$1" |
    tar -tv --numeric-owner --full-time -f - | awk '{ print $2, $4, $5 }')"
  lintian --fail-on error,warning "$1" || fail "$1: lintian"
  deb_check_depends "$1"
  mkdir -p "$2/var/lib/dpkg/info" "$2/var/lib/dpkg/updates"
  touch "$2/var/lib/dpkg/status" "$2/var/lib/dpkg/available"
  deb_dpkg "$2" --force-depends --force-architecture -i "$1" >/dev/null
  deb_dpkg "$2" --verify numexp || fail "$1: dpkg --verify"
  installed_programs=$2/usr/bin installed_pages=$2/usr/share/man
}

# Expects every dependency of the package $1 to resolve in each Debian release the .deb serves:
# met by the version of the library there (the one fetched of the release and architecture).
deb_check_depends() {
  local release clauses clause alternatives alternative name relation version have met
  IFS=, read -ra clauses <<<"$(dpkg-deb -f "$1" Depends)"
  while read -r release; do
    for clause in "${clauses[@]}"; do
      IFS='|' read -ra alternatives <<<"$clause"
      met=""
      for alternative in "${alternatives[@]}"; do
        read -r name relation version <<<"${alternative//[()]/ }"
        name=${name%:any}
        [[ " ${debian_library_packages[*]} " == *" $name "* ]] ||
          fail "$1: depends on $name, which is not among the libraries fetched of each release"
        have=$(debian_library_version "$release" "$arch_debian" "$name") || fail "$1: no $name"
        if [[ -z $relation ]] || dpkg --compare-versions "$have" "$relation" "$version"; then
          met=$have
        fi
      done
      [[ -n $met ]] ||
        fail "$1: depends on ${clause# }, which Debian $release does not have ($have)"
    done
    echo "  Depends resolve in Debian $release's archive"
  done < <(deb_releases)
}

# Removes the package from the scratch root $2 with dpkg.
deb_remove() {
  deb_dpkg "$2" -r numexp >/dev/null
  [[ -z $(find "$2/usr" ! -type d 2>/dev/null) ]] || fail "$1: dpkg -r left files behind"
}

# Runs dpkg on the scratch root $1 with the options $2..., logging nowhere, as root or not; it
# wants the system programs it would run on the PATH, which a user's may lack.
deb_dpkg() {
  PATH=$PATH:/usr/sbin:/sbin dpkg --root="$1" --log=/dev/null --force-not-root "${@:2}"
}

# The release site's APT repository: one suite and component, which the README's sources line
# names.
apt_suite=stable
apt_component=main

# Adds the .deb packages of the folder $2 to the pool of the release site $1's APT repository and
# indexes the whole pool again for every Debian architecture, with no state kept between
# releases: every version in the pool stays listed, so apt still finds the older ones.
deb_publish() {
  local dir=$1/apt folder=$2 dists=$1/apt/dists/$apt_suite architecture architectures index
  local release
  mkdir -p "$dir/pool/$apt_component/n/numexp"
  find "$folder" -maxdepth 1 -name '*.deb' -exec cp -t "$dir/pool/$apt_component/n/numexp" {} +
  mapfile -t architectures < <(site_architectures deb)
  for architecture in "${architectures[@]}"; do
    index=$dists/$apt_component/binary-$architecture
    mkdir -p "$index"
    (cd "$dir" && apt-ftparchive --arch "$architecture" packages "pool/$apt_component") \
      >"$index/Packages"
    gzip -9n <"$index/Packages" >"$index/Packages.gz"
  done
  rm -f "$dists/Release" "$dists/InRelease" "$dists/Release.gpg"
  release=$(mktemp)  # outside the folder it lists
  apt-ftparchive -o APT::FTPArchive::Release::Origin=numexp \
    -o APT::FTPArchive::Release::Label=numexp \
    -o APT::FTPArchive::Release::Suite="$apt_suite" \
    -o APT::FTPArchive::Release::Codename="$apt_suite" \
    -o APT::FTPArchive::Release::Components="$apt_component" \
    -o APT::FTPArchive::Release::Architectures="${architectures[*]}" \
    release "$dists" >"$release"
  mv "$release" "$dists/Release"
  chmod 644 "$dists/Release"
  site_sign --clearsign --output "$dists/InRelease" "$dists/Release"
  site_sign --armor --detach-sign --output "$dists/Release.gpg" "$dists/Release"
}
