#!/usr/bin/env bash
# Someone who presses anything plays the game: from the title with several
# seeds, and from every scene on its own. No run may crash, end badly or log an
# error; the same seed must play the same game; and the title's runs must get
# about (into the map, a dish and the cookbook).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

# monkey NAME SEED SECONDS [OPTION...]: one play, which must end well and log no
# error but those $allowed matches.
allowed='^$'
monkey() {
  local name=$1 seed=$2 seconds=$3
  shift 3
  "$simmer" --headless --seed "$seed" --monkey "$seconds" --log "$work/$name.log" "$@" >"$work/$name.out" 2>&1
  local status=$?
  check "$name ends well (status $status)" "[[ $status -eq 0 ]]"
  grep '^ERROR' "$work/$name.log" | grep -v -x -e "$allowed" >"$work/$name.errors"
  check "$name logs no error" "[[ ! -s '$work/$name.errors' ]]"
  head -5 "$work/$name.errors"
}

for seed in $(seq 1 24); do monkey "title-$seed" "$seed" 300; done
loaded=$(cat "$work"/title-*.log | grep -o '^INFO Loading scene [A-Za-z0-9]*' | sort -u | wc -l)
check "the monkeys got about: $loaded different scenes loaded" "[[ $loaded -ge 6 ]]"

monkey "again-3" 3 300
check "the same seed plays the same game" "cmp -s '$work/title-3.log' '$work/again-3.log'"

# The finished dish shows nothing on its own (it needs a recipe just cooked); it is met from the title.
# A recipe's later step played first leaves the overview with steps never played, which it says.
allowed='ERROR Not all stages have been played'
for file in "$source_dir"/content/scenes/*.scene.json; do
  scene=$(basename "$file" .scene.json)
  [[ $scene == Persistent || $scene == DishCompleted ]] && continue
  for seed in 1 2 3 4; do monkey "$scene-$seed" "$seed" 120 --scene "$scene"; done
done
finish
