#!/usr/bin/env bash
# The headless demo plays its step to the end, pressing the HUD's Next button
# through the pointer, and logs the scene flow, the objectives and the HUD in order.
set -euo pipefail
simmer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$simmer" --headless --scene DemoStep --seed 7 --log "$work/log.txt" >"$work/out.txt"

expected=(
  "INFO Singleton Registered: simmer::SceneController"
  "INFO Loading scene DemoStep"
  "INFO SimmerBroth - Start"
  "INFO Showing Next button."
  "INFO SimmerBroth - End"
  "INFO SimmerBroth - Successful"
  "INFO Hid Next button"
  "INFO RestDough - Start"
  "INFO Showing Next button."
  "INFO RestDough - End"
  "INFO RestDough - Failed"
  "INFO Hid Next button"
  "INFO All objectives done."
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
