# shellcheck shell=bash
# The release this tree holds, for scripts to source: release_version and release_date from
# CHANGELOG.md's top entry, as cmake/release.cmake, its one reader, finds them.
[[ -z ${numexp_read_packaging_release:-} ]] || return 0  # read once, however many files source it
numexp_read_packaging_release=1
release_entry=$(cmake -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/release.cmake") || exit 1
# shellcheck disable=SC2034 # read by the scripts that source this file
read -r release_version release_date <<<"$release_entry"
