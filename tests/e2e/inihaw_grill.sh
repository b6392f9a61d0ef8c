#!/usr/bin/env bash
# The grilled fish and squid played from the title over the map with a fixed
# seed: well (every prompt answered at once, the dial stopped perfect) and
# with misses (flips let run out, the dial stopped late). Checks the log in
# order, the fish dragged on and turned over by an answer, the word flashed
# for the rated prompt, and that the same seed shows the same prompts in the
# same places.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() {  # play NAME SCRIPT SEED [OPTION...]
  mkdir -p "$work/$1"
  play_script "$2" "$work/$1/log.txt" --seed "$3" "${@:4}"
}
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }

play well "$source_dir/content/scripts/inihaw_grill.script" 7
check "the good run reaches its end" "[[ $? -eq 0 ]]"
expected=(
  "INFO Selected stage: InihawOverview"
  "INFO Loading scene InihawOverview"
  "INFO Selected stage: InihawGrill"
  "INFO Loading scene InihawGrill"
  "INFO Fish1 - Start"
  "INFO Grabbed item: Fish"
  "INFO Down"
  "INFO Success"
  "INFO Current prompt count: 1"
  "INFO Fish1 - Successful"
  "INFO Fish2 - Start"
  "INFO Prompt rating: Perfect"
  "INFO Current prompt count: 2"
  "INFO Perfect count: 1"
  "INFO Fish2 - Successful"
  "INFO Squid1 - Start"
  "INFO Grabbed item: Squid"
  "INFO Current prompt count: 1"
  "INFO Squid1 - Successful"
  "INFO Squid2 - Start"
  "INFO Current prompt count: 2"
  "INFO Squid2 - Successful"
  "INFO All objectives done."
  "INFO Correct: 4"
  "INFO Rating: 3"
  "INFO Loading scene DishCompleted"
  "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good run is logged in order" "$work/well/log.txt" "${expected[@]}"
check "no error lines in the good run" "no_error_lines '$work/well/log.txt'"
check "two prompts for each of two ingredients" "[[ \$(grep -c '^INFO Current prompt count: ' '$work/well/log.txt') -eq 4 ]]"
check "the fish waits beside the grill" "near \"\$(pixel well/start.png 290 200)\" '#8fb3c9' 10"
check "dragged on, the fish lies on the grill first side up" "near \"\$(pixel well/first.png 460 570)\" '#b9a98f' 10"
check "the fish is no longer beside the grill" "! near \"\$(pixel well/first.png 290 200)\" '#8fb3c9' 10"
check "an answer turns it over, grill marks up" "near \"\$(pixel well/second.png 460 570)\" '#5e3a22' 10"
check "the dial's hand has turned to where its sweep has reached" "near \"\$(pixel well/second.png 267 1005)\" '#fff7ea' 10"
check "the perfect stop flashes the green word" "near \"\$(pixel well/word.png 360 963)\" '#3fae5a' 10"

play misses "$source_dir/content/scripts/inihaw_grill_misses.script" 7
check "the run with misses reaches its end" "[[ $? -eq 0 ]]"
misses=(
  "INFO Fish1 - Start"
  "INFO Failed"
  "INFO Fish1 - Failed"
  "INFO Prompt rating: Awful"
  "INFO Awful count: 1"
  "INFO Fish2 - Successful"
  "INFO Failed"
  "INFO Squid1 - Failed"
  "INFO Success"
  "INFO Squid2 - Successful"
  "INFO Correct: 2"
  "INFO Rating: 1"
)
check_in_order "the run with misses is logged in order" "$work/misses/log.txt" "${misses[@]}"
check "no error lines in the run with misses" "no_error_lines '$work/misses/log.txt'"
check "the late stop flashes the red word" "near \"\$(pixel misses/word.png 360 963)\" '#d9534f' 10"

play timeout "$source_dir/content/scripts/inihaw_grill_timeout.script" 7
check "the run left alone reaches its end" "[[ $? -eq 0 ]]"
timeout_lines=(
  "INFO Fish1 - Failed"
  "INFO Fish2 - Failed"
  "INFO Squid1 - Failed"
  "INFO Squid2 - Failed"
  "INFO Correct: 0"
  "INFO Rating: 1"
)
check_in_order "the run left alone is logged in order" "$work/timeout/log.txt" "${timeout_lines[@]}"
check "no error lines in the run left alone" "no_error_lines '$work/timeout/log.txt'"
check "every prompt left alone runs out" "[[ \$(grep -c -x -e 'INFO Failed' -e 'INFO Prompt rating: Miss' '$work/timeout/log.txt') -eq 4 ]]"
check "nothing is answered" "! grep -q -x -e 'INFO Success' -e 'INFO Up' -e 'INFO Down' '$work/timeout/log.txt'"

# The same seed spawns the same prompts in the same places; another seed does not.
play again "$source_dir/content/scripts/inihaw_grill.script" 7
check "the second good run reaches its end" "[[ $? -eq 0 ]]"
for shot in first second third fourth; do
  check "$shot.png is the same with the same seed" "cmp -s '$work/well/$shot.png' '$work/again/$shot.png'"
done
cat >"$work/spawn.script" <<'SCRIPT'
wait-log "Fish1 - Start" 5
wait 1
drag Canvas/Fish Canvas/Grill
wait-on Canvas/Zones/*/* 5
wait 0.2
screenshot first.png
quit
SCRIPT
for seed in 7 8; do
  play "seed$seed" "$work/spawn.script" $seed --scene InihawGrill
  check "a prompt comes with seed $seed" "[[ $? -eq 0 && -s '$work/seed$seed/first.png' ]]"
done
check "the first prompt is the good run's with its seed" "cmp -s '$work/well/first.png' '$work/seed7/first.png'"
check "another seed shows another first prompt or place" "! cmp -s '$work/seed7/first.png' '$work/seed8/first.png'"
finish
