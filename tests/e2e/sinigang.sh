#!/usr/bin/env bash
# The pork sinigang is played from the title over the world map to the finished dish, well
# (three stars on every step, the spoonful blown on through the virtual microphone) and badly
# (too much water, the scum skimmed early, a hum instead of a blow). The objectives are logged in
# order; the water level and the scum are probed; and the sound of the boil, written with
# --audio-out, is measured.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play() { play_script "sinigang_$1" "$work/$1.log" --seed 7 "${@:2}"; }
pixel() { "$probe" "$work/sinigang-$1.png" "$2" "$3" 2>/dev/null; }

play good --audio-out "$work/good.wav"
check "the good play runs to its end" "[[ $? -eq 0 ]]"
good=(
  "INFO Selected stage: SinigangOverview" "INFO Loading scene SinigangOverview"
  "INFO Loading scene SinigangStep1"
  "INFO Heat - Successful"
  "INFO PourWater - Start" "INFO Pouring" "INFO PourWater is at Perfect State" "INFO PourWater - Successful"
  "INFO AddOnion - Successful" "INFO Rating: 3"
  "INFO Loading scene SinigangStep2"
  "INFO WaitForScum - Start" "INFO Display: 0" "INFO Showing scum..." "INFO WaitForScum is at Under State"
  "INFO Display: 3" "INFO Showing scum..." "INFO WaitForScum is at Perfect State" "INFO WaitForScum - Successful"
  "INFO SkimScum - Start" "INFO Ladle is in the cookware" "INFO Removed Scum3" "INFO SkimScum is at Under State"
  "INFO Removed Scum2" "INFO Removed Scum1" "INFO Removed Scum0" "INFO Removed all scum"
  "INFO SkimScum is at Perfect State" "INFO SkimScum - Successful"
  "INFO AddLeaves - Successful" "INFO Rating: 3"
  "INFO Loading scene SinigangStep3"
  "INFO CoolSpoonful - Start" "INFO Not BLowing" "INFO Blowing" "INFO CoolSpoonful: Cooled down"
  "INFO CoolSpoonful - Successful" "INFO Rating: 3"
  "INFO Loading scene DishCompleted" "INFO Average: 3"
  "INFO Loading scene WorldMap"
)
check_in_order "the good play is logged in order" "$work/good.log" "${good[@]}"
check "no error lines in the good play" "no_error_lines '$work/good.log'"
check "three stars on every step" "[[ \$(grep -cx 'INFO Rating: 3' '$work/good.log') -eq 3 ]]"
check "nothing failed or overflowed" "! grep -q -e ' - Failed\$' -e 'is at Over State\$' '$work/good.log'"
# Points from the bottom-left: inside the pot, under the fifth level and over the second.
broth='#a8c5c0'
check "the water is low while it is still pouring" "! near \"\$(pixel good-pouring 540 950)\" '$broth' 12"
check "the water has risen to the fifth level" "near \"\$(pixel good-poured 540 950)\" '$broth' 12"
check "the scum floats on the broth" "near \"\$(pixel good-scum 430 950)\" '#b08a56' 12"
check "the broth is clear once skimmed" "near \"\$(pixel good-skimmed 430 950)\" '$broth' 12"
# The whole run was written: its minute or so of game time, in stereo at 48 kHz.
seconds=$(sox --i -D "$work/good.wav" 2>/dev/null || echo 0)
check "the run's sound was written" "[[ \$(sox --i -r '$work/good.wav') -eq 48000 && \$(sox --i -c '$work/good.wav') -eq 2 ]] && (( \${seconds%.*} >= 50 ))"

