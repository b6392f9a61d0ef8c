#!/usr/bin/env bash
# The headless demo walks the world map to the tinola's stop and plays the
# tinola's first step to the end at the board, chopping and mincing and
# pressing the HUD's Next button through the pointer, and logs the scene flow,
# the map's choice, the objectives and the HUD in order.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script demo "$work/log.txt" --seed 7 || { cat "$work/log.out"; exit 1; }

expected=(
  "INFO Singleton Registered: simmer::SceneController"
  "INFO Loading scene Title"
  "INFO Loading scene WorldMap"
  "INFO Kitchen"
  "INFO Selected stage: BrothOverview"
  "INFO BrothOverview"
  "INFO Loading scene BrothOverview"
  "INFO Selected stage: BrothStep1"
  "INFO Loading scene BrothStep1"
  "INFO ChopGinger - Start"
  "INFO ChopGinger is at Perfect State"
  "INFO Showing Next button."
  "INFO ChopGinger - End"
  "INFO ChopGinger - Successful"
  "INFO Hid Next button"
  "INFO MinceGarlic - Start"
  "INFO MinceGarlic is at Perfect State"
  "INFO MinceGarlic - End"
  "INFO MinceGarlic - Successful"
  "INFO Hid Next button"
  "INFO All objectives done."
  "INFO Rating: 3"
)
check_in_order "the demo is logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
finish
