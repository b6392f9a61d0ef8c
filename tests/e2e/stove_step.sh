#!/usr/bin/env bash
# The stove step played through: the carrot in, the knob dragged through low
# to medium, the lid dragged on (the pot steams), and the heat turned off
# while the carrot is perfect. The flame is probed at low and at medium, the
# covered pot for its lid and its steam, and the stove once it is off again.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script stove_step "$work/log.txt" --scene StoveStep --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO AddCarrot - Start"
  "INFO AddCarrot - Successful"
  "INFO SetHeat - Start"
  "INFO Showing Next button."
  "INFO SetHeat is at Perfect State"
  "INFO Play particle effects"
  "INFO SetHeat - Successful"
  "INFO CoverPot - Start"
  "INFO Lid - Covering cookware"
  "INFO Showing Next button."
  "INFO CoverPot - Successful"
  "INFO TurnOffWhenDone - Start"
  "INFO CarrotInPot is now Undercooked"
  "INFO TurnOffWhenDone is at Under State"
  "INFO CarrotInPot is now Perfect"
  "INFO TurnOffWhenDone is at Perfect State"
  "INFO Play particle effects"
  "INFO TurnOffWhenDone - End"
  "INFO TurnOffWhenDone - Successful"
  "INFO All objectives done."
  "INFO Lid - off"
  "INFO Loading scene WorldMap"
)
check_in_order "objectives logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
check "turned off while perfect, the carrot never burns" "! grep -q -x 'INFO CarrotInPot is now Overcooked' '$work/log.txt'"
check "no over state" "! grep -q -x 'INFO TurnOffWhenDone is at Over State' '$work/log.txt'"
check "screenshots taken" "[[ -s '$work/low.png' && -s '$work/medium.png' && -s '$work/covered.png' && -s '$work/done.png' ]]"

# Points from the bottom-left: the flame's blue heart over the burner, the
# burner beside it (where a medium flame reaches and a low one does not), the
# lid on the pot and the steam above it.
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }
flame_heart='#7fc4f0'
flame_edge='#f08a2c'
check "no flame before the heat is on" "! near \"\$(pixel cold.png 540 665)\" '$flame_heart' 16"
check "a low flame burns" "near \"\$(pixel low.png 540 665)\" '$flame_heart' 16"
check "a low flame is narrow" "! near \"\$(pixel low.png 450 670)\" '$flame_edge' 16"
check "a medium flame is wider" "near \"\$(pixel medium.png 450 670)\" '$flame_edge' 16"
check "the lid is on the pot" "near \"\$(pixel covered.png 540 1000)\" '#c9ccd4' 12"
check "no lid on the pot before" "! near \"\$(pixel medium.png 540 1000)\" '#c9ccd4' 12"
check "the covered pot steams" "near \"\$(pixel covered.png 540 1100)\" '#fbfbfb' 24"
# Before the lid, and where no comment bubble is up.
check "no steam before" "! near \"\$(pixel low.png 540 1100)\" '#fbfbfb' 24"
check "the carrot came out perfect, not burnt" "! near \"\$(pixel done.png 530 900)\" '#5e3a22' 12"
check "the flame is out at the end" "! near \"\$(pixel done.png 540 665)\" '$flame_heart' 16"

# Played badly: high instead of medium, then left on high until it burns.
play_script stove_step_burnt "$work/burnt.txt" --scene StoveStep --seed 7
check "the burnt script runs to its end" "[[ $? -eq 0 ]]"
burnt=(
  "INFO SetHeat - Failed"
  "INFO TurnOffWhenDone - Start"
  "INFO TurnOffWhenDone is at Under State"
  "INFO TurnOffWhenDone is at Perfect State"
  "INFO CarrotInPot is now Overcooked"
  "INFO TurnOffWhenDone is at Over State"
  "INFO TurnOffWhenDone - Failed"
  "INFO All objectives done."
)
check_in_order "the burnt run is logged in order" "$work/burnt.txt" "${burnt[@]}"
check "no error lines in the burnt run" "no_error_lines '$work/burnt.txt'"
check "the burnt carrot shows" "near \"\$(pixel burnt.png 530 900)\" '#5e3a22' 12"
check "left on, the step turns the heat off itself" "! near \"\$(pixel after.png 540 665)\" '$flame_heart' 16"
check "the flame burnt on until then" "near \"\$(pixel burnt.png 540 665)\" '$flame_heart' 16"
finish
