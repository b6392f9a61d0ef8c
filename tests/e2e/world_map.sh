#!/usr/bin/env bash
# The world map and the street, played from the title: the character walks
# the map's roads (down the one-way slide, back the long way round) to the
# tinola's stop, into its overview and back to the map (on the stop it left
# from), south to the garden with the camera following, drags the map to look
# further south without walking, taps the scrolled panaderia and finds it
# again after a trip to the title; it walks the road below
# the river grill to the garden and the panaderia, whose stops open the
# stirring and the stove steps, and walks the street to talk to Aling
# Nena, a conversation played to its end. The scene flow, the stops' choices
# and the conversation's lines are logged in order, and the pictures show the
# character on its stop, the stop glowing under it, the other stops unlit, the
# talk control only while near her, the speaker's portrait in full colour and
# the other greyed, and the character standing still while they talk.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

for play in world_map map_side map_bakery street; do
  play_script "$play" "$work/$play.log" --seed 7 || { echo "the $play script failed:"; cat "$work/$play.out"; exit 1; }
  check "$play: no errors" "no_error_lines '$work/$play.log'"
done

map_lines=(
  "INFO Loading scene Title"
  "INFO Loading scene WorldMap"
  "INFO Street"
  "INFO Selected stage: Street"
  "INFO Market"
  "INFO Selected stage: ChopAndMince"
  "INFO Kitchen"
  "INFO Selected stage: BrothOverview"
  "INFO BrothOverview"
  "INFO Loading scene BrothOverview"
  "INFO Scene unloaded: WorldMap"
  "INFO Selected stage: BrothStep1"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: BrothOverview"
  "INFO Garden"
  "INFO Selected stage: StirStep"
  "INFO Panaderia"
  "INFO Selected stage: StoveStep"
  "INFO Loading scene Title"
  "INFO Loading scene WorldMap"
)
check_in_order "the map's walk is logged in order" "$work/world_map.log" "${map_lines[@]}"
# Each tap selects once: taps while walking or with the panel up are not taken.
check "one selection per stop reached" "[[ \$(grep -c '^INFO Selected stage: ' '$work/world_map.log') -eq 6 ]]"
# The drag set out on the panaderia's stop: only the tap after it names the stop.
check "a drag is no tap" "[[ \$(grep -c -x 'INFO Panaderia' '$work/world_map.log') -eq 1 ]]"

side_lines=(
  "INFO Loading scene WorldMap"
  "INFO Garden"
  "INFO Selected stage: StirStep"
  "INFO Panaderia"
  "INFO Selected stage: StoveStep"
  "INFO Garden"
  "INFO Selected stage: StirStep"
  "INFO StirStep"
  "INFO Loading scene StirStep"
  "INFO Scene unloaded: WorldMap"
)
check_in_order "the road below the grill goes both ways and the garden opens the stirring" \
  "$work/map_side.log" "${side_lines[@]}"
bakery_lines=(
  "INFO Loading scene WorldMap"
  "INFO Panaderia"
  "INFO Selected stage: StoveStep"
  "INFO StoveStep"
  "INFO Loading scene StoveStep"
  "INFO Scene unloaded: WorldMap"
)
check_in_order "the panaderia opens the stove" "$work/map_bakery.log" "${bakery_lines[@]}"

street_lines=(
  "INFO Loading scene WorldMap"
  "INFO Street"
  "INFO Selected stage: Street"
  "INFO Street"
  "INFO Loading scene Street"
  "INFO Scene unloaded: WorldMap"
  "INFO Dialogue started: Vendor"
  "INFO Dialogue line 1 of 5: Aling Nena"
  "INFO Dialogue line 2 of 5: Nico"
  "INFO Dialogue line 3 of 5: Aling Nena"
  "INFO Dialogue line 4 of 5: Nico"
  "INFO Dialogue line 5 of 5: Aling Nena"
  "INFO Dialogue ended: Vendor"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: Street"
)
check_in_order "the street's way there, the talk and the way back are logged in order" \
  "$work/street.log" "${street_lines[@]}"
check "the talk ended once" "[[ \$(grep -c -x 'INFO Dialogue ended: Vendor' '$work/street.log') -eq 1 ]]"

# Each case: picture, name, x, y (from the bottom-left), expected colour.
shots="$work/build/screenshots"
while read -r file name x y want; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  got=$("$probe" "$shots/$file" "$x" "$y")
  check "$name in $file at $x,$y: $want (found $got)" "[[ '$got' == '$want' ]]"
