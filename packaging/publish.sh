#!/usr/bin/env bash
# Adds the packages of a folder, by default build/package, to the release site SITE, a folder to
# be uploaded as it is to a static web host: created on first use, the packages of earlier
# releases kept, every repository signed with the key NUMEXP_SIGNING_KEY names in the caller's
# GnuPG home. NUMEXP_SITE_URL is the address the site is served at, which the .repo file names.
#   SITE/numexp-archive-keyring.gpg and .asc  the public key, binary and armored
#   SITE/apt                                  an APT repository: dists/stable, pool
#   SITE/rpm/ARCH, SITE/rpm/numexp.repo       an RPM repository per architecture (dnf, zypper)
#   SITE/arch/ARCH                            a pacman repository per architecture, numexp.db
#   SITE/releases/VERSION                     every package and archive, SHA256SUMS, signed
# A release already on the site is not published again: its files would change under the users.
# Nor is one whose packages name the placeholder maintainer or home page packaging/recipe-fields.cmake
# gives a build that sets neither (NUMEXP_PACKAGE_MAINTAINER, NUMEXP_PACKAGE_URL).
# Usage: NUMEXP_SIGNING_KEY=KEY NUMEXP_SITE_URL=https://... publish.sh SITE [FOLDER]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/packaging/site/common.sh"

(($# == 1 || $# == 2)) || { echo "usage: $0 SITE [FOLDER]" >&2 && exit 2; }
: "${NUMEXP_SIGNING_KEY:?names the signing key (gpg --list-secret-keys)}"
: "${NUMEXP_SITE_URL:?is the address the site will be served at}"
packages=$(cd "${2:-$source_dir/build/package}" && pwd)
mkdir -p "$1"
site=$(cd "$1" && pwd)
releases=$site/releases/$release_version
[[ ! -e $releases ]] || { echo "$release_version is already on $site" >&2 && exit 1; }
(cd "$packages" && sha256sum --check --quiet SHA256SUMS)

# refuse_placeholders refuses the current package of for_each_package, and on this machine's row
# its kind's source package files, if in the folder and naming a placeholder; a kind with a
# repository must say what its packages name.
mapfile -t placeholders < <(sed -n 's/^set(placeholder_[a-z]* "\(.*\)")$/\1/p' \
  "$source_dir/packaging/recipe-fields.cmake")
((${#placeholders[@]} == 2)) ||
  { echo "no placeholders in packaging/recipe-fields.cmake" >&2 && exit 1; }
# shellcheck disable=SC2154 # for_each_package sets package_kind, package_file and arch_triple
refuse_placeholders() {
  local file
  if ! declare -F "${package_kind}_maintainer" >/dev/null; then
    if declare -F "${package_kind}_publish" >/dev/null; then
      echo "packaging/kinds/$package_kind.sh defines no ${package_kind}_maintainer" >&2
      exit 1
    fi
    return 0
  fi
  while read -r file; do
    refuse_named "$file"
  done < <(package_files)
}

# refuse_named FILE refuses the file FILE of the current package's kind, if it is in the folder
# and names a placeholder.
refuse_named() {
  local named placeholder
  [[ -e $packages/$1 ]] || return 0
  named=$("${package_kind}_maintainer" "$packages/$1")
  for placeholder in "${placeholders[@]}"; do
    [[ $named != *"$placeholder"* ]] || {
      echo "$1 names the placeholder $placeholder: build the release with" \
        "NUMEXP_PACKAGE_MAINTAINER and NUMEXP_PACKAGE_URL set" >&2
      exit 1
    }
  done
}
for_each_package refuse_placeholders

gpg --batch --list-secret-keys "$NUMEXP_SIGNING_KEY" >/dev/null 2>&1 ||
  { echo "no secret key $NUMEXP_SIGNING_KEY in ${GNUPGHOME:-~/.gnupg}" >&2 && exit 1; }

# The public key, for users to add, binary for apt's signed-by and pacman-key, armored for rpm.
gpg --batch --export "$NUMEXP_SIGNING_KEY" >"$site/numexp-archive-keyring.gpg"
gpg --batch --armor --export "$NUMEXP_SIGNING_KEY" >"$site/numexp-archive-keyring.asc"

# The release's packages as the site holds them, an .rpm with its signature inside, into a
# folder that becomes the release's own when every repository has them.
stage=$site/releases/.$release_version.partial
rm -rf "$stage"
mkdir -p "$stage"
mapfile -t files < <(sed 's/^[0-9a-f]*  //' "$packages/SHA256SUMS")
for file in "${files[@]}"; do
  [[ $file == *"$release_version"* ]] || { echo "$file is not of $release_version" >&2 && exit 1; }
done
(cd "$packages" && cp -- "${files[@]}" "$stage")

# Each kind with a repository adds its packages to it (an .rpm signed in the stage first).
for kind in "${package_kinds[@]}"; do
  if declare -F "${kind}_publish" >/dev/null; then
    "${kind}_publish" "$site" "$stage"
  fi
done

(cd "$stage" && sha256sum -- * >SHA256SUMS)
site_sign --armor --detach-sign "$stage/SHA256SUMS"
mv "$stage" "$releases"
echo "published $release_version in $site"
