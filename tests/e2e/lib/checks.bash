# Helpers shared by the end-to-end scripts (sourced, not run).

passed=0
failed=0

# check NAME CONDITION: counts CONDITION (a shell expression) as a pass or a failure.
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# check_in_order NAME LOG LINE...: the check that every LINE stands in LOG, whole, in this
# order (logged_in_order); the log is shown when they do not.
check_in_order() {
  local name=$1 log=$2
  shift 2
  if logged_in_order "$log" "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    cat "$log"
  fi
}

# logged_in_order LOG LINE...: true when every LINE stands in LOG, whole, in this order.
logged_in_order() {
  local log=$1 line=0 want found
  shift
  for want in "$@"; do
    found=$(tail -n +"$((line + 1))" "$log" | grep -n -x -F -m1 "$want" | cut -d: -f1 || true)
    if [[ -z "$found" ]]; then
      echo "missing, or out of order: '$want'"
      return 1
    fi
    line=$((line + found))
  done
}

# no_error_lines [--warnings] LOG...: true when every LOG holds lines and none of them is an
# error line (nor, with --warnings, a warning line); the lines that are are shown.
no_error_lines() {
  local pattern='^ERROR' log clean=0
  if [[ $1 == --warnings ]]; then
    pattern='^(ERROR|WARNING)'
    shift
  fi
  for log in "$@"; do
    if [[ ! -s "$log" ]]; then
      echo "$log: nothing was logged"
      clean=1
    elif grep -E "$pattern" "$log"; then
      clean=1
    fi
  done
  return $clean
}

# near GOT WANT TOLERANCE: two "#rrggbb" colours whose channels lie within TOLERANCE.
near() {
  local got=$1 want=$2 tolerance=$3 i
  [[ "$got" =~ ^#[0-9a-f]{6}$ ]] || return 1
  for i in 1 3 5; do
    local a=$((16#${got:i:2})) b=$((16#${want:i:2}))
    (( a - b <= tolerance && b - a <= tolerance )) || return 1
  done
}

# finish: the closing count line, and the exit status.
finish() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}

# e2e_setup "$@": what every end-to-end test is given (the player, the source
# tree, and the picture probe, next to the player unless named) into $simmer,
# $source_dir and $probe, and a scratch folder $work that goes when the test ends.
e2e_setup() {
  simmer=$(realpath "$1")
  source_dir=$(realpath "$2")
  probe=$(realpath "${3:-$(dirname "$simmer")/png_probe}")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# play_script SCRIPT LOG [OPTION...]: plays a script headless with the player's OPTIONs
# (--scene, --seed, ...): SCRIPT is a path, or the name of one in content/scripts. It plays
# in LOG's folder, where its screenshots land; the log goes to LOG and the player's own
# output beside it (LOG ending in .out instead). The player's exit status.
play_script() {
  local script=$1 log=$2
  shift 2
  [[ "$script" == */* ]] || script="$source_dir/content/scripts/$script.script"
  (cd "$(dirname "$log")" && "$simmer" --headless "$@" --script "$script" --log "$log" >"${log%.*}.out" 2>&1)
}
