#!/usr/bin/env bash
# The story after the tinola played to its end: seven lines in order, each
# press of Next showing the next one, the speaker in full colour and the other
# portrait greyed; the press after the last closes the box and the world map follows.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

play_script story "$work/log.txt" --scene TinolaStory --seed 7
check "the script runs to its end" "[[ $? -eq 0 ]]"

expected=(
  "INFO Loading scene TinolaStory"
  "INFO Dialogue started: Story"
  "INFO Dialogue line 1 of 7: Lola Nena"
  "INFO Dialogue line 2 of 7: Nico"
  "INFO Dialogue line 3 of 7: Lola Nena"
  "INFO Dialogue line 4 of 7: Nico"
  "INFO Dialogue line 5 of 7: Lola Nena"
  "INFO Dialogue line 6 of 7: Nico"
  "INFO Dialogue line 7 of 7: Lola Nena"
  "INFO Dialogue ended: Story"
  "INFO Loading scene WorldMap"
  "INFO Scene unloaded: TinolaStory"
)
check_in_order "the conversation logged in order" "$work/log.txt" "${expected[@]}"
check "no error lines" "no_error_lines '$work/log.txt'"
check "it ended once" "[[ \$(grep -c -x 'INFO Dialogue ended: Story' '$work/log.txt') -eq 1 ]]"

# Points from the bottom-left: Lola's blouse in the left portrait, the cook's
# coat in the right one; a greyed portrait is tinted by half.
shots="$work/build/screenshots"
pixel() { "$probe" "$shots/$1" "$2" "$3" 2>/dev/null; }
check "Lola speaks in full colour" "near \"\$(pixel story-lola.png 342 779)\" '#c96b5a' 6"
check "the cook waits, greyed" "near \"\$(pixel story-lola.png 727 779)\" '#808080' 6"
check "the cook answers in full colour" "near \"\$(pixel story-nico.png 727 779)\" '#ffffff' 6"
check "Lola waits, greyed" "near \"\$(pixel story-nico.png 342 779)\" '#64352d' 6"
check "the box stands open on the last line" "near \"\$(pixel story-last.png 540 200)\" '#fff7ea' 6"
check "and is gone once closed" "! near \"\$(pixel story-closed.png 540 200)\" '#fff7ea' 40"
for shot in story-lola story-nico story-nico-glad story-last story-closed story-map; do
  check "$shot.png is a full picture" "[[ \$(\"$probe\" \"$shots/$shot.png\" | cut -d' ' -f1) == 1080x1920 ]]"
done
finish
