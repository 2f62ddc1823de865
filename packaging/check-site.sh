#!/usr/bin/env bash
# Proves the release site as its users meet it, offline, in a scratch folder: a throwaway key
# signs a site that packaging/publish.sh makes from this release's packages, and then adds the
# next release to (this tree exported with a CHANGELOG.md entry one patch above, of which only
# the x86-64 .deb, .rpm and Arch package are built, with the maintainer and home page of this
# release's; and a copy of this tree whose placeholders are that maintainer and home page must
# refuse to publish each of this release's packages). For apt, dnf, zypper and pacman, each in a
# scratch root of its own:
# install from the site, upgrade to the next release, run the installed programs, remove; and,
# set to each architecture the site serves that family on, resolve numexp and take that
# architecture's package. Each family must refuse unsigned metadata, a key its root does not
# trust and a package changed after publishing; a family that serves source packages (apt-get
# source, dnf download --source) must fetch this release's as the site holds them and refuse each
# file changed after publishing; gpgv checks each release's SHA256SUMS. Nothing outside the
# scratch folder may be written: no rpm database, cache or log of the host's.
# Usage: check-site.sh [FOLDER], this release's packages, by default build/package, which name
# a maintainer and home page (NUMEXP_PACKAGE_MAINTAINER, NUMEXP_PACKAGE_URL when they were built).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
packages=$(cd "${1:-$source_dir/build/package}" && pwd)
golden_dir=$source_dir/tests/golden
source "$source_dir/packaging/site/common.sh"
source "$source_dir/packaging/site/apt.sh"
source "$source_dir/packaging/site/rpm.sh"
source "$source_dir/packaging/site/pacman.sh"
source "$source_dir/tools/side_by_side.sh"
families=(apt dnf zypper pacman)
refusals=(unsigned key changed)
for name in "$(deb_file amd64)" "$(rpm_file x86_64)" "$(pacman_file x86_64)"; do
  [[ -f $packages/$name ]] ||
    fail "no $name in $packages: build it with packaging/build-packages.sh"
done

work=$(mktemp -d)
marker=$work/started
touch "$marker"
# stop_agents stops the key agents started for the GnuPG homes in the scratch folder (its own,
# pacman-key's, dnf's) and removes their socket folders, which gpg may keep in /run/user.
stop_agents() {
  find "$work" -name pubring.kbx -printf '%h\n' -o -name pubring.gpg -printf '%h\n' |
    sort -u | while read -r home; do
    gpgconf --homedir "$home" --kill all
    gpgconf --homedir "$home" --remove-socketdir 2>/dev/null || true
  done
}
trap 'stop_agents; wait; rm -rf "$work"' EXIT
# The home folder holds the defaults of gpg, rpm and dnf: a scratch one, where rpm's database is
# where dnf and zypper look for it, /var/lib/rpm under a root. Temporary files are kept there too.
export HOME=$work/home TMPDIR=$work/tmp
mkdir "$HOME" "$TMPDIR"
printf '%s\n' '%_dbpath /var/lib/rpm' >"$HOME/.rpmmacros"

# make_key NAME makes a throwaway signing key, of the kind the guide makes the release key, in
# the GnuPG home $work/NAME, exports it to $work/NAME-keyring.gpg and .asc, and prints its
# fingerprint.
make_key() {
  local home=$work/$1
  mkdir -m 700 "$home"
  gpg --homedir "$home" --batch --quiet --passphrase '' \
    --quick-gen-key "numexp $1 <$1@numexp.invalid>" rsa4096 sign never 2>/dev/null
  gpg --homedir "$home" --batch --export >"$work/$1-keyring.gpg"
  gpg --homedir "$home" --batch --armor --export >"$work/$1-keyring.asc"
  key_fingerprints "$work/$1-keyring.gpg"
}

# next_version prints the release one patch above this one.
next_version() {
  local parts
  IFS=. read -ra parts <<<"$release_version"
  echo "${parts[0]}.${parts[1]}.$((parts[2] + 1))"
}

# named prints the maintainer and home page ("NAME <ADDRESS>, URL") this release's packages name.
named() {
  rpm_maintainer "$packages/$(rpm_file x86_64)"
}

