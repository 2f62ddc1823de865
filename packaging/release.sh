# The release this tree holds, for scripts to source: release_version and release_date from
# CHANGELOG.md's top entry "## [X.Y.Z] - YYYY-MM-DD", the line cmake/release.cmake reads.
release_entry=$(grep -m 1 '^## \[' "$(dirname "${BASH_SOURCE[0]}")/../CHANGELOG.md")
release_format='^## \[([0-9]+\.[0-9]+\.[0-9]+)\] - ([0-9]{4}-[0-9]{2}-[0-9]{2})$'
if [[ ! $release_entry =~ $release_format ]]; then
  echo "CHANGELOG.md's top entry '$release_entry' is not a version and a date" >&2
  exit 1
fi
release_version=${BASH_REMATCH[1]}
release_date=${BASH_REMATCH[2]}
