#!/usr/bin/env bash
# The cutting step played through: the carrot is chopped with directed swipes
# (a wrong one first, which does not cut), the garlic minced with 37 taps,
# and the step ends with every objective successful, the cut shown in screenshots.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script chop_and_mince "$work/log.txt" --scene ChopAndMince --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO ChopCarrot - Start"
  "INFO ChopCarrot is at Perfect State"
  "INFO Showing Next button."
  "INFO ChopCarrot - Successful"
  "INFO MinceGarlic - Start"
  "INFO MinceGarlic is at Under State"
  "INFO MinceGarlic is at Perfect State"
  "INFO MinceGarlic - Successful"
  "INFO All objectives done."
)
check_in_order "objectives logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
check "once done, its button leads back to the world map" "grep -A50 -x 'INFO All objectives done.' '$work/log.txt' | grep -q -x 'INFO Loading scene WorldMap'"
check "screenshots before and after cutting" "[[ -s '$work/before_cut.png' && -s '$work/after_cut.png' ]]"
check "the cut changed the picture" "! cmp -s '$work/before_cut.png' '$work/after_cut.png'"
finish
