# Debian 12's own libc6, libstdc++6 and libgcc-s1 of each architecture that has a .deb, unpacked
# (not installed) outside the clone, whose symbols files tell dpkg-shlibdeps a cross-built .deb's
# dependencies; for scripts to source. tools/setup.sh dev fetches them and build-packages.sh
# reads them.
debian_libraries=/var/cache/numexp/debian-libraries
debian_library_packages=(libc6 libstdc++6 libgcc-s1)

# Downloads, with one apt-get call, and unpacks those of the Debian architectures $1... that are
# not there yet; apt must know the architectures, and the folder must be writable.
fetch_debian_libraries() {
  local architecture package wanted=() download
  for architecture; do
    for package in "${debian_library_packages[@]}"; do
      [[ -d $debian_libraries/$architecture/$package ]] || wanted+=("$package:$architecture")
    done
  done
  ((${#wanted[@]})) || return 0
  download=$(mktemp -d)
  chmod a+rwx "$download"  # apt downloads as its own unprivileged user
  (cd "$download" && apt-get download -q "${wanted[@]}")
  for package in "${wanted[@]}"; do
    architecture=${package#*:} package=${package%:*}
    dpkg-deb -R "$download/${package}_"*"_$architecture.deb" "$download/tree"
    mkdir -p "$debian_libraries/$architecture"
    mv "$download/tree" "$debian_libraries/$architecture/$package"
  done
  rm -rf "$download"
}

# Prints dpkg-shlibdeps's options that read those of the Debian architecture $1, whose libraries
# are in the multiarch folder $2 (arch_libs of tools/architectures.sh): -S each tree, -l its
# library folders. Fails, saying what to run, when one is missing.
debian_library_options() {
  local package tree folder
  for package in "${debian_library_packages[@]}"; do
    tree=$debian_libraries/$1/$package
    if [[ ! -d $tree ]]; then
      echo "no $tree: tools/setup.sh dev unpacks Debian's libraries there" >&2
      return 1
    fi
    echo "-S$tree"
    for folder in lib usr/lib; do
      [[ ! -d $tree/$folder/$2 ]] || echo "-l$tree/$folder/$2"
    done
  done
}
