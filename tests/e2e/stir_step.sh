#!/usr/bin/env bash
# The stirring step played through: the vegetables go in; of the circles drawn,
# a counter-clockwise one (answered by a hint) and one drawn without the spoon
# do not count, five clockwise ones with the spoon in the pot do, and the
# sauce thickens; the time-skip picture stays up through a tap made too soon
# and goes with a tap after its prompt; then the spoon, slid back into the pot, stir-fries the
# vegetables into the meter's green band, which cooks them perfect.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script stir_step "$work/log.txt" --scene StirStep --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO AddVegetables - Start"
  "INFO Grabbed item: Carrot"
  "INFO Grabbed item: Onion"
  "INFO AddVegetables - Successful"
  "INFO Stir Count Limit: 6.626905"
  "INFO StirSauce - Start"
  "INFO Grabbed item: Spoon"
  "INFO StirSauce - Circle the wrong way"
  "INFO Circle gesture detected."
  "INFO Circle gesture detected."
  "INFO Grabbed item: Spoon"
  "INFO StirSauce - Stir 1"
  "INFO Showing Next button."
  "INFO StirSauce - Stir 5"
  "INFO StirSauce is at Perfect State"
  "INFO StirSauce - Successful"
  "INFO Screenshot written to timeskip_early.png"
  "INFO Screenshot written to timeskip.png"
  "INFO StirFryVegetables - Start"
  "INFO Total ingredients: 1"
  "INFO Total ingredients: 2"
  "INFO Showing Next button."
  "INFO StirFryVegetables is at Under State"
  "INFO StirFryVegetables is at Perfect State"
  "INFO CarrotInPot is now Perfect"
  "INFO OnionInPot is now Perfect"
  "INFO StirFryVegetables - Successful"
  "INFO All objectives done."
  "INFO Loading scene WorldMap"
)
check_in_order "logged in order" "$work/log.txt" "${expected[@]}"
check "no error or warning lines" "no_error_lines --warnings '$work/log.txt'"
check "seven loops drawn, five stirs counted" \
  "[[ \$(sed -n '/StirSauce - Start/,/StirSauce - End/p' '$work/log.txt' | grep -c -x 'INFO Circle gesture detected.') -eq 7 && \
     \$(grep -c -E '^INFO StirSauce - Stir [0-9]+$' '$work/log.txt') -eq 5 ]]"
check "the Next button came with the first stir only" \
  "[[ \$(sed -n '/StirSauce - Start/,/StirSauce - End/p' '$work/log.txt' | grep -c -x 'INFO Showing Next button.') -eq 1 ]]"
check "the stir-fry was not overdone" "! grep -q -x 'INFO StirFryVegetables is at Over State' '$work/log.txt'"
check "the stir-fry began once, with the tap after the prompt" "[[ \$(grep -c -x 'INFO StirFryVegetables - Start' '$work/log.txt') -eq 1 ]]"

# Points from the bottom-left.
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }
check "the stirred sauce has thickened" "near \"\$(pixel stirred.png 400 892)\" '#c17333' 12"
check "no thick sauce before stirring" "near \"\$(pixel before_stir.png 400 892)\" '#e7a04f' 12"
check "the stir meter points into its perfect band" "near \"\$(pixel stirred.png 960 783)\" '#fff7ea' 8"
check "the meter starts at the bottom" "! near \"\$(pixel before_stir.png 960 783)\" '#fff7ea' 8"
check "the time-skip picture covers the kitchen" \
  "near \"\$(pixel timeskip_early.png 540 760)\" '#d6d8de' 8 && near \"\$(pixel timeskip.png 540 760)\" '#d6d8de' 8"
check "its tap prompt shows only after the delay" \
  "near \"\$(pixel timeskip.png 348 200)\" '#5b3a24' 12 && near \"\$(pixel timeskip_early.png 348 200)\" '#e2b07e' 12"
check "the picture is gone after the tap" "near \"\$(pixel spoon_back.png 540 760)\" '#b9bcc6' 8"
check "the onion is raw before the stir-fry" "near \"\$(pixel spoon_back.png 576 805)\" '#e9d9b0' 12"
check "stir-fried, the onion is golden" "near \"\$(pixel fried.png 576 805)\" '#d49235' 12"
finish
