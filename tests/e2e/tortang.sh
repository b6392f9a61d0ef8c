#!/usr/bin/env bash
# The tortang talong is played from the title over the world map, well (by
# keyboard: Q shakes, the right arrow held tips the phone, F flips it; three
# stars on every step and the dish served) and badly (one shake of salt too
# many and the step played again, a tilt the wrong way before the pour, a swipe
# the wrong way before the pan comes in, the omelette flipped raw and the pan
# sent off by Next). The objectives are logged in order; the pan is probed off
# the screen and slid in, the omelette golden in the pan, up in the air while it
# is tossed and back down, and raw when flipped too early; the phone indicator
# shows its face down in the middle of the flip.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() { play_script "tortang_$1" "$work/$1.log" --seed 7; }
pixel() { "$probe" "$work/tortang-$1.png" "$2" "$3" 2>/dev/null; }

play good
check "the good play runs to its end" "[[ $? -eq 0 ]]"
good=(
  "INFO Selected stage: TortangOverview"
  "INFO Loading scene TortangStep1"
  "INFO SaltEgg - Start" "INFO Used shaker: 1x." "INFO SaltEgg is at Under State"
  "INFO Used shaker: 2x." "INFO SaltEgg is at Perfect State" "INFO SaltEgg - Successful"
  "INFO PepperEgg - Start" "INFO PepperEgg - End" "INFO PepperEgg - Successful" "INFO Rating: 3"
  "INFO Used shaker: 1x."
  "INFO Loading scene TortangStep2"
  "INFO LayEggplant - Successful"
  "INFO PourEgg - Start" "INFO right" "INFO PourEgg is at Perfect State" "INFO PourEgg - Successful"
  "INFO Rating: 3"
  "INFO Loading scene TortangStep3"
  "INFO PanIn - Start" "INFO Swiped: Left" "INFO PanIn is at Perfect State" "INFO PanIn - Successful"
  "INFO FryEggplant - Successful"
  "INFO FlipOmelette - Start" "INFO Flippable: Omelette"
  "INFO Omelette is now Undercooked" "INFO FlipOmelette is at Under State"
  "INFO Omelette is now Perfect" "INFO FlipOmelette is at Perfect State" "INFO FlipOmelette - Successful"
  "INFO PanOut - Start" "INFO Swiped: Right" "INFO PanOut is at Perfect State" "INFO PanOut - Successful"
  "INFO Rating: 3"
  "INFO Loading scene DishCompleted" "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good play is logged in order" "$work/good.log" "${good[@]}"
check "no error or warning lines in the good play" \
  "no_error_lines --warnings '$work/good.log'"
check "three stars on every step" "[[ \$(grep -cx 'INFO Rating: 3' '$work/good.log') -eq 3 ]]"
check "nothing failed, oversalted or burnt" "! grep -q -e ' - Failed\$' -e 'is at Over State\$' '$work/good.log'"
check "no tilt the wrong way in the good play" "! grep -q -x 'INFO left' '$work/good.log'"

# Points from the bottom-left: the pan's body beside the stove, the omelette in
# the pan, and the air above the pan where a tossed omelette turns over.
pan_body='#4a4c56'
golden='#e5a43a'
check "the pan waits off the screen" "! near \"\$(pixel good-offstage 396 812)\" '$pan_body' 12"
check "the pan has slid in onto the stove" "near \"\$(pixel good-slidin 396 812)\" '$pan_body' 12"
check "the omelette fries golden in the pan" "near \"\$(pixel good-golden 500 915)\" '$golden' 12"
check "tossed, it is in the air" "near \"\$(pixel good-toss 420 1083)\" '$golden' 12"
check "tossed, the pan is empty" "! near \"\$(pixel good-toss 500 915)\" '$golden' 12"
check "flipped, it is back in the pan" "near \"\$(pixel good-flipped 500 915)\" '$golden' 12"
check "nothing is in the air once it has landed" "! near \"\$(pixel good-flipped 420 1083)\" '$golden' 12"
check "the phone indicator shows the phone face down mid-flip" "near \"\$(pixel good-toss 852 1826)\" '#f29933' 16"
check "the phone indicator jiggles while it is shaken" "near \"\$(pixel good-shaking 860 1826)\" '#51463e' 16"
check "no phone indicator while the phone rests" "! near \"\$(pixel good-golden 852 1826)\" '#f29933' 16"

play bad
check "the bad play runs to its end" "[[ $? -eq 0 ]]"
bad=(
  "INFO SaltEgg - Start" "INFO Used shaker: 2x." "INFO SaltEgg is at Perfect State"
  "INFO Used shaker: 3x." "INFO SaltEgg is at Over State" "INFO SaltEgg - Failed"
  "INFO PepperEgg - Successful" "INFO Rating: 1"
  "INFO Loading scene TortangStep1"
  "INFO SaltEgg - Start" "INFO SaltEgg is at Perfect State" "INFO SaltEgg - Successful" "INFO Rating: 3"
  "INFO Loading scene TortangStep2"
  "INFO PourEgg - Start" "INFO left" "INFO right" "INFO PourEgg is at Perfect State" "INFO PourEgg - Successful"
  "INFO Loading scene TortangStep3"
  "INFO PanIn - Start" "INFO Swiped: Right" "INFO Swiped: Left" "INFO PanIn - Successful"
  "INFO FlipOmelette - Start" "INFO Flippable: Omelette" "INFO FlipOmelette - End" "INFO FlipOmelette - Failed"
  "INFO PanOut - Start" "INFO PanOut - End" "INFO PanOut - Failed"
  "INFO Rating: 1"
  "INFO Loading scene TortangOverview"
  "INFO Loading scene WorldMap"
)
check_in_order "the bad play is logged in order" "$work/bad.log" "${bad[@]}"
check "no error lines in the bad play" "no_error_lines '$work/bad.log'"
check "the omelette was flipped before it cooked at all" \
  "! sed -n '/FlipOmelette - Start/,/FlipOmelette - End/p' '$work/bad.log' | grep -q 'FlipOmelette is at'"
check "the wrong tilt poured nothing" \
  "[[ \$(sed -n '/PourEgg - Start/,/PourEgg - End/p' '$work/bad.log' | grep -c 'PourEgg is at') -eq 1 ]]"
check "one star on the last step leaves the dish unserved" "! grep -q 'Loading scene DishCompleted' '$work/bad.log'"
check "the omelette flipped raw shows raw" "near \"\$(pixel bad-raw 500 915)\" '#f3dc8a' 12"
finish
