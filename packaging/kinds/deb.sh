# shellcheck shell=bash
# Debian's packages, built by dpkg-buildpackage from the source package of the release: its
# source tarball as the .orig.tar.gz, with packaging/debian (debhelper's dh) as its debian/. This
# machine's build makes the source package (.dsc, .orig.tar.gz, .debian.tar.xz) and its .deb;
# every other architecture that a Debian release the packages built here serve has is
# cross-built with Debian's cross compiler (dpkg-buildpackage -a). Checked by lintian, against
# the library versions of every release a .deb serves, and by dpkg's own install, verify and
# removal in a scratch root; the source package by lintian.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
[[ -z ${numexp_read_packaging_kinds_deb:-} ]] || return 0  # read once, however many files source it
numexp_read_packaging_kinds_deb=1
deb_programs=recipe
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

# The files of the source package, which this machine's build makes beside its .deb.
deb_source_files() {
  printf '%s\n' "numexp_$release_version-1.dsc" "numexp_$release_version.orig.tar.gz" \
    "numexp_$release_version-1.debian.tar.xz"
}

# Builds the .deb of the architecture $2 in the build folder $1 from the source tarball $3, with
# the recipe's fields of the file $4: the tarball unpacked, its packaging/debian made its debian/
# (deb_recipe), and dpkg-buildpackage run there: for this machine the whole source package and
# its binary packages; else the binary packages of the architecture, cross-built by Debian's
# cross compiler (the build dependencies, which need nothing of the architecture, still
# checked), their Depends read from Debian's own libraries of the oldest release the .deb
# serves (tools/debian-libraries.sh). Everything is dated as debian/changelog, as
# dpkg-buildpackage dates a rebuild of the .dsc anywhere. What is released goes to the folder
# $5; the -dbgsym package that debhelper makes stays in the build folder.
deb_pack() {
  local tree=$1/numexp-$release_version options=(--no-sign) environment=() file releases listed
  tar -xzf "$3" -C "$1"
  deb_recipe "$tree" "$4"
  if [[ -z $arch_triple ]]; then
    cp "$3" "$1/numexp_$release_version.orig.tar.gz"
  else
    mapfile -t releases < <(deb_releases)
    listed=$(debian_library_options "${releases[0]}" "$2" "$arch_libs")
    options+=(--build=binary --host-arch="$2" "--build-profiles=cross,nocheck")
    environment=(CC="$arch_triple-gcc" CXX="$arch_triple-g++"
      NUMEXP_SHLIBDEPS_OPTIONS="${listed//$'\n'/ }")
  fi
  (cd "$tree" && env -u SOURCE_DATE_EPOCH "${environment[@]}" dpkg-buildpackage "${options[@]}")
  cp "$1/$(deb_file "$2")" "$5"
  if [[ -z $arch_triple ]]; then
    while read -r file; do
      cp "$1/$file" "$5"
    done < <(deb_source_files)
  fi
}

# Makes the recipe packaging/debian of the unpacked source tree $1 its debian/ folder, each
# template filled with the fields of the file $2, and debian/changelog of CHANGELOG.md's top
# entry (deb_notes).
deb_recipe() {
  local recipe=$1/packaging/debian template
  cp -r "$recipe" "$1/debian"
  rm "$1"/debian/*.in
  for template in "$recipe"/*.in; do
    [[ $template == */changelog.in ]] || fill "$template" "$1/debian/$(basename "$template" .in)" \
      fields="$2"
  done
  fill "$recipe/changelog.in" "$1/debian/changelog" fields="$2" \
    notes="$(deb_notes "$1/CHANGELOG.md")"
}