# build_next FOLDER exports this commit to FOLDER and, with a CHANGELOG.md entry for the next
# release on top, builds its x86-64 .deb, .rpm and Arch package, naming the maintainer and home
# page this release's packages name.
build_next() {
  local entry named next=(deb-amd64 rpm-x86_64 pacman-x86_64)
  named=$(named)
  entry="## [$(next_version)] - $(date -u -d "$release_date + 1 day" +%F)"
  mkdir "$1" "$1.home"  # the home with no rpm macros of the proof's
  git -C "$source_dir" archive HEAD | tar -x -C "$1"
  awk -v entry="$entry" '!done && /^## \[/ {
      print entry "\n\n### Changed\n\n- The release that proves upgrades.\n"; done = 1
    } { print }' "$source_dir/CHANGELOG.md" >"$1/CHANGELOG.md"
  HOME=$1.home NUMEXP_PACKAGE_MAINTAINER=${named%, *} NUMEXP_PACKAGE_URL=${named##*, } \
    "$1/packaging/build-packages.sh" "${next[@]}" >"$1.log" 2>&1 || { cat "$1.log" && return 1; }
}

# publish TREE runs TREE's publish.sh, which publishes TREE's release from TREE/build/package or
# the folder $2, onto the site $site (the caller's, if it sets one for the call) with the
# release key.
publish() {
  GNUPGHOME=$work/release NUMEXP_SIGNING_KEY=$release_key NUMEXP_SITE_URL=file://$site \
    "$1/packaging/publish.sh" "$site" "${@:2}"
}

