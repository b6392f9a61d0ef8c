#!/usr/bin/env bash
# The chicken tinola is played from the title through every step to the
# good_story="$work/build/screenshots/recipe-good-story.png" bad_story="$work/build/screenshots/recipe-bad-story.png"
if [[ -s $good_story && -s $bad_story ]] && ! cmp -s "$good_story" "$bad_story"; then
  passed=$((passed + 1))
else
  fail "the stories after a good and a failed dish look the same"
fi
finished dish, the story after it and back to the world map, once well and once
# badly: ratings, selections and the average are logged, the way through the
# game is logged in order, the character stands on the kitchen's stop, the cook
# waits greyed while Lola speaks, the dish screens differ, and so do the stories
# after them: the failed dish has its own lines and picture.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
fail() { echo "failed: $*"; failed=$((failed + 1)); }

for play in good bad; do
  cd "$work"
  if ! play_script "recipe_$play" "$work/$play.log" --seed 3; then
    fail "the $play play did not good_story="$work/build/screenshots/recipe-good-story.png" bad_story="$work/build/screenshots/recipe-bad-story.png"
if [[ -s $good_story && -s $bad_story ]] && ! cmp -s "$good_story" "$bad_story"; then
  passed=$((passed + 1))
else
  fail "the stories after a good and a failed dish look the same"
fi
finish: $(cat "$work/$play.out")"
    continue
  fi
  if [[ $play == good ]]; then stars=3; average=3; story=Story; else stars=1; average=1; story=FailedStory; fi
  ok=1
  for line in "INFO Selected stage: BrothStep1" "INFO Selected stage: BrothStep2" "INFO Selected stage: BrothStep3" \
              "INFO Average: $average" "INFO Loading scene TinolaStory" "INFO Dialogue ended: $story"; do
    grep -qx "$line" "$work/$play.log" || { fail "$play: missing '$line'"; ok=0; }
  done
  # The story after the dish leads back to the world map.
  if ! tail -n +"$(grep -nx -m1 "INFO Dialogue ended: $story" "$work/$play.log" | cut -d: -f1 || echo 1)" "$work/$play.log" |
      grep -qx "INFO Loading scene WorldMap"; then
    fail "$play: the story did not lead back to the world map"; ok=0
  fi
  [[ $(grep -cx "INFO Rating: $stars" "$work/$play.log") -eq 3 ]] || { fail "$play: expected three 'Rating: $stars'"; ok=0; }
  no_error_lines "$work/$play.log" || { fail "$play: errors logged"; ok=0; }
  other=$([[ $story == Story ]] && echo FailedStory || echo Story)
  ! grep -qx "INFO Dialogue started: $other" "$work/$play.log" || { fail "$play: the $other conversation was told"; ok=0; }
  [[ -s build/screenshots/recipe-$play-dish.png ]] || { fail "$play: no dish screenshot"; ok=0; }
  way=("INFO Loading scene WorldMap" "INFO Selected stage: BrothOverview" "INFO Loading scene BrothOverview"
       "INFO Loading scene BrothStep1" "INFO Loading scene BrothStep2" "INFO Loading scene BrothStep3"
       "INFO Loading scene DishCompleted" "INFO Loading scene TinolaStory" "INFO Dialogue ended: $story"
       "INFO Loading scene WorldMap")
  logged_in_order "$work/$play.log" "${way[@]}" || { fail "$play: the way through the game is not logged in order"; ok=0; }
  # Points from the bottom-left: the character and the lit stop; the cook's greyed portrait;
  # the character back on the kitchen's stop, where it left from, once the story is over.
  while read -r file name x y want; do
    got=$("$probe" "build/screenshots/recipe-$play-$file.png" "$x" "$y")
    near "$got" "$want" 6 || { fail "$play: $name in recipe-$play-$file.png at $x,$y: $want (found $got)"; ok=0; }
  done <<'CASES'
at-kitchen character-on-kitchen 880 1545 #6fb7d9
at-kitchen kitchen-glows        850 1488 #fff0b8
story      cook-greyed          727 779  #808080
map        character-on-kitchen 880 1545 #6fb7d9
CASES
  [[ $ok -eq 1 ]] && passed=$((passed + 1))
done

if [[ -s "$work/build/screenshots/recipe-good-dish.png" && -s "$work/build/screenshots/recipe-bad-dish.png" ]]; then
  if cmp -s "$work/build/screenshots/recipe-good-dish.png" "$work/build/screenshots/recipe-bad-dish.png"; then
    fail "the success and failure dishes look the same"
  else
    passed=$((passed + 1))
  fi
fi
good_story="$work/build/screenshots/recipe-good-story.png" bad_story="$work/build/screenshots/recipe-bad-story.png"
if [[ -s $good_story && -s $bad_story ]] && ! cmp -s "$good_story" "$bad_story"; then
  passed=$((passed + 1))
else
  fail "the stories after a good and a failed dish look the same"
fi
finish
