# shellcheck shell=bash
# Runs commands side by side, for scripts to source: side_by_side NAME COMMAND... starts one, at
# most SIDE_BY_SIDE_JOBS at once (by default one per processor), its output kept apart, and none
# once one has failed; side_by_side_wait waits for them all, prints each one's output in the
# order they were started and fails, naming them, if any failed or was not started.
side_by_side_dir=$(mktemp -d)
side_by_side_names=()

side_by_side() {
  local name=$1
  shift
  while (($(jobs -pr | wc -l) >= ${SIDE_BY_SIDE_JOBS:-$(nproc)})); do
    wait -n || true  # each one's verdict is read from its file
  done
  side_by_side_names+=("$name")
  if grep -qsvx 0 "$side_by_side_dir"/*.status; then
    echo "$name: not started, since another command failed" >"$side_by_side_dir/$name.log"
    echo 1 >"$side_by_side_dir/$name.status"
    return
  fi
  # Not under ||, which would switch off set -e in the command's functions.
  (
    set +e
    (
      set -e
      "$@"
    ) >"$side_by_side_dir/$name.log" 2>&1
    echo "$?" >"$side_by_side_dir/$name.status"
  ) &
}

side_by_side_wait() {
  local name failed=()
  wait
  for name in "${side_by_side_names[@]}"; do
    cat "$side_by_side_dir/$name.log"
    [[ $(cat "$side_by_side_dir/$name.status") == 0 ]] || failed+=("$name")
  done
  rm -rf "$side_by_side_dir"
  if ((${#failed[@]})); then
    echo "failed: ${failed[*]}" >&2
    return 1
  fi
}