# check_layout VERSION FOLDER expects the site's layout with VERSION among its releases: every
# package of FOLDER in its repository (an .rpm in rpm_repository's folder, an Arch package with
# its signature) and in the release's folder, every architecture's repository signed, the
# release key as the site's key, and VERSION's sums signed with it. The roots trust the release
# key itself, not the site's copy.
check_layout() {
  local version=$1 folder=$2 path name architecture expected
  expected=(numexp-archive-keyring.gpg numexp-archive-keyring.asc apt/dists/stable/InRelease
    apt/dists/stable/Release apt/dists/stable/Release.gpg apt/dists/stable/main/source/Sources
    rpm/numexp.repo
    "releases/$version/SHA256SUMS" "releases/$version/SHA256SUMS.asc")
  while read -r architecture; do
    expected+=("apt/dists/stable/main/binary-$architecture/Packages")
  done < <(kind_architectures deb)
  while read -r architecture; do
    expected+=("rpm/$(rpm_repository "$architecture")/repodata/repomd.xml.asc")
  done < <(kind_architectures rpm && echo src)
  while read -r name; do
    expected+=("releases/$version/$name")
    case $name in
      *.deb | *.dsc | *.debian.tar.* | *.orig.tar.*) expected+=("apt/pool/main/n/numexp/$name") ;;
      *.rpm)
        architecture=${name%.rpm}
        expected+=("rpm/$(rpm_repository "${architecture##*.}")/$name")
        ;;
      *.pkg.tar.zst)
        architecture=${name%.pkg.tar.zst}
        architecture=${architecture##*-}
        expected+=("arch/$architecture/$name.sig" "arch/$architecture/numexp.db.sig"
          "arch/$architecture/numexp.db")
        ;;
    esac
  done < <(sed 's/^[0-9a-f]*  //' "$folder/SHA256SUMS")
  for path in "${expected[@]}"; do
    [[ -f $site/$path ]] || fail "the site has no $path"
  done
  grep -qx "Version: $version-1" "$site/apt/dists/stable/main/binary-amd64/Packages" ||
    fail "the APT repository does not list $version"
  for path in numexp-archive-keyring.gpg numexp-archive-keyring.asc; do
    [[ $(key_fingerprints "$site/$path") == "$release_key" ]] ||
      fail "the site's $path is not the release key alone"
  done
  gpgv --keyring "$work/release-keyring.gpg" "$site/releases/$version/SHA256SUMS.asc" \
    "$site/releases/$version/SHA256SUMS" 2>/dev/null || fail "gpgv rejects $version's SHA256SUMS"
  (cd "$site/releases/$version" && sha256sum --check --quiet SHA256SUMS) ||
    fail "$version's SHA256SUMS does not match its files"
}

# check_readme expects every place of the site that the README's install lines name ($site/...,
# $arch and VERSION those of the x86-64 packages of this release) to be on the site.
check_readme() {
  local path
  # shellcheck disable=SC2016 # the README's own $site
  grep -o '\$site/[^" `)]*' "$source_dir/README.md" | sort -u | while read -r path; do
    path=${path#\$site/}
    path=${path//\\\$arch/x86_64}
    path=${path//VERSION/$release_version}
    [[ -e $site/$path ]] || fail "the README names \$site/$path, which the site lacks"
  done
}

# refuse_sums VERSION expects gpgv to reject VERSION's SHA256SUMS once a byte of it changed, and
# its signature checked against another key.
refuse_sums() {
  local sums=$work/SHA256SUMS-$1
  cp "$site/releases/$1/SHA256SUMS" "$sums"
  change_byte "$sums"
  ! gpgv --keyring "$work/release-keyring.gpg" "$site/releases/$1/SHA256SUMS.asc" "$sums" \
    2>/dev/null || fail "gpgv accepts $1's SHA256SUMS changed"
  ! gpgv --keyring "$work/other-keyring.gpg" "$site/releases/$1/SHA256SUMS.asc" \
    "$site/releases/$1/SHA256SUMS" 2>/dev/null || fail "gpgv accepts $1's SHA256SUMS by another key"
}

# print_named_file FOLDER prints those of the current package's file and, on this machine's row,
# its kind's source package files that are in FOLDER and name a maintainer, for for_each_package.
print_named_file() {
  local file
  declare -F "${package_kind}_maintainer" >/dev/null || return 0
  while read -r file; do
    [[ ! -e $1/$file || -z $("${package_kind}_maintainer" "$1/$file") ]] || echo "$file"
  done < <(package_files)
}

# refuse_placeholders FOLDER expects the publish.sh of a copy of this tree whose placeholders
# (packaging/recipe-fields.cmake) are the maintainer and home page that the packages of FOLDER,
# this release's, name, to refuse each package and source package file of FOLDER alone onto an
# empty site, saying which file and placeholder, and to write nothing there: as this tree's
# refuses a release built without a maintainer. (The source tarball, and the source package files
# that name no maintainer, go with a file that does.)
refuse_placeholders() {
  local sum name alone log=$work/placeholders.log site=$work/site-placeholders packaged named
  local tree=$work/placeholders
  named=$(named)
  mkdir "$tree"
  git -C "$source_dir" archive HEAD | tar -x -C "$tree"
  awk -v maintainer="${named%, *}" -v url="${named##*, }" '
    /^set\(placeholder_maintainer / { $0 = "set(placeholder_maintainer \"" maintainer "\")" }
    /^set\(placeholder_url / { $0 = "set(placeholder_url \"" url "\")" }
    { print }' "$source_dir/packaging/recipe-fields.cmake" >"$tree/packaging/recipe-fields.cmake"
  packaged=$(for_each_package print_named_file "$1")
  while read -r sum name; do
    grep -qxF "$name" <<<"$packaged" || continue
    alone=$work/placeholder-$name
    mkdir "$alone"
    cp "$1/$name" "$alone"
    echo "$sum  $name" >"$alone/SHA256SUMS"
    if publish "$tree" "$alone" >"$log" 2>&1; then
      fail "publish.sh published $name, which names the placeholder maintainer"
    fi
    grep -q "^$name names the placeholder " "$log" ||
      { cat "$log" >&2 && fail "publish.sh refused $name, but not for its placeholder"; }
    [[ -z $(ls -A "$site") ]] || fail "publish.sh refused $name, yet wrote $(ls -A "$site")"
  done <"$1/SHA256SUMS"
}

# reach FAMILY ARCH expects FAMILY's package manager, set to the architecture ARCH in a root of
# its own, to reach the site's repository for ARCH, resolve numexp there and download this
# release's package of ARCH: the very file the site holds.
reach() {
  local root=$work/$1-$2 package
  step "$1" "make a root for $2" "site_$1_root" "$root" "$site" "$work/release-keyring" "$stub" \
    "$2"
  package=$("site_$1_download" "$root" 2>"$root.log") ||
    { cat "$root.log" >&2 && fail "$1 on $2: cannot download numexp from the site"; }
  cmp -s "$package" "$("site_$1_package" "$site" "$release_version" "$2")" ||
    { cat "$root.log" >&2 && fail "$1 on $2 took '$package', not the site's numexp of $2"; }
}

# reach_everywhere FAMILY reaches numexp with FAMILY's package manager on every architecture the
# site serves it on but the first, x86-64, where FAMILY's root installs it; at a lower priority
# than the next release's build beside it, which the rest of the proof waits for.
reach_everywhere() {
  local architectures architecture
  renice -n 10 "$BASHPID" >/dev/null
  mapfile -t architectures < <("site_$1_architectures")
  for architecture in "${architectures[@]:1}"; do
    reach "$1" "$architecture"
  done
  echo "$1: found numexp on ${architectures[*]:1}, installs it on ${architectures[0]}"
}

# fetch_source FAMILY expects FAMILY's package manager, in a root of its own, to fetch this
# release's source package from the site (site_FAMILY_source): the very files the site holds of
# it (site_FAMILY_source_files); and, from a copy of the site with one of those files changed
# after publishing, each in turn, to fetch nothing, saying why (site_FAMILY_refusal changed).
fetch_source() {
  local family=$1 root=$work/$1-source file name copy changed message
  message=$("site_$1_refusal" changed)
  step "$family-source" "make a root for the sources" "site_${family}_root" "$root" "$site" \
    "$work/release-keyring" "$stub"
  mkdir "$root.files"
  "site_${family}_source" "$root" "$root.files" >"$root.log" 2>&1 ||
    { cat "$root.log" >&2 && fail "$family: cannot fetch the source package from the site"; }
  while read -r file; do
    name=$(basename "$file")
    cmp -s "$root.files/$name" "$file" || fail "$family fetched no $name, or not the site's"
    copy=$work/site-$family-source-$name changed=$work/$family-source-$name
    cp -al "$site" "$copy"
    change_byte "$copy/${file#"$site/"}"
    step "$family-source" "make a root" "site_${family}_root" "$changed" "$copy" \
      "$work/release-keyring" "$stub"
    mkdir "$changed.files"
    if "site_${family}_source" "$changed" "$changed.files" >"$changed.log" 2>&1; then
      fail "$family fetched the source package with its $name changed"
    fi
    grep -qF -- "$message" "$changed.log" ||
      { cat "$changed.log" >&2 && fail "$family refused $name changed, but not saying $message"; }
    [[ ! -e $changed.files/$name && -z $(find "$changed.files" -mindepth 1 -type d) ]] ||
      fail "$family: $name changed, yet it fetched or unpacked it"
  done < <("site_${family}_source_files" "$site" "$release_version")
  echo "$family: fetched the source package of $release_version, refused each of its files changed"
}

# check_installed FAMILY ROOT VERSION expects release VERSION installed in ROOT, and its
# programs to run: permsweep's exact bytes, unifdraw's sixteen numbers.
check_installed() {
  local root=$2 installed
  installed=$("site_$1_version" "$root")
  [[ $installed == "$3-1" ]] || fail "$1: $root holds numexp '$installed', not $3-1"
  "$root/usr/bin/permsweep" </dev/null | cmp - "$golden_dir/permsweep.txt" ||
    fail "$1: the installed permsweep prints other bytes"
  "$root/usr/bin/unifdraw" | grep -cxE '[0-9]\.[0-9]+(e-[0-9]{3})?|0|1' | grep -qx 16 ||
    fail "$1: the installed unifdraw does not print sixteen numbers"
}

# change_byte FILE changes one byte in the middle of FILE, written anew (not through a link).
change_byte() {
  local file=$1 offset byte
  offset=$(($(stat -c %s "$file") / 2))
  byte=$(od -An -tu1 -j "$offset" -N1 "$file")
  {
    head -c "$offset" "$file"
    printf '%b' "\\0$(printf %o $((byte ^ 1)))"
    tail -c "+$((offset + 2))" "$file"
  } >"$file.changed"
  mv "$file.changed" "$file"
}

# step NAME WHAT COMMAND... runs COMMAND, its output kept in the log NAME (a family's, or of one
# of its commands run beside the others) and shown, with WHAT, if it fails.
step() {
  "${@:3}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2 && fail "$1: cannot $2"; }
}

# refuse FAMILY REFUSAL expects FAMILY to refuse, in a new root, to install from a copy of the
# site spoiled one way: unsigned (no signatures on its metadata), key (the root trusts another
# key) or changed (a byte of the package changed after publishing); and to say why, in one of
# the lines site_FAMILY_refusal prints.
refuse() {
  local family=$1 copy=$work/site-$1-$2 root=$work/$1-$2 keyring=$work/release-keyring
  local message
  message=$("site_$1_refusal" "$2")
  cp -al "$site" "$copy"
  case $2 in
    unsigned) "site_${family}_unsign" "$copy" ;;
    key) keyring=$work/other-keyring ;;
    changed) change_byte "$("site_${family}_package" "$copy" "$(next_version)")" ;;
  esac
  step "$family" "make a root" "site_${family}_root" "$root" "$copy" "$keyring" "$stub"
  if "site_${family}_install" "$root" >"$root.log" 2>&1; then
    fail "$family installed from a site with the refusal '$2'"
  fi
  grep -qF -- "$message" "$root.log" || {  # each line of the message a string of its own
    cat "$root.log" >&2
    fail "$family refused the site with '$2', but not saying any of: ${message//$'\n'/, }"
  }
  [[ -z $("site_${family}_version" "$root") ]] || fail "$family: $2, yet numexp is installed"
}

release_key=$(make_key release)
make_key other >/dev/null
site=$work/site
side_by_side next build_next "$work/next"
publish "$source_dir" "$packages"
check_layout "$release_version" "$packages"
! publish "$source_dir" "$packages" >/dev/null 2>&1 ||
  fail "publish.sh published $release_version a second time"
stub=$(site_rpm_library_stub "$work" "$site")
for family in "${families[@]}"; do
  step "$family" "make a root" "site_${family}_root" "$work/$family" "$site" \
    "$work/release-keyring" "$stub"
  step "$family" "install numexp from the site" "site_${family}_install" "$work/$family"
  check_installed "$family" "$work/$family" "$release_version"
done
for family in "${families[@]}"; do
  side_by_side "reach-$family" reach_everywhere "$family"
  if declare -F "site_${family}_source" >/dev/null; then
    side_by_side "source-$family" fetch_source "$family"
  fi
done

side_by_side_wait || fail "the next release does not build, or a family misses an architecture"
refuse_placeholders "$packages"
echo "publish.sh: refused each package naming the placeholders of packaging/recipe-fields.cmake"
publish "$work/next"
check_layout "$release_version" "$packages"
check_layout "$(next_version)" "$work/next/build/package"
refuse_sums "$release_version"
check_readme
for family in "${families[@]}"; do
  step "$family" "upgrade numexp from the site" "site_${family}_upgrade" "$work/$family"
  check_installed "$family" "$work/$family" "$(next_version)"
  step "$family" "remove numexp" "site_${family}_remove" "$work/$family"
  [[ ! -e $work/$family/usr/bin/permsweep && -z $("site_${family}_version" "$work/$family") ]] ||
    fail "$family: numexp is still installed after its removal"
  for refusal in "${refusals[@]}"; do
    refuse "$family" "$refusal"
  done
  echo "$family: installed, upgraded, ran, removed; refused ${refusals[*]}"
done

# Any file a package manager or gpg wrote on the host: a database, a cache, a log, a lock. (Under
# /run/user, a user's runtime folder, other programs keep their sockets.)
stop_agents
written=$(find /var /etc /run "$source_dir" -xdev ! -type d -newer "$marker" \
  ! -path '/run/user/*' ! -path "$source_dir/build/*" 2>/dev/null || true)
[[ -z $written ]] || fail "written outside the scratch folder: $written"
echo "the site of $release_version and $(next_version) proven in $SECONDS s"
