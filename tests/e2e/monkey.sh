#!/usr/bin/env bash
# Someone who presses anything plays the game: from the title with several
# seeds, and from every scene on its own. No run may crash, end badly or log an
# error; the same seed must play the same game; and the title's runs must get
# about (into the map, a dish and the cookbook).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

monkey() {
  local name=$1 seed=$2 seconds=$3
  shift 3
  "$simmer" --headless --seed "$seed" --monkey "$seconds" --log "$work/$name.log" "$@" >"$work/$name.out" 2>&1
  local status=$?
  check "$name ends well (status $status)" "[[ $status -eq 0 ]]"
  check "$name logs no error" "! grep -q '^ERROR' '$work/$name.log'"
  if grep -q '^ERROR' "$work/$name.log"; then grep -m5 '^ERROR' "$work/$name.log"; fi
}

for seed in $(seq 1 24); do monkey "title-$seed" "$seed" 300; done
loaded=$(cat "$work"/title-*.log | grep -o '^INFO Loading scene [A-Za-z0-9]*' | sort -u | wc -l)
check "the monkeys got about: $loaded different scenes loaded" "[[ $loaded -ge 6 ]]"

monkey "again-3" 3 300
check "the same seed plays the same game" "cmp -s '$work/title-3.log' '$work/again-3.log'"

# The finished dish shows nothing on its own (it needs a recipe just cooked); it is met from the title.
for file in "$source_dir"/content/scenes/*.scene.json; do
  scene=$(basename "$file" .scene.json)
  [[ $scene == Persistent || $scene == DishCompleted ]] && continue
  for seed in 1 2 3 4; do monkey "$scene-$seed" "$seed" 120 --scene "$scene"; done
done
finish
