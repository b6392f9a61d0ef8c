#!/usr/bin/env bash
# The pot step played through by dragging: the carrot is let go over the
# counter first and springs back, then carrot and onion go into the pot and
# cook on, and three spoonfuls of peas are added from the bowl. The step ends
# with both objectives successful and the pot's contents in the screenshot.
# Then the pan step twice: the onion added once the pan steams succeeds,
# added to the cold pan it fails.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script kitchen_step "$work/log.txt" --scene KitchenStep --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO AddVegetables - Start"
  "INFO Grabbed item: Carrot"
  "INFO Not colliding with anything"
  "INFO Grabbed item: Carrot"
  "INFO CarrotInPot is now Undercooked"
  "INFO Grabbed item: Onion"
  "INFO AddVegetables - Successful"
  "INFO AddPeas - Start"
  "INFO Current Added Count: 1"
  "INFO AddPeas is at Under State"
  "INFO Current Added Count: 3"
  "INFO AddPeas is at Perfect State"
  "INFO AddPeas - Successful"
  "INFO All objectives done."
)
check_in_order "objectives logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
check "once done, its button leads back to the world map" "grep -A50 -x 'INFO All objectives done.' '$work/log.txt' | grep -q -x 'INFO Loading scene WorldMap'"
check "the miss did not count as a drop" "[[ \$(grep -c -x 'INFO CarrotInPot is now Undercooked' '$work/log.txt') -eq 1 ]]"
check "the carrot cooked on to overcooked" "grep -q -x 'INFO CarrotInPot is now Overcooked' '$work/log.txt'"
check "no fourth spoonful was counted" "! grep -q -x 'INFO Current Added Count: 4' '$work/log.txt'"
check "screenshots taken" "[[ -s '$work/before.png' && -s '$work/in_pot.png' ]]"

# Points from the bottom-left: a spoonful of peas at the middle spot, a burnt
# carrot slice's centre, an onion ring's centre.
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }
check "peas in the pot" "near \"\$(pixel in_pot.png 540 685)\" '#8fcf7a' 12"
check "no peas before" "! near \"\$(pixel before.png 540 685)\" '#8fcf7a' 12"
check "the carrot in the pot is overcooked" "near \"\$(pixel in_pot.png 455 836)\" '#7a4a2a' 12"
check "the onion in the pot shows" "near \"\$(pixel in_pot.png 637 821)\" '#e9d9b0' 12 || near \"\$(pixel in_pot.png 637 821)\" '#d49235' 12"

pan() { play_script "$1" "$work/$1.txt" --scene PanStep --seed 7; }
pan pan_step
check "the pan script runs to its end" "[[ $? -eq 0 ]]"
check "the pan steams before the onion goes in" \
  "grep -A20 -x 'INFO PreheatPan is at Perfect State' '$work/pan_step.txt' | grep -q -x 'INFO Grabbed item: Onion'"
check "added once hot, the pan step succeeds" "grep -q -x 'INFO PreheatPan - Successful' '$work/pan_step.txt'"
check "the pan step leads back to the world map" "grep -A50 -x 'INFO All objectives done.' '$work/pan_step.txt' | grep -q -x 'INFO Loading scene WorldMap'"
check "the steam shows" "near \"\$(pixel steaming.png 525 980)\" '#fbf6ee' 16"
check "no steam at first" "! near \"\$(pixel cold.png 525 980)\" '#fbf6ee' 16"
pan pan_step_too_soon
check "the too-soon script runs to its end" "[[ $? -eq 0 ]]"
check "added to the cold pan, the step fails" \
  "grep -q -x 'INFO PreheatPan - Failed' '$work/pan_step_too_soon.txt' && ! grep -q -x 'INFO PreheatPan is at Perfect State' '$work/pan_step_too_soon.txt'"
check "no error lines in the pan runs" "no_error_lines '$work/pan_step.txt' '$work/pan_step_too_soon.txt'"
finish
