# shellcheck shell=bash
# What publishing a release site and proving it share, for scripts to source.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/architectures.sh"

# site_sign GPG_OPTIONS... signs with the release key NUMEXP_SIGNING_KEY names.
site_sign() {
  gpg --batch --yes --quiet --local-user "$NUMEXP_SIGNING_KEY" "$@"
}

# key_fingerprints KEYRING prints the fingerprint of each primary key of the key file KEYRING.
key_fingerprints() {
  gpg --batch --show-keys --with-colons "$1" 2>/dev/null | awk -F: '
    $1 == "pub" { primary = 1 } $1 == "sub" { primary = 0 } $1 == "fpr" && primary { print $10 }'
}

# site_architectures FAMILY prints the architectures the family (deb, rpm or pacman) has packages
# for, one a line, by its own names: x86-64's first, then those cmake/debian-architectures.txt
# gives it.
site_architectures() {
  declare -A native=([deb]=amd64 [rpm]=x86_64 [pacman]=x86_64)
  echo "${native[$1]}"
  for_each_architecture site_architecture_of "$1"
}

# site_architecture_of FAMILY prints, in for_each_architecture, the row's architecture by the
# family's name, if the family has a package for it.
site_architecture_of() {
  case $1 in
    deb) [[ $arch_deb != yes ]] || echo "$arch_debian" ;;
    rpm) [[ $arch_rpm == - ]] || echo "$arch_rpm" ;;
    pacman) [[ $arch_pacman == - ]] || echo "$arch_pacman" ;;
  esac
}

# as_root COMMAND... runs a package manager that installs into a scratch root as root, or for
# another user under fakeroot, which it takes for root (it refuses to start otherwise and gives
# each file to root), and fakechroot, which lets rpm enter the root to run its transaction.
as_root() {
  if ((EUID == 0)); then
    "$@"
  else
    fakechroot fakeroot -- "$@"
  fi
}
