# shellcheck shell=bash
# The proof of a release site's pacman repositories (packaging/kinds/pacman.sh publishes them) in
# scratch roots, for check-site.sh to source.
# shellcheck source=packaging/site/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# site_pacman_root ROOT SITE KEYS STUB [ARCH] makes the scratch folder ROOT an empty system for
# pacman on the architecture ARCH (x86_64 unless named; STUB, the RPM roots', it takes no part
# in): its own configuration in ROOT.conf, with the site's repository as its one repository and
# every signature required, a keyring of its own that trusts the key of KEYS.gpg (a copy of the
# one site_pacman_keyring makes beside ROOT), and a local database entry that provides the
# libraries the site's packages depend on.
site_pacman_root() {
  local root=$1 site=$2 keyring=$3.gpg gnupg=$1/etc/pacman.d/gnupg key entry depends
  mkdir -p "$root/var/lib/pacman/sync" "$root/var/cache/pacman/pkg" "$root/var/log" \
    "$root/etc/pacman.d/hooks"
  # shellcheck disable=SC2016 # $arch is pacman's
  printf '%s\n' '[options]' "RootDir = $root" "DBPath = $root/var/lib/pacman/" \
    "CacheDir = $root/var/cache/pacman/pkg/" "LogFile = $root/var/log/pacman.log" \
    "GPGDir = $gnupg/" "HookDir = $root/etc/pacman.d/hooks/" "Architecture = ${5:-x86_64}" \
    'SigLevel = Required' '[numexp]' "Server = file://$site/arch/\$arch" >"$root.conf"
  site_pacman_keyring "$root.conf" "${root%/*}/pacman-keyring"
  cp -a "${root%/*}/pacman-keyring" "$gnupg"
  key=$(key_fingerprints "$keyring")
  as_scratch_root pacman-key --config "$root.conf" --gpgdir "$gnupg" --add "$keyring"
  as_scratch_root pacman-key --config "$root.conf" --gpgdir "$gnupg" --lsign-key "$key"
  gpgconf --homedir "$gnupg" --kill all
  entry=$root/var/lib/pacman/local/host-libraries-1-1
  mkdir -p "$entry"
  echo 9 >"$root/var/lib/pacman/local/ALPM_DB_VERSION"
  mapfile -t depends < <(site_pacman_depends "$site")
  printf '%s\n' '%NAME%' host-libraries '' '%VERSION%' 1-1 '' '%ARCH%' x86_64 '' '%PROVIDES%' \
    "${depends[@]}" >"$entry/desc"
  touch "$entry/files"
}

# site_pacman_keyring CONFIG FOLDER makes in FOLDER, once, an empty keyring for pacman (pacman-key
# --init, the slowest step, with CONFIG), its keyserver switched off: a key the keyring lacks is
# not looked for on the network.
site_pacman_keyring() {
  [[ ! -d $2 ]] || return 0
  as_scratch_root pacman-key --config "$1" --gpgdir "$2" --init >/dev/null 2>&1
  printf '%s\n' 'disable-http' 'disable-ldap' >>"$2/dirmngr.conf"
  gpgconf --homedir "$2" --kill all
}

# site_pacman_depends SITE prints what the site's x86-64 packages depend on, one a line.
site_pacman_depends() {
  bsdtar -xOf "$1/arch/x86_64/numexp.db" '*/desc' |
    awk '/^%DEPENDS%$/ { listed = 1; next } /^$/ { listed = 0 } listed' | sort -u
}

# site_pacman_in ROOT OPTIONS... runs pacman OPTIONS... on ROOT with ROOT.conf, which must be there.
site_pacman_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  as_scratch_root pacman --config "$root.conf" --color never "$@"
}

# site_pacman_install ROOT reads the site's repository and installs numexp from it; pacman -Qkk
# checks every file it installed.
site_pacman_install() {
  site_pacman_in "$1" --noconfirm --noprogressbar -Sy numexp &&
    site_pacman_in "$1" -Qkk numexp >/dev/null
}

# site_pacman_upgrade ROOT reads the site's repository again and upgrades what it installed.
site_pacman_upgrade() {
  site_pacman_in "$1" --noconfirm --noprogressbar -Syu &&
    site_pacman_in "$1" -Qkk numexp >/dev/null
}

# site_pacman_download ROOT reads the site's repository, downloads numexp with what it depends on
# resolved, and prints the path of the package pacman took.
site_pacman_download() {
  site_pacman_in "$1" --noconfirm --noprogressbar -Syw numexp >&2 &&
    find "$1/var/cache/pacman/pkg" -name 'numexp-*.pkg.tar.zst'
}

# site_pacman_architectures prints the architectures the site has a pacman repository for.
site_pacman_architectures() {
  kind_architectures pacman
}

# site_pacman_remove ROOT removes numexp.
site_pacman_remove() {
  site_pacman_in "$1" --noconfirm --noprogressbar -R numexp
}

# site_pacman_version ROOT prints the version of numexp installed in ROOT, if any.
site_pacman_version() {
  pacman --config "$1.conf" -Q numexp 2>/dev/null | cut -d' ' -f2
}

# site_pacman_unsign SITE takes the signatures off the x86-64 repository of the site copy SITE: the
# database's and the packages'.
site_pacman_unsign() {
  rm "$1"/arch/x86_64/*.sig
}

# site_pacman_package SITE VERSION [ARCH] prints the path of the package of VERSION for ARCH
# (x86_64 unless named) on SITE.
site_pacman_package() {
  local architecture=${3:-x86_64}
  echo "$1/arch/$architecture/$(release_version=$2 pacman_file "$architecture")"
}

# site_pacman_refusal REFUSAL prints what pacman says when it refuses a repository whose database is
# unsigned or signed by a key it does not trust, or which holds a package changed after
# publishing.
site_pacman_refusal() {
  case $1 in
    unsigned) echo "failed retrieving file 'numexp.db.sig'" ;;
    key) echo 'is unknown' ;;
    changed) echo 'invalid or corrupted package' ;;
  esac
}
