#!/usr/bin/env bash
# Renders an installed manual page the way `man PAGE` does and fails on any warning, a missing
# section, or a footer without the release's version and date.
# Usage: check_page.sh MANPATH PAGE VERSION DATE; the environment's MAN may name man-db's man, if
# not the one on the PATH.
set -euo pipefail
manpath=$1
page=$2
version=$3
date=$4
export LC_ALL=C.UTF-8 MANWIDTH=80
text=$(mktemp)
trap 'rm -f "$text"' EXIT
if ! warnings=$("${MAN:-man}" --warnings -M "$manpath" "$page" 2>&1 >"$text"); then
  echo "man $page failed: $warnings" >&2
  exit 1
fi
if [[ -n $warnings ]]; then
  echo "$warnings" >&2
  exit 1
fi
upper=${page^^}
grep -q "^$upper(1)" "$text" || { echo "no $upper(1) heading" >&2; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" "$text" || { echo "no $section section" >&2; exit 1; }
done
footer=$(tail -n 1 "$text")
[[ $footer =~ ^numexp\ ${version//./\\.}\ +$date\ +$upper\(1\)$ ]] ||
  { echo "footer '$footer' is not numexp $version, $date" >&2; exit 1; }
