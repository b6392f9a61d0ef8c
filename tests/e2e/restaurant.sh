#!/usr/bin/env bash
# The carinderia's service, played from the title over the map three ways: every
# customer served the dish it asked for; the first one served the wrong dish;
# one left waiting until its patience runs out. Each is logged in order with its
# score; the pictures show a chair lit under a held customer, the cook's
# countdown draining, an order cloud and a patience bar running down; the
# summary leads on to the vegetable prep in the kitchen too.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

mkdir -p "$work/good" "$work/wrong" "$work/patience"
play_script restaurant_good "$work/good/log.txt" --seed 7
check "the good service runs to its end" "[[ $? -eq 0 ]]"
play_script restaurant_wrong_dish "$work/wrong/log.txt" --seed 7
check "the service with a wrong dish runs to its end" "[[ $? -eq 0 ]]"
play_script restaurant_patience "$work/patience/log.txt" --seed 7
check "the service with a customer left waiting runs to its end" "[[ $? -eq 0 ]]"
check "no error lines" "no_error_lines '$work/good/log.txt' '$work/wrong/log.txt' '$work/patience/log.txt'"

count() { grep -c -x "INFO $2" "$work/$1/log.txt"; }

good=(
  "INFO Selected stage: Restaurant"
  "INFO Loading scene Restaurant"
  "INFO Rosa2 comes in (1 of 6)" "INFO 0"
  "INFO Dropped Rosa2 to ChairA"
  "INFO I Ordered:Adobo"
  "INFO Prepping: Adobo" "INFO PrepTime: 4"
  "INFO Dropped Rosa1 to ChairB"
  "INFO I Ordered:Sinigang"
  "INFO Finished preppingAdobo"
  "INFO Rosa2" "INFO Correct Order"
  "INFO Prepping: Sinigang" "INFO PrepTime: 3.5"
  "INFO Correct Order"
  "INFO Liza2 comes in (6 of 6)"
  "INFO Service over: 6 happy, 0 unhappy, score 690"
  "INFO Loading scene WorldMap"
)
check_in_order "the good service is logged in order" "$work/good/log.txt" "${good[@]}"
check "six customers, each served right once" "[[ \$(count good 'Correct Order') -eq 6 && \$(count good 'Wrong Order') -eq 0 ]]"
check "each happy customer says so once as it leaves" "[[ \$(count good 'I am happy nepu') -eq 6 && \$(count good 'I am angery nepu') -eq 0 ]]"

wrong=(
  "INFO I Ordered:Adobo"
  "INFO Prepping: Tinola"
  "INFO Finished preppingTinola"
  "INFO Rosa2" "INFO Wrong Order" "INFO I am angery nepu"
  "INFO Correct Order"
  "INFO Service over: 5 happy, 1 unhappy, score 615"
  "INFO Loading scene WorldMap"
)
check_in_order "the wrong dish is logged in order" "$work/wrong/log.txt" "${wrong[@]}"
check "one wrong dish, five right" "[[ \$(count wrong 'Wrong Order') -eq 1 && \$(count wrong 'Correct Order') -eq 5 ]]"
check "the one served wrong leaves unhappy once" "[[ \$(count wrong 'I am angery nepu') -eq 1 ]]"

patience=(
  "INFO Dropped Jun1 to ChairA"
  "INFO I Ordered:Tinola"
  "INFO Correct Order" "INFO Correct Order"
  "INFO I am angery nepu"
  "INFO Service over: 5 happy, 1 unhappy, score 590"
  "INFO Loading scene KitchenStep"
  "INFO AddVegetables - Start"
)
check_in_order "the customer left waiting is logged in order, then the kitchen's prep" "$work/patience/log.txt" "${patience[@]}"
check "the one left waiting gets nothing and leaves unhappy once" \
  "[[ \$(count patience 'Correct Order') -eq 5 && \$(count patience 'Wrong Order') -eq 0 && \$(count patience 'I am angery nepu') -eq 1 ]]"

# Points from the bottom-left of the pictures.
pixel() { "$probe" "$work/$1" "$2" "$3" 2>/dev/null; }
shots=good/build/screenshots
check "the free chair lights round its shape under the held customer" \
  "near \"\$(pixel $shots/restaurant-lit-chair.png 868 1103)\" '#fff2a8' 8"
check "once the customer sits, the chair is no longer lit" \
  "near \"\$(pixel $shots/restaurant-countdown.png 868 1103)\" '#e9c99a' 8"
check "the countdown over the cook shows what is left" \
  "near \"\$(pixel $shots/restaurant-countdown.png 587 1480)\" '#f2a33a' 12"
check "and has drained from the rest of its ring" \
  "near \"\$(pixel $shots/restaurant-countdown.png 493 1480)\" '#fff7ea' 8"
check "no countdown while no dish cooks" "! near \"\$(pixel $shots/restaurant-served.png 587 1480)\" '#f2a33a' 12"
check "the seated customer's order shows in a cloud" "near \"\$(pixel $shots/restaurant-countdown.png 140 1420)\" '#fff7ea' 8"
waiting=patience/build/screenshots/restaurant-patience-waiting.png
check "the waiting customer's patience is running low" \
  "near \"\$(pixel $waiting 90 1280)\" '#6fae4a' 8 && near \"\$(pixel $waiting 140 1280)\" '#f6e7cf' 8"
check "a fresh wait shows a full bar" "near \"\$(pixel $shots/restaurant-countdown.png 140 1280)\" '#6fae4a' 8"
check "the summary is shown" "[[ -s '$work/$shots/restaurant-summary.png' ]]"
finish
