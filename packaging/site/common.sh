# What publishing a release site and proving it share, for scripts to source.
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/architectures.sh"

# site_sign GPG_OPTIONS... signs with the release key NUMEXP_SIGNING_KEY names.
site_sign() {
  gpg --batch --yes --quiet --local-user "$NUMEXP_SIGNING_KEY" "$@"
}

# site_architectures FAMILY prints the architectures the family (deb, rpm or pacman) has packages
# for, one a line, by its own names: x86-64's first, then those cmake/debian-architectures.txt
# gives it.
site_architectures() {
  local column=$1
  declare -A native=([deb]=amd64 [rpm]=x86_64 [pacman]=x86_64)
  echo "${native[$column]}"
  print_site_architecture() {
    case $column in
      deb) [[ $arch_deb != yes ]] || echo "$arch_debian" ;;
      rpm) [[ $arch_rpm == - ]] || echo "$arch_rpm" ;;
      pacman) [[ $arch_pacman == - ]] || echo "$arch_pacman" ;;
    esac
  }
  for_each_architecture print_site_architecture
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
