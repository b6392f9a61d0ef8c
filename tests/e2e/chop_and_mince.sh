#!/usr/bin/env bash
# The cutting step played through: the carrot is chopped with directed swipes
# (a wrong one first, which does not cut), the garlic minced with 37 taps,
# and the step ends with every objective successful, the cut shown in screenshots.
set -uo pipefail
simmer=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"

(cd "$work" && "$simmer" --headless --scene ChopAndMince --seed 7 \
  --script "$source_dir/content/scripts/chop_and_mince.script" --log "$work/log.txt" >"$work/out.txt" 2>&1)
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
in_order=true
logged_in_order "$work/log.txt" "${expected[@]}" || in_order=false
check "objectives logged in order" "$in_order"
check "no error lines" "[[ -s '$work/log.txt' ]] && ! grep -q '^ERROR' '$work/log.txt'"
check "once done, its button leads back to the world map" "grep -A50 -x 'INFO All objectives done.' '$work/log.txt' | grep -q -x 'INFO Loading scene WorldMap'"
check "screenshots before and after cutting" "[[ -s '$work/before_cut.png' && -s '$work/after_cut.png' ]]"
check "the cut changed the picture" "! cmp -s '$work/before_cut.png' '$work/after_cut.png'"
if ! $in_order; then cat "$work/log.txt"; fi
finish
