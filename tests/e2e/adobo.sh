#!/usr/bin/env bash
# The chicken adobo is played from the title over the world map to the
# finished dish and back, well (three stars on every step) and badly (the sear
# and the simmer both left on until they burn). The objectives are logged in
# order; the flames are probed at low, medium and high, the covered pot for its
# lid and its steam, and the chicken for tender against burnt.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() { play_script "adobo_$1" "$work/$1.log" --seed 7; }
pixel() { "$probe" "$work/adobo-$1.png" "$2" "$3" 2>/dev/null; }

play good
check "the good play runs to its end" "[[ $? -eq 0 ]]"
good=(
  "INFO Selected stage: AdoboOverview"
  "INFO Loading scene AdoboOverview"
  "INFO Loading scene AdoboStep1"
  "INFO HeatPot - Start" "INFO HeatPot is at Perfect State" "INFO HeatPot - Successful"
  "INFO AddChicken - Start" "INFO AddChicken - Successful"
  "INFO Sear - Start" "INFO Sear is at Under State" "INFO Sear is at Perfect State"
  "INFO OnionInPot is now Perfect" "INFO ChickenInPot is now Perfect" "INFO Sear - Successful"
  "INFO All objectives done." "INFO Rating: 3"
  "INFO Loading scene AdoboStep2"
  "INFO AddSauce - Successful"
  "INFO BringToBoil is at Perfect State" "INFO BringToBoil - Successful"
  "INFO CoverPot - Start" "INFO Lid - Covering cookware" "INFO CoverPot - Successful"
  "INFO StirSauce - Start" "INFO StirSauce - Stir 1" "INFO StirSauce is at Perfect State" "INFO StirSauce - Successful"
  "INFO Rating: 3"
  "INFO Loading scene AdoboStep3"
  "INFO ChickenBack - Successful"
  "INFO LowerHeat is at Perfect State" "INFO LowerHeat - Successful"
  "INFO SimmerUntilTender - Start" "INFO Lid - Covering cookware"
  "INFO SimmerUntilTender is at Under State" "INFO ChickenInPot is now Perfect"
  "INFO SimmerUntilTender is at Perfect State" "INFO SimmerUntilTender - Successful"
  "INFO Rating: 3"
  "INFO Loading scene DishCompleted" "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good play is logged in order" "$work/good.log" "${good[@]}"
check "no error lines in the good play" "no_error_lines '$work/good.log'"
# The spoon passes over the lid as it is grabbed and stirred: the lid stays on all the same.
check "the lid stays on the pot while the sauce is stirred" \
  "! sed -n '/CoverPot - Start/,/Loading scene AdoboStep3/p' '$work/good.log' | grep -q 'Lid - off'"
check "three stars on every step" "[[ \$(grep -cx 'INFO Rating: 3' '$work/good.log') -eq 3 ]]"
check "nothing failed or burnt" "! grep -q -e ' - Failed\$' -e 'is at Over State\$' '$work/good.log'"

flame_heart='#7fc4f0'
# Points from the bottom-left: the flame's blue heart over the burner; beside
# it where a medium flame reaches and a low one does not, and farther out where
# only a high one does; the lid on the pot and the steam over it; the chicken.
check "no flame before the heat is on" "! near \"\$(pixel good-cold 540 665)\" '$flame_heart' 16"
for shot in medium high low; do
  check "a flame burns at $shot" "near \"\$(pixel good-$shot 540 665)\" '$flame_heart' 16"
done
check "a low flame is narrow" "near \"\$(pixel good-low 450 670)\" '#4a4c56' 12"
check "a medium flame is wider" "near \"\$(pixel good-medium 450 670)\" '#f08a2c' 16"
check "a medium flame stays inside the burner" "near \"\$(pixel good-medium 400 680)\" '#e2b07e' 12"
# Its flickering edge or its body, whichever the moment of the picture shows.
check "a high flame reaches past it" "near \"\$(pixel good-high 400 680)\" '#e3832b' 24"
check "the lid is on the pot" "near \"\$(pixel good-covered 540 1000)\" '#c9ccd4' 12"
check "no lid before" "! near \"\$(pixel good-high 540 1000)\" '#c9ccd4' 12"
check "the covered pot steams" "near \"\$(pixel good-covered 540 1100)\" '#fbfbfb' 24"
# Before any lid, and where no comment bubble is up.
check "no steam before" "! near \"\$(pixel good-medium 540 1100)\" '#fbfbfb' 24"
check "the chicken comes out tender and glazed" "near \"\$(pixel good-tender 610 860)\" '#8a4a22' 12"

play bad
check "the bad play runs to its end" "[[ $? -eq 0 ]]"
bad=(
  "INFO Sear - Start" "INFO Sear is at Perfect State" "INFO Sear is at Over State" "INFO Sear - Failed"
  "INFO Rating: 2"
  "INFO BringToBoil - Failed"
  "INFO SimmerUntilTender - Start"
  "INFO SimmerUntilTender is at Perfect State" "INFO ChickenInPot is now Overcooked"
  "INFO SimmerUntilTender is at Over State" "INFO SimmerUntilTender - Failed"
  "INFO Rating: 2"
  "INFO Loading scene DishCompleted"
  "INFO Loading scene WorldMap"
)
check_in_order "the bad play is logged in order" "$work/bad.log" "${bad[@]}"
check "no error lines in the bad play" "no_error_lines '$work/bad.log'"
check "the burnt chicken shows" "near \"\$(pixel bad-burnt 610 860)\" '#3b2418' 12"
check "the flame burnt on until then" "near \"\$(pixel bad-burnt 540 665)\" '$flame_heart' 16"
finish
