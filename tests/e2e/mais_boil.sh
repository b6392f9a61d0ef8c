#!/usr/bin/env bash
# The boiled corn step played from the title over the map with a fixed seed:
# well (every prompt answered at once, the rated one perfect) and with misses
# (a flip let run out and come again, a track swiped the wrong way). Checks the log in order,
# the pressure filling the pot's gauge, the word flashed for the rated prompt,
# and that the same seed shows the same prompts in the same places.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() {  # play NAME SCRIPT SEED
  mkdir -p "$work/$1"
  play_script "$2" "$work/$1/log.txt" --seed "$3"
}
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }

play well mais_boil 7
check "the good run reaches its end" "[[ $? -eq 0 ]]"
expected=(
  "INFO Selected stage: MaisOverview"
  "INFO Loading scene MaisOverview"
  "INFO Selected stage: MaisBoil"
  "INFO Loading scene MaisBoil"
  "INFO HeatUp - Start"
  "INFO HeatUp - Successful"
  "INFO Release1 - Start"
  "INFO Down"
  "INFO Success"
  "INFO Release1 - Successful"
  "INFO Release2 - Start"
  "INFO Success"
  "INFO Release2 - Successful"
  "INFO Release3 - Start"
  "INFO Speed: 200"
  "INFO Prompt rating: Perfect"
  "INFO Perfect count: 1"
  "INFO Release3 - Successful"
  "INFO All objectives done."
  "INFO Correct: 4"
  "INFO Rating: 3"
  "INFO Loading scene DishCompleted"
  "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good run is logged in order" "$work/well/log.txt" "${expected[@]}"
check "no error lines in the good run" "no_error_lines '$work/well/log.txt'"
check "exactly three pressure build-ups" "[[ \$(grep -c '^INFO Prompt Delay: ' '$work/well/log.txt') -eq 3 ]]"
# The gauge low on the pot's right: partly full while the pressure builds, full when the prompt comes.
check "the pressure rises in the gauge" "near \"\$(pixel well/pressure.png 830 760)\" '#e0523a' 10"
check "the gauge is not full while it builds" "near \"\$(pixel well/pressure.png 830 880)\" '#fff7ea' 10"
check "the gauge is full when the prompt comes" "near \"\$(pixel well/first.png 830 880)\" '#e0523a' 10"
check "the perfect stop flashes the green word" "near \"\$(pixel well/word.png 360 1133)\" '#3fae5a' 10"

play misses mais_boil_misses 7
check "the run with misses reaches its end" "[[ $? -eq 0 ]]"
misses=(
  "INFO Release1 - Start"
  "INFO Failed"
  "INFO Release1 - Failed"
  "INFO Release2 - Start"
  "INFO Success"
  "INFO Release2 - Successful"
  "INFO Release3 - Start"
  "INFO Prompt rating: Miss"
  "INFO Miss count: 1"
  "INFO Release3 - Failed"
  "INFO Correct: 2"
  "INFO Rating: 1"
)
check_in_order "the run with misses is logged in order" "$work/misses/log.txt" "${misses[@]}"
check "no error lines in the run with misses" "no_error_lines '$work/misses/log.txt'"
check "a missed prompt comes again without a new build-up" "[[ \$(grep -c '^INFO Prompt Delay: ' '$work/misses/log.txt') -eq 2 ]]"
check "the miss flashes the red word" "near \"\$(pixel misses/word.png 360 1133)\" '#d9534f' 10"

play timeout mais_boil_timeout 7
check "the run left alone reaches its end" "[[ $? -eq 0 ]]"
timeout_lines=(
  "INFO HeatUp - Successful"
  "INFO Release1 - Failed"
  "INFO Release2 - Failed"
  "INFO Prompt rating: Miss"
  "INFO Release3 - Failed"
  "INFO Correct: 1"
  "INFO Rating: 1"
)
check_in_order "the run left alone is logged in order" "$work/timeout/log.txt" "${timeout_lines[@]}"
check "no error lines in the run left alone" "no_error_lines '$work/timeout/log.txt'"
check "every prompt left alone runs out" "[[ \$(grep -c -x -e 'INFO Failed' -e 'INFO Prompt rating: Miss' '$work/timeout/log.txt') -eq 3 ]]"
check "nothing is answered" "! grep -q -x -e 'INFO Success' -e 'INFO Up' -e 'INFO Down' '$work/timeout/log.txt'"

# The same seed spawns the same prompts in the same places; another seed does not.
play again mais_boil 7
check "the second good run reaches its end" "[[ $? -eq 0 ]]"
for shot in first second word; do
  check "$shot.png is the same with the same seed" "cmp -s '$work/well/$shot.png' '$work/again/$shot.png'"
done
# Where the first prompt comes, whatever it is, for two seeds.
cat >"$work/spawn.script" <<'SCRIPT'
wait-log "HeatUp - Start" 5
wait 1
drag Canvas/Equipment/Knob/Handle Canvas/Equipment/Knob/High
wait-on Canvas/Zones/*/* 8
wait 0.2
screenshot first.png
quit
SCRIPT
for seed in 7 8; do
  mkdir -p "$work/seed$seed"
  play_script "$work/spawn.script" "$work/seed$seed/log.txt" --scene MaisBoil --seed $seed
  check "a prompt comes with seed $seed" "[[ $? -eq 0 && -s '$work/seed$seed/first.png' ]]"
done
check "the first prompt is the good run's with its seed" "cmp -s '$work/well/first.png' '$work/seed7/first.png'"
check "another seed shows another first prompt or place" "! cmp -s '$work/seed7/first.png' '$work/seed8/first.png'"
finish
