# shellcheck shell=bash
# The pacman repositories of a release site, one per architecture, for scripts to source after
# common.sh: their publishing, and their proof in scratch roots.

# publish_pacman DIR FOLDER adds the Arch packages of FOLDER, each with a detached signature, to
# the repository of their architecture under DIR, and adds them to its database numexp.db, which
# lists the newest version of each package, signed. The database and its signature are plain
# files (repo-add links them), which any static host serves.
publish_pacman() {
  local dir=$1 folder=$2 architecture repo package work database
  work=$(mktemp -d)
  while read -r architecture; do
    repo=$dir/$architecture
    mkdir -p "$repo"
    for package in "$folder"/*-"$architecture".pkg.tar.zst; do
      [[ -e $package ]] || continue
      cp "$package" "$repo"
      package=$repo/${package##*/}
      site_sign --detach-sign --output "$package.sig" "$package"
      for database in db files; do
        [[ ! -e $repo/numexp.$database ]] ||
          cp "$repo/numexp.$database" "$work/numexp.$database.tar.gz"
      done
      repo-add --quiet --sign --key "$NUMEXP_SIGNING_KEY" "$work/numexp.db.tar.gz" "$package"
      for database in db files; do
        cp "$work/numexp.$database.tar.gz" "$repo/numexp.$database"
        cp "$work/numexp.$database.tar.gz.sig" "$repo/numexp.$database.sig"
      done
      rm -rf "${work:?}"/*
    done
  done < <(site_architectures pacman)
  rm -rf "$work"
}

# pacman_root ROOT SITE KEYS makes the scratch folder ROOT an empty system for pacman: its own
# configuration in ROOT.conf, with the site's repository as its one repository and every
# signature required, a keyring of its own that trusts the key of KEYS.gpg (a copy of the one
# pacman_keyring makes beside ROOT), and a local database entry that provides the libraries the
# site's packages depend on.
pacman_root() {
  local root=$1 site=$2 keyring=$3.gpg gnupg=$1/etc/pacman.d/gnupg key entry depends
  mkdir -p "$root/var/lib/pacman/sync" "$root/var/cache/pacman/pkg" "$root/var/log" \
    "$root/etc/pacman.d/hooks"
  # shellcheck disable=SC2016 # $arch is pacman's
  printf '%s\n' '[options]' "RootDir = $root" "DBPath = $root/var/lib/pacman/" \
    "CacheDir = $root/var/cache/pacman/pkg/" "LogFile = $root/var/log/pacman.log" \
    "GPGDir = $gnupg/" "HookDir = $root/etc/pacman.d/hooks/" 'Architecture = x86_64' \
    'SigLevel = Required' '[numexp]' "Server = file://$site/arch/\$arch" >"$root.conf"
  pacman_keyring "$root.conf" "${root%/*}/pacman-keyring"
  cp -a "${root%/*}/pacman-keyring" "$gnupg"
  key=$(key_fingerprints "$keyring")
  as_root pacman-key --config "$root.conf" --gpgdir "$gnupg" --add "$keyring"
  as_root pacman-key --config "$root.conf" --gpgdir "$gnupg" --lsign-key "$key"
  gpgconf --homedir "$gnupg" --kill all
  entry=$root/var/lib/pacman/local/host-libraries-1-1
  mkdir -p "$entry"
  echo 9 >"$root/var/lib/pacman/local/ALPM_DB_VERSION"
  mapfile -t depends < <(pacman_depends "$site")
  printf '%s\n' '%NAME%' host-libraries '' '%VERSION%' 1-1 '' '%ARCH%' x86_64 '' '%PROVIDES%' \
    "${depends[@]}" >"$entry/desc"
  touch "$entry/files"
}

# pacman_keyring CONFIG FOLDER makes in FOLDER, once, an empty keyring for pacman (pacman-key
# --init, the slowest step, with CONFIG), its keyserver switched off: a key the keyring lacks is
# not looked for on the network.
pacman_keyring() {
  [[ ! -d $2 ]] || return 0
  as_root pacman-key --config "$1" --gpgdir "$2" --init >/dev/null 2>&1
  printf '%s\n' 'disable-http' 'disable-ldap' >>"$2/dirmngr.conf"
  gpgconf --homedir "$2" --kill all
}

# pacman_depends SITE prints what the site's x86-64 packages depend on, one a line.
pacman_depends() {
  bsdtar -xOf "$1/arch/x86_64/numexp.db" '*/desc' |
    awk '/^%DEPENDS%$/ { listed = 1; next } /^$/ { listed = 0 } listed' | sort -u
}

# pacman_in ROOT OPTIONS... runs pacman OPTIONS... on ROOT with ROOT.conf, which must be there.
pacman_in() {
  local root=$1
  shift
  [[ -f $root.conf ]] || { echo "no $root.conf" >&2 && return 1; }
  as_root pacman --config "$root.conf" --color never "$@"
}

# pacman_install ROOT reads the site's repository and installs numexp from it; pacman -Qkk
# checks every file it installed.
pacman_install() {
  pacman_in "$1" --noconfirm --noprogressbar -Sy numexp && pacman_in "$1" -Qkk numexp >/dev/null
}

# pacman_upgrade ROOT reads the site's repository again and upgrades what it installed.
pacman_upgrade() {
  pacman_in "$1" --noconfirm --noprogressbar -Syu && pacman_in "$1" -Qkk numexp >/dev/null
}

# pacman_remove ROOT removes numexp.
pacman_remove() {
  pacman_in "$1" --noconfirm --noprogressbar -R numexp
}

# pacman_version ROOT prints the version of numexp installed in ROOT, if any.
pacman_version() {
  pacman --config "$1.conf" -Q numexp 2>/dev/null | cut -d' ' -f2
}

# pacman_unsign SITE takes the signatures off the x86-64 repository of the site copy SITE: the
# database's and the packages'.
pacman_unsign() {
  rm "$1"/arch/x86_64/*.sig
}

# pacman_package SITE VERSION prints the path of the x86-64 package of VERSION on SITE.
pacman_package() {
  echo "$1/arch/x86_64/numexp-$2-1-x86_64.pkg.tar.zst"
}

# pacman_refusal REFUSAL prints what pacman says when it refuses a repository whose database is
# unsigned or signed by a key it does not trust, or which holds a package changed after
# publishing.
pacman_refusal() {
  case $1 in
    unsigned) echo "failed retrieving file 'numexp.db.sig'" ;;
    key) echo 'is unknown' ;;
    changed) echo 'invalid or corrupted package' ;;
  esac
}
