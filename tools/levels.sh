# shellcheck shell=bash
# The one shell reader of cmake/levels.txt, permsweep's level table, for scripts to source; it
# takes nothing and gives three functions:
# level_column KIND NAME COLUMN prints the column COLUMN (name, lanes, option, check, kind, vector,
#   judge, whole, with or without) of the row NAME that the kind KIND keeps, and fails without one;
# level_baseline_model KIND prints the qemu model with none of the features of KIND's levels, the
#   baseline row's with (-: qemu's default, as for a kind of no row);
# level_names KIND prints the names of the rows the kind KIND keeps, widest first, one a line.
[[ -z ${numexp_read_tools_levels:-} ]] || return 0  # read once, however many files source it
numexp_read_tools_levels=1
levels_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/levels.txt

level_column() {
  local name lanes option check kind vector judge whole with without
  # shellcheck disable=SC2034 # each column is read by its name, ${!3}
  while read -r -u 3 name lanes option check kind vector judge whole with without; do
    [[ -n $name && $name != \#* && ,$kind, == *,$1,* && $name == "$2" ]] || continue
    case $3 in
      name | lanes | option | check | kind | vector | judge | whole | with | without)
        printf '%s\n' "${!3}"
        ;;
      *) return 1 ;;
    esac
    return 0
  done 3<"$levels_table"
  return 1
}

level_baseline_model() {
  local name kind with baseline=-
  while read -r -u 3 name _ _ _ kind _ _ _ with _; do
    [[ -n $name && $name != \#* && ,$kind, == *,$1,* ]] || continue
    baseline=$with
  done 3<"$levels_table"
  printf '%s\n' "$baseline"
}

level_names() {
  local name kind
  while read -r -u 3 name _ _ _ kind _; do
    [[ -n $name && $name != \#* && ,$kind, == *,$1,* ]] || continue
    printf '%s\n' "$name"
  done 3<"$levels_table"
}