# The boil on its own: the step starts with the water coming to the boil (two seconds), then
# it boils. From half a second into the boil proper to three seconds on it must be louder than
# -26 dBFS (a root mean square of 0.05); the boiling clip is made at about -17.5 dBFS.
cat >"$work/boil.script" <<'SCRIPT'
wait-log "WaitForScum - Start" 10
wait 6
quit
SCRIPT
play_script "$work/boil.script" "$work/boil.log" --scene SinigangStep2 --audio-out "$work/boil.wav"
check "the boil plays headless" "[[ $? -eq 0 ]]"
rms=$(sox "$work/boil.wav" -n trim 2.5 3 stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
check "the boil is loud enough (root mean square $rms, floor 0.05)" "awk -v r='${rms:-0}' 'BEGIN { exit !(r >= 0.05) }'"
quiet=$(sox "$work/boil.wav" -n trim 0 0.3 stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
check "and it starts quietly, coming to the boil (root mean square $quiet)" "awk -v q='${quiet:-1}' -v r='${rms:-0}' 'BEGIN { exit !(q < r / 4) }'"

# The blow step heard from sound files through --mic, as from a microphone: noise at about
# -6 dB against the detector's reference cools the spoonful, a hum as loud does not.
sox -R -n -r 48000 -c 1 "$work/breath.wav" synth 4 whitenoise gain -21
sox -R -n -r 48000 -c 1 "$work/hum.wav" synth 4 sine 440 gain -23
cat >"$work/listen.script" <<'SCRIPT'
wait-log "CoolSpoonful - Start" 10
wait 3.5
tap-on Canvas/NextPanel/NextButton
wait-log "CoolSpoonful - " 3
quit
SCRIPT
for heard in breath hum; do
  play_script "$work/listen.script" "$work/$heard.log" --scene SinigangStep3 --mic "$work/$heard.wav"
  check "the $heard from a file plays the blow step" "[[ $? -eq 0 ]]"
done
check "a breath from a file cools the spoonful" "grep -qx 'INFO CoolSpoonful: Cooled down' '$work/breath.log' && grep -qx 'INFO CoolSpoonful - Successful' '$work/breath.log'"
check "a hum from a file does not" "! grep -qx 'INFO Blowing' '$work/hum.log' && grep -qx 'INFO CoolSpoonful - Failed' '$work/hum.log'"

# Where no microphone is heard, holding B blows: the same step played by the key alone.
cat >"$work/key.script" <<'SCRIPT'
wait-log "CoolSpoonful - Start" 10
wait 0.5
key b 2.5
wait-log "CoolSpoonful - " 3
quit
SCRIPT
play_script "$work/key.script" "$work/key.log" --scene SinigangStep3
check "the blow step plays by the B key" "[[ $? -eq 0 ]]"
check "holding B cools the spoonful" "grep -qx 'INFO CoolSpoonful: Cooled down' '$work/key.log' && grep -qx 'INFO CoolSpoonful - Successful' '$work/key.log'"

play bad
check "the bad play runs to its end" "[[ $? -eq 0 ]]"
bad=(
  "INFO PourWater - Start" "INFO PourWater is at Perfect State" "INFO PourWater is at Over State"
  "INFO PourWater - Failed" "INFO AddOnion - Successful" "INFO Rating: 2"
  "INFO WaitForScum is at Under State" "INFO WaitForScum - Failed"
  "INFO SkimScum - Start" "INFO Removed Scum1" "INFO Removed Scum0" "INFO Removed all scum" "INFO SkimScum - Successful"
  "INFO Rating: 2"
  "INFO CoolSpoonful - Start" "INFO CoolSpoonful - Failed" "INFO Rating: 1"
)
check_in_order "the bad play is logged in order" "$work/bad.log" "${bad[@]}"
check "no error lines in the bad play" "no_error_lines '$work/bad.log'"
check "a hum is never taken for a blow" "! grep -qx 'INFO Blowing' '$work/bad.log'"
check "the overflowing pot is put right to the fifth level" "near \"\$(pixel bad-corrected 540 950)\" '$broth' 12"
check "the dish is not served" "! grep -q 'Loading scene DishCompleted' '$work/bad.log'"
finish
