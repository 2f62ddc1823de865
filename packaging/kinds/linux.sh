# shellcheck shell=bash
# The static programs of each Linux architecture in a .tar.gz, for any distribution: the staged
# folder packed by tar, owned by root, gzip -n; checked by unpacking it.
# shellcheck disable=SC2034 # read by packaging/kinds.sh
linux_programs=archive
# shellcheck source=packaging/kinds/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# x86_64 here, as uname -m names it; elsewhere the Debian architecture.
linux_architecture() {
  if [[ -z $arch_triple ]]; then
    echo x86_64
  else
    echo "$arch_debian"
  fi
}

# The package file of the architecture $1.
linux_file() {
  echo "numexp-$release_version-linux-$1.tar.gz"
}

# Packs the programs of the build folder $1 for the architecture $2 into the folder $5.
linux_pack() {
  archive_pack "$1" "$5" "$(linux_file "$2")"
}

# What the package $1 holds, its top folder named PACKAGE.
linux_listing() {
  archive_listing "$1"
}

# Checks the package $1's members and unpacks it into the folder $2.
linux_check() {
  archive_check "$1" "$2"
  installed_programs=$2/$(basename "$1" .tar.gz)/bin
  installed_pages=$2/$(basename "$1" .tar.gz)/share/man
}

# Removes the unpacked package $1 from the folder $2.
linux_remove() {
  rm -r "${2:?}/$(basename "$1" .tar.gz)"
}