# Prints the entry of debian/changelog for the top entry of the changelog $1 (CHANGELOG.md): each
# heading a "*" line, each item under it a "-" line, every line wrapped within 78 columns.
deb_notes() {
  awk '
    function wrap(first, rest, text,   words, count, i, line) {
      count = split(text, words, " ")
      line = first words[1]
      for (i = 2; i <= count; i++) {
        if (length(line) + 1 + length(words[i]) > 78) {
          print line
          line = rest words[i]
        } else {
          line = line " " words[i]
        }
      }
      print line
    }
    function flush() {
      if (item != "") wrap(heading ? "    - " : "  * ", heading ? "      " : "    ", item)
      item = ""
    }
    /^## \[/ { if (entry++) exit; next }
    !entry { next }
    /^### / { flush(); heading = 1; wrap("  * ", "    ", substr($0, 5) ":"); next }
    /^- / { flush(); item = substr($0, 3); next }
    /^[ \t]*$/ { flush(); next }
    { sub(/^[ \t]+/, ""); item = item == "" ? $0 : item " " $0 }
    END { flush() }
  ' "$1"
}

# What the package $1 holds, its root folder aside.
deb_listing() {
  dpkg-deb --fsys-tarfile "$1" | tar -tvf - | awk '$6 != "./" { print $1, substr($6, 3) }'
}

# The maintainer and home page of the package or .dsc $1; nothing for the source package's
# tarballs, which the .dsc's checksums pin.
deb_maintainer() {
  case $1 in
    *.deb) echo "$(dpkg-deb -f "$1" Maintainer), $(dpkg-deb -f "$1" Homepage)" ;;
    *.dsc) echo "$(sed -n 's/^Maintainer: //p' "$1"), $(sed -n 's/^Homepage: //p' "$1")" ;;
  esac
}

# Checks the package $1's version, members, lintian's verdict and its
# dependencies in each release it serves, and installs it with dpkg into the scratch root $2 (its
# libraries are not there, nor its architecture perhaps: --force-depends and
# --force-architecture), which dpkg --verify must find whole.
deb_check() {
  [[ $(dpkg-deb -f "$1" Version) == "$release_version-1" ]] ||
    fail "$1: control Version is not $release_version-1"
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

# Checks the source package in the folder $1: its version, its .orig.tar.gz the release's source
# tarball byte for byte, and lintian's verdict on the .dsc, which it unpacks (checking every
# file's checksum).
deb_check_source() {
  local dsc=$1/numexp_$release_version-1.dsc
  grep -qx "Version: $release_version-1" "$dsc" || fail "$dsc: Version is not $release_version-1"
  cmp "$1/numexp_$release_version.orig.tar.gz" "$1/$release_tarball" ||
    fail "numexp_$release_version.orig.tar.gz is not the release's $release_tarball"
  lintian --fail-on error,warning "$dsc" || fail "$dsc: lintian"
  echo "$(basename "$dsc"): the release's tarball and debian/, as lintian wants them"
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

# Adds the .deb packages and the source package of the folder $2 to the pool of the release site
# $1's APT repository and indexes the whole pool again, for every Debian architecture and for
# the sources (deb-src), with no state kept between releases: every version in the pool stays
# listed, so apt still finds the older ones.
deb_publish() {
  local dir=$1/apt folder=$2 dists=$1/apt/dists/$apt_suite architecture architectures index
  local release pool=$1/apt/pool/$apt_component/n/numexp file
  mkdir -p "$pool"
  find "$folder" -maxdepth 1 -name '*.deb' -exec cp -t "$pool" {} +
  while read -r file; do
    cp "$folder/$file" "$pool"
  done < <(deb_source_files)
  mapfile -t architectures < <(kind_architectures deb)
  for architecture in "${architectures[@]}"; do
    index=$dists/$apt_component/binary-$architecture
    mkdir -p "$index"
    (cd "$dir" && apt-ftparchive --arch "$architecture" packages "pool/$apt_component") \
      >"$index/Packages"
    gzip -9n <"$index/Packages" >"$index/Packages.gz"
  done
  index=$dists/$apt_component/source
  mkdir -p "$index"
  # -qq: no word on the overrides a Debian archive would have, which this one has no use for
  (cd "$dir" && apt-ftparchive -qq sources "pool/$apt_component") >"$index/Sources"
  gzip -9n <"$index/Sources" >"$index/Sources.gz"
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
