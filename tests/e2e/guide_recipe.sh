#!/usr/bin/env bash
# A recipe written only by the README's guide ("Adding a recipe"): the vegetable soup of
# tests/e2e/fixtures/guide_recipe, added to a copy of the shipped content, validates and plays
# from its overview through its three steps (chopping, at the stove, under the lid) to the
# finished dish, every objective successful and three stars on every step.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
fixture="$source_dir/tests/e2e/fixtures/guide_recipe"

# Its lines are counted as the formatter lays them out.
"$source_dir/scripts/format-content" --check "$fixture" >"$work/format.log" 2>&1
check "the soup keeps the content's layout" "[[ $? -eq 0 ]] || { cat '$work/format.log'; false; }"

cp -r "$source_dir/content" "$work/content"
cp -r "$fixture/scenes" "$fixture/assets" "$fixture/sprites" "$work/content/"

"$simmer" --validate --content "$work/content" >"$work/validate.log" 2>&1
check "the content with the soup validates" "[[ $? -eq 0 ]] && grep -qx 'INFO Validation found 0 error(s)' '$work/validate.log'"

play_script "$fixture/scripts/gulay_good.script" "$work/good.log" --content "$work/content" --scene GulayOverview --seed 7
check "the good play runs to its end" "[[ $? -eq 0 ]]"
good=(
  "INFO Loading scene GulayOverview" "INFO Selected stage: GulayStep1"
  "INFO Loading scene GulayStep1"
  "INFO ChopCarrot - Start" "INFO ChopCarrot is at Perfect State" "INFO ChopCarrot - Successful"
  "INFO MinceGarlic - Start" "INFO MinceGarlic is at Perfect State" "INFO MinceGarlic - Successful"
  "INFO Rating: 3"
  "INFO Loading scene GulayStep2"
  "INFO HeatPot - Start" "INFO HeatPot is at Perfect State" "INFO HeatPot - Successful"
  "INFO AddAromatics - Start" "INFO AddAromatics - Successful"
  "INFO AddWater - Start" "INFO AddWater - Successful"
  "INFO Rating: 3"
  "INFO Loading scene GulayStep3"
  "INFO AddCarrot - Start" "INFO AddCarrot - Successful"
  "INFO CoverPot - Start" "INFO Lid - Covering cookware" "INFO CoverPot - Successful"
  "INFO SimmerUntilTender - Start" "INFO SimmerUntilTender is at Perfect State" "INFO SimmerUntilTender - Successful"
  "INFO Rating: 3"
  "INFO Loading scene DishCompleted" "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good play is logged in order" "$work/good.log" "${good[@]}"
check "no error lines in the good play" "no_error_lines '$work/good.log'"
check "three stars on every step" "[[ \$(grep -cx 'INFO Rating: 3' '$work/good.log') -eq 3 ]]"
check "nothing failed" "! grep -q -e ' - Failed\$' -e 'is at Over State\$' '$work/good.log'"
# Points from the bottom-left: the Next button's face, and inside the pot, right of the carrot's
# place and below the onion's.
pixel() { "$probe" "$work/gulay-$1.png" "$2" "$3" 2>/dev/null; }
check "no Next button while the carrot is still whole" "! near \"\$(pixel step1 420 220)\" '#e9823a' 12"
check "the Next button is up once the garlic is minced" "near \"\$(pixel minced 420 220)\" '#e9823a' 12"
check "the pot is dry before the water goes in" "near \"\$(pixel water 690 830)\" '#b9bcc6' 12"
check "the broth is in the pot in the last step" "near \"\$(pixel step3 690 830)\" '#a1c9d2' 12"
check "the carrot shows raw in the pot under the lid" "near \"\$(pixel covered 540 870)\" '#f08a2c' 12"
check "and cooked once it is tender" "near \"\$(pixel tender 540 870)\" '#e0702a' 12"
check "the finished dish is the good bowl" "near \"\$(pixel dish 700 1140)\" '#f1c46b' 12"
check "and its name" "near \"\$(pixel dish 400 1660)\" '#a5653a' 12"
finish
