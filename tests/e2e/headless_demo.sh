#!/usr/bin/env bash
# The headless demo walks the world map to the tinola's stop and plays the
# tinola's first step to the end at the board, chopping and mincing and
# pressing the HUD's Next button through the pointer, and logs the scene flow,
# the map's choice, the objectives and the HUD in order.
set -euo pipefail
simmer=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$simmer" --headless --seed 7 --script "$source_dir/content/scripts/demo.script" --log "$work/log.txt" >"$work/out.txt")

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
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
if ! logged_in_order "$work/log.txt" "${expected[@]}"; then
  cat "$work/log.txt"
  exit 1
fi
if grep -q '^ERROR' "$work/log.txt"; then
  echo "the demo logged errors:"
  grep '^ERROR' "$work/log.txt"
  exit 1
fi
echo "1 passed, 0 failed"
