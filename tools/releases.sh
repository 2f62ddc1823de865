# shellcheck shell=bash
# The one shell reader of cmake/debian-releases.txt, for scripts to source.
# Gives debian_releases and debian_codenames (below), and
# release_toolchains [CODENAME], which sets release_codename, release_number, release_gcc, release_clang
# and release_newest_clang to the row of CODENAME (by default this machine's release, from
# /etc/os-release), and fails, naming the table's releases, when there is no such row.
[[ -z ${numexp_read_tools_releases:-} ]] || return 0  # read once, however many files source it
numexp_read_tools_releases=1
release_codename='' release_number='' release_gcc='' release_clang='' release_newest_clang=''
releases_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/debian-releases.txt
# Every release's number, oldest first (debian_releases), and its code name by number
# (debian_codenames).
debian_releases=()
declare -A debian_codenames=()
while read -r codename number _; do
  [[ -n $codename && $codename != \#* ]] || continue
  debian_releases+=("$number")
  # shellcheck disable=SC2034 # read by the scripts that source this file
  debian_codenames[$number]=$codename
done <"$releases_table"
unset codename number

release_toolchains() {
  local wanted=${1:-} known=() row
  if [[ -z $wanted && -r /etc/os-release ]]; then
    wanted=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  fi
  while read -r -a row; do
    [[ ${#row[@]} -gt 0 && ${row[0]} != \#* ]] || continue
    known+=("${row[0]}")
    if [[ ${row[0]} == "$wanted" ]]; then
      # shellcheck disable=SC2034 # read by the script that sourced this file
      release_codename=${row[0]} release_number=${row[1]} release_gcc=${row[2]} \
        release_clang=${row[3]} release_newest_clang=${row[4]}
      return 0
    fi
  done <"$releases_table"
  echo "${wanted:-this system} is not a Debian release of $releases_table (${known[*]})" >&2
  return 1
}
