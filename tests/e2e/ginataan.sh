#!/usr/bin/env bash
# The ginataang kalabasa is played from the title over the world map, its rush
# three ways: every task done in time (the whole recipe, the finished dish and
# the story after it), one task missed, and every task missed. The tasks are
# logged in order with their comments; the result screen shows the stars the
# points give, the points and the comments; the points decide whether the
# third step opens.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() { play_script "ginataan_rush$1" "$work/rush$1.log" --seed 7; }
pixel() { "$probe" "$work/ginataan-rush$1.png" "$2" "$3" 2>/dev/null; }
lit='#f6c343'
dim='#e6d5bf'
# stars STARS SHOT: the result screen of SHOT lights the first STARS of its three stars.
stars() {
  local n=$1 shot=$2 i x
  for i in 1 2 3; do
    x=$((80 + 230 * i))
    if ((i <= n)); then near "$(pixel "$shot" $x 1500)" "$lit" 12 || return 1
    else near "$(pixel "$shot" $x 1500)" "$dim" 12 || return 1; fi
  done
}
# written SHOT Y: some of a row of the card, Y from the bottom, is in the text's colour.
written() {
  local n=0 x
  for x in $(seq 150 10 930); do near "$(pixel "$1" "$x" "$2")" '#5b3a24' 8 && n=$((n + 1)); done
  ((n >= 5))
}

map=("INFO Loading scene WorldMap" "INFO Selected stage: GinataanOverview" "INFO Loading scene GinataanOverview"
  "INFO Selected stage: GinataanStep1" "INFO Loading scene GinataanStep1"
  "INFO ChopSquash - Successful" "INFO MinceGarlic - Successful" "INFO Rating: 3"
  "INFO Selected stage: GinataanStep2" "INFO Loading scene GinataanStep2")
task() { echo "INFO Timer started."; echo "INFO Task begun."; echo "INFO Task ended."; echo "INFO Task - $1 - $2"; echo "INFO $2Added Comment: $3"; }

play ""
check "the perfect rush runs to its end" "[[ $? -eq 0 ]]"
mapfile -t perfect < <(
  printf '%s\n' "${map[@]}"
  task Succesful AddVegetables "The squash and beans went in quickly."
  task Succesful Heat "A gentle medium heat."
  task Succesful LidOn "Covered in time."
  task Succesful LidOff "The lid came off on time."
  echo "INFO Timer started."; echo "INFO Task begun."; echo "INFO Stir - Stir 3"; echo "INFO Task ended."
  echo "INFO Task - Succesful - Stir"; echo "INFO StirAdded Comment: Stirred smooth."
  printf '%s\n' "INFO Correct %: 1" "INFO Rating: 3" "INFO Selected stage: GinataanStep3"
  printf '%s\n' "INFO AddShrimp - Successful" "INFO CoverPot - Successful" "INFO SimmerUntilPink is at Perfect State"
  printf '%s\n' "INFO SimmerUntilPink - Successful" "INFO Rating: 3" "INFO Loading scene DishCompleted" "INFO Average: 3"
  printf '%s\n' "INFO Loading scene GinataanStory" "INFO Dialogue ended: Story" "INFO Loading scene WorldMap")
check_in_order "the perfect rush is logged in order" "$work/rush.log" "${perfect[@]}"
check "no error lines in the perfect play" "no_error_lines '$work/rush.log'"
check "no task failed" "! grep -q 'Task - Failed' '$work/rush.log'"
check "three stars for five points" "stars 3 -result"
check "the five points on the result screen" "near \"\$(pixel -result 540 1210)\" '#e9823a' 12"
check "the comments on the result screen" "written -result 995"
check "the lid laid on the pot by the swipe" "near \"\$(pixel -lid 540 1000)\" '#c9ccd4' 12"
check "the finished dish is the good bowl" "near \"\$(pixel -dish 540 1120)\" '#f3e2bd' 12"

play _one_missed
check "the rush with one task missed runs to its end" "[[ $? -eq 0 ]]"
mapfile -t one < <(
  printf '%s\n' "${map[@]}"
  task Failed AddVegetables "Some vegetables never reached the pot."
  task Succesful Heat "A gentle medium heat."
  task Succesful LidOn "Covered in time."
  task Succesful LidOff "The lid came off on time."
  task Succesful Stir "Stirred smooth."
  printf '%s\n' "INFO Correct %: 0.8" "INFO Rating: 2" "INFO Loading scene GinataanOverview"
  echo "INFO Selected stage: GinataanStep3")
check_in_order "one task missed is logged in order" "$work/rush_one_missed.log" "${one[@]}"
check "no error lines with one task missed" "no_error_lines '$work/rush_one_missed.log'"
check "two stars for four points" "stars 2 -one-missed-result"
check "its comments on the result screen" "written -one-missed-result 995"

play _all_missed
check "the rush with every task missed runs to its end" "[[ $? -eq 0 ]]"
mapfile -t all < <(
  printf '%s\n' "${map[@]}"
  task Failed AddVegetables "Some vegetables never reached the pot."
  task Failed Heat "The heat was not at medium."
  task Failed LidOn "The lid stayed off."
  task Failed LidOff "The pot stayed shut."
  task Failed Stir "It needed more stirring."
  printf '%s\n' "INFO Correct %: 0" "INFO Rating: 1" "INFO Loading scene GinataanOverview"
  echo "INFO Selected stage: GinataanStep2")
check_in_order "every task missed is logged in order" "$work/rush_all_missed.log" "${all[@]}"
check "no error lines with every task missed" "no_error_lines '$work/rush_all_missed.log'"
check "the third step stays shut" "! grep -q 'Selected stage: GinataanStep3' '$work/rush_all_missed.log'"
check "one star for no points" "stars 1 -all-missed-result"
check "the comments of every failure on the result screen" "written -all-missed-result 995"
finish