done <<'CASES'
# The character stands on the market at the start, its stop lit, the others not.
map-start.png      character-on-market          160  1545  #6fb7d9
map-start.png      market-glows                 130  1488  #fff0b8
map-start.png      street-not-lit               130  1018  #e3b77a
map-start.png      fiesta-stop-unlit            870  488   #e3b77a
# Down the slide: on Calle Real, which glows; the market has gone out.
map-street.png     character-on-street          160  1075  #6fb7d9
map-street.png     street-glows                 130  1018  #fff0b8
map-street.png     market-out                   130  1488  #e3b77a
# The long way back runs up the right-hand road.
map-long-way.png   character-on-the-right-road  880  1195  #6fb7d9
map-kitchen.png    character-on-kitchen         880  1545  #6fb7d9
map-kitchen.png    kitchen-glows                850  1488  #fff0b8
map-kitchen.png    stage-panel-go               660  160   #e9823a
# The overview's way back in its top-left corner, and the map it leads to.
map-overview.png   map-button-on-overview       60   1840  #fff7ea
# Back from the dish the character stands on the stop it went in from.
map-back.png       back-on-the-map-at-kitchen   880  1545  #6fb7d9
# Down at the garden the camera has followed: the stop is mid-screen, the
# sari-sari store's sign of the southern part on screen.
map-south.png      character-on-garden-mid      160  1015  #6fb7d9
map-south.png      garden-glows-mid             150  990   #fff0b8
map-south.png      sari-sari-sign-in-view       347  638   #f6c343
# Dragged up: the restaurant's awning on the lane past the farmhouse comes into view, the character stays.
map-dragged.png    restaurant-awning-in-view    470  835   #e94f3a
map-dragged.png    character-stayed-on-garden   160  1615  #6fb7d9
# From the title the map opens on the panaderia, the camera on it.
map-remembered.png character-on-panaderia-mid   540  1015  #6fb7d9
map-remembered.png panaderia-glows-mid          530  990   #fff0b8
# The road below the grill: the camera follows the character down, so the
# character and its lit stop show mid-screen, well above the stage panel.
side-garden.png    character-on-garden          160  1015  #6fb7d9
side-garden.png    garden-glows                 150  990   #fff0b8
side-garden.png    panaderia-not-lit            530  990   #e3b77a
side-panaderia.png character-on-panaderia       540  1015  #6fb7d9
side-panaderia.png panaderia-glows              530  990   #fff0b8
side-panaderia.png garden-out                   150  990   #e3b77a
# Their name plates show with them, each by its own stop: the garden's below
# and right of it, the panaderia's right of it on its row.
side-garden.png    garden-label-by-its-stop     300  905   #fff7ea
side-panaderia.png panaderia-label-by-its-stop  760  990   #fff7ea
street-start.png   character-in-the-middle      504  544   #6fb7d9
street-start.png   no-talk-control              400  220   #8c8c96
street-near.png    camera-kept-on-character     504  544   #6fb7d9
street-near.png    aling-nena-in-view           730  720   #8c8c96
street-near.png    talk-control-near-her        400  220   #e9823a
street-near.png    no-portrait-before-talking   760  1000  #a8c66c
# The conversation: her face in full colour while she speaks, the cook's coat
# greyed, then the other way round. Her figure stays where it stood on the
# screen, the character in the middle: a tap on the street while they talk,
# and the presses of Next, walk nobody (the camera would follow).
street-talk.png    her-portrait-speaking        820  1028  #d8a478
street-talk.png    cook-portrait-greyed         190  825   #808080
street-talk-nico.png cook-portrait-speaking     190  825   #ffffff
street-talk-nico.png her-portrait-greyed        760  1000  #6c523c
street-talk-nico.png character-stood-still      504  544   #6fb7d9
street-talk-nico.png aling-nena-where-she-stood 730  720   #8c8c96
street-talked.png  box-gone-after-the-end       760  1000  #a8c66c
street-talked.png  talk-control-back            400  220   #e9823a
street-talked.png  character-still-in-place     504  544   #6fb7d9
street-talked.png  aling-nena-still-in-place    730  720   #8c8c96
street-left.png    no-portrait-walking-off      760  1000  #a8c66c
street-left.png    talk-control-gone            400  220   #8c8c96
street-end.png     character-stopped-at-the-end 874  544   #6fb7d9
# Back on the map at Calle Real, the stop the street was entered from.
street-map.png     back-on-the-map-at-calle-real 160 1075  #6fb7d9
CASES

finish
