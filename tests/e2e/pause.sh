#!/usr/bin/env bash
# The pause of a step: Escape opens it, game time stands still while it is
# open (three seconds later the screen is the same to the pixel and nothing is
# logged), Resume goes on; the corner button opens it again to start the step
# over, and Escape once more to go back to the map.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script pause "$work/log.txt" --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"
expected=(
  "INFO Loading scene StirStep"
  "INFO AddVegetables - Start"
  "INFO Screenshot written to build/screenshots/pause-step.png"
  "INFO Paused"
  "INFO Screenshot written to build/screenshots/pause-menu.png"
  "INFO Screenshot written to build/screenshots/pause-still.png"
  "INFO Resumed"
  "INFO Paused"
  "INFO Resumed"
  "INFO Loading scene StirStep"
  "INFO Scene unloaded: StirStep"
  "INFO AddVegetables - Start"
  "INFO Paused"
  "INFO Resumed"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: StirStep"
)
check_in_order "pausing, resuming, starting again and leaving, in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
between=$(sed -n '/^INFO Paused$/,/^INFO Resumed$/p' "$work/log.txt" | head -n 4 | grep -vc -e '^INFO Paused$' -e '^INFO Resumed$' -e 'Screenshot written')
check "nothing happens while paused" "[[ $between -eq 0 ]]"
shots="$work/build/screenshots"
check "the paused step stands still to the pixel" "cmp -s '$shots/pause-menu.png' '$shots/pause-still.png'"
check "the menu shows over the step" "! cmp -s '$shots/pause-step.png' '$shots/pause-menu.png'"
finish
