#!/usr/bin/env bash
# Lola's cookbook, opened from the world map the game starts on, paged
# through: the grid of every note over two grid pages and back, the tinola's
# four pages (each in its own layout) forwards and backwards, the soups, the
# adobo, and the close button back to the world map. Only the page buttons that
# lead somewhere are shown.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script cookbook "$work/log.txt" --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO Loading scene Title"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: Title"
  "INFO Loading scene Cookbook"
  "INFO Scene unloaded: WorldMap"
  "INFO Cookbook list AllNotes: page 1 of 2"
  "INFO Cookbook list AllNotes: page 2 of 2"
  "INFO Cookbook list AllNotes: page 1 of 2"
  "INFO Cookbook page 1 of 4: Chicken Tinola"
  "INFO Cookbook page 2 of 4: What goes in"
  "INFO Cookbook page 3 of 4: Lola's tip: the ginger"
  "INFO Cookbook page 4 of 4: Serving"
  "INFO Cookbook page 3 of 4: Lola's tip: the ginger"
  "INFO Cookbook page 2 of 4: What goes in"
  "INFO Cookbook page 1 of 4: Chicken Tinola"
  "INFO Cookbook list Soups: page 1 of 1"
  "INFO Cookbook list AllNotes: page 1 of 2"
  "INFO Cookbook page 1 of 3: Chicken Adobo"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: Cookbook"
)
check_in_order "the pages logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"

# Points from the bottom-left. The grid's third row of cards (six notes of ten on
# the first page, four on the second); the round page buttons left and right of
# the bottom edge; the rule under a page's title, which starts at the page's
# left edge unless the title stands beside a full-height picture.
shots="$work/build/screenshots"
pixel() { "$probe" "$shots/$1" "$2" "$3" 2>/dev/null; }
declare -A colour=([card]='#f6dcb6' [paper]='#fffaf0' [button]='#e9823a' [floor]='#e2b07e' [rule]='#e9823a'
  [character]='#6fb7d9')
trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
while IFS='|' read -r shot what x y name; do
  shot=$(trim "$shot"); what=$(trim "$what"); x=$(trim "$x"); y=$(trim "$y"); name=$(trim "$name")
  [[ -z "$shot" || "$shot" == \#* ]] && continue
  check "$shot: $what" "near \"\$(pixel $shot.png $x $y)\" '${colour[$name]}' 12"
done <<'CASES'
# shot | what | x | y | colour
cookbook-grid-1   | a fifth card                            |  160 |  400 | card
cookbook-grid-1   | a sixth card                            |  620 |  400 | card
cookbook-grid-1   | the next grid page button               |  900 |  150 | button
cookbook-grid-1   | no previous grid page button            |  180 |  150 | floor
cookbook-grid-2   | a first card                            |  160 | 1080 | card
cookbook-grid-2   | a fourth card                           |  620 |  740 | card
cookbook-grid-2   | a fifth card, the ginataan's            |  160 |  400 | card
cookbook-grid-2   | no sixth card                           |  620 |  400 | paper
cookbook-grid-2   | no next grid page button                |  900 |  150 | floor
cookbook-grid-2   | the previous grid page button           |  180 |  150 | button
cookbook-tinola-1 | the title beside the picture            |  200 | 1369 | paper
cookbook-tinola-1 | its rule on the right                   |  700 | 1369 | rule
cookbook-tinola-1 | the next page button                    |  900 |  150 | button
cookbook-tinola-1 | no previous page button                 |  180 |  150 | floor
cookbook-tinola-2 | the title across the page               |  200 | 1369 | rule
cookbook-tinola-2 | the next page button                    |  900 |  150 | button
cookbook-tinola-2 | the previous page button                |  180 |  150 | button
cookbook-tinola-4 | no next page button on the last page    |  900 |  150 | floor
cookbook-tinola-4 | the previous page button                |  180 |  150 | button
cookbook-soups    | one grid page: no next grid page button |  900 |  150 | floor
cookbook-soups    | four notes: no third row of cards       |  160 |  400 | paper
cookbook-adobo    | the title beside the half-page picture  |  400 | 1369 | paper
cookbook-adobo    | its rule on the right half              |  700 | 1369 | rule
cookbook-map      | back on the map, the character on the market | 160 | 1545 | character
CASES
for shot in cookbook-grid-1 cookbook-grid-2 cookbook-tinola-1 cookbook-tinola-2 cookbook-tinola-3 cookbook-tinola-4 \
            cookbook-soups cookbook-adobo cookbook-map; do
  check "$shot.png is a full picture" "[[ \$(\"$probe\" \"$shots/$shot.png\" | cut -d' ' -f1) == 1080x1920 ]]"
done
finish
