#!/usr/bin/env bash
# The shipped content validates cleanly; broken content is reported and fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"

"$simmer" --validate --content "$source_dir/content" >"$work/good.txt" || { cat "$work/good.txt"; exit 1; }
grep -qx "INFO Validation found 0 error(s)" "$work/good.txt"

mkdir -p "$work/broken/scenes"
echo '{ "objects": [ { "name": "A", "components": [ { "class": "Nope" } ] } ] }' >"$work/broken/scenes/Bad.scene.json"
status=0
"$simmer" --validate --content "$work/broken" >"$work/bad.txt" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit 1, got $status"; cat "$work/bad.txt"; exit 1; }
grep -qx "ERROR scenes/Bad.scene.json: /objects/0/components/0/class: unknown component class 'Nope'" "$work/bad.txt" \
  || { cat "$work/bad.txt"; exit 1; }

# Story and cookbook faults that can be told before play: a conversation without
# entries, a note without pages, a page type that is not one, too many columns.
mkdir -p "$work/story/scenes" "$work/story/assets"
echo '{ "objects": [ { "name": "Quiet", "components": [ { "class": "DialogueTrigger" } ] } ] }' \
  >"$work/story/scenes/Quiet.scene.json"
echo '{ "class": "CookbookNoteData", "displayName": "Blank", "pages": [] }' >"$work/story/assets/NoteBlank.asset.json"
echo '{ "class": "CookbookNoteData", "pages": [ { "pageType": "Title100Grid" } ] }' >"$work/story/assets/NoteOdd.asset.json"
echo '{ "class": "CookbookNoteData", "pages": [ { "description": ["a", "b", "c"] } ] }' \
  >"$work/story/assets/NoteCrowded.asset.json"
status=0
"$simmer" --validate --content "$work/story" >"$work/story.txt" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit 1, got $status"; cat "$work/story.txt"; exit 1; }
for line in "ERROR scenes/Quiet.scene.json: Quiet: No entries in dialogueArray" \
            "ERROR assets/NoteBlank.asset.json: /pages: NoteBlank: No pages in this note" \
            "ERROR assets/NoteCrowded.asset.json: /pages/0/description: a page has at most two description columns, found 3" \
            "INFO Validation found 4 error(s)"; do
  grep -qxF "$line" "$work/story.txt" || { echo "missing: $line"; cat "$work/story.txt"; exit 1; }
done
grep -qF "ERROR assets/NoteOdd.asset.json: /pages/0/pageType: expected one of Title100Description100, " "$work/story.txt" \
  || { cat "$work/story.txt"; exit 1; }

# A broken map: its faults are found before play, each named by file and object path.
mkdir -p "$work/badmap/scenes" "$work/badmap/assets"
echo '{ "class": "SceneData", "SceneName": "Market" }' >"$work/badmap/assets/MarketStage.asset.json"
cat >"$work/badmap/scenes/Map.scene.json" <<'JSON'
{ "objects": [
  { "name": "Map", "components": [ { "class": "WorldMapManager" } ] },
  { "name": "Stops", "children": [
    { "name": "Market", "components": [
      { "class": "Waypoint", "StageScene": "MarketStage", "Neighbors": ["Stops/Nowhere", "Stops/Market", "Stops/Street"] } ] },
    { "name": "Street", "components": [ { "class": "Waypoint", "Neighbors": ["Stops/Market"] } ] },
    { "name": "Fiesta", "components": [ { "class": "Waypoint", "Locked": true } ] } ] }
] }
JSON
status=0
"$simmer" --validate --content "$work/badmap" >"$work/badmap.txt" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit 1 for the broken map, got $status"; cat "$work/badmap.txt"; exit 1; }
expected="ERROR scenes/Map.scene.json: /objects/1/children/0/components/0/Neighbors/0: there is no scene object at 'Stops/Nowhere'
ERROR scenes/Map.scene.json: Map: No waypoints in list
ERROR scenes/Map.scene.json: Stops/Market: Neighbor 0 is missing; the route search leaves it out
ERROR scenes/Map.scene.json: Stops/Market: Neighbor 1 is the waypoint itself; the route search leaves it out
ERROR scenes/Map.scene.json: Stops/Street: No stage scene; arriving here selects no stage
INFO Validation found 5 error(s)"
[[ "$(cat "$work/badmap.txt")" == "$expected" ]] || { echo "the broken map reported:"; cat "$work/badmap.txt"; exit 1; }
# Stirring faults told before play: a stir objective asking for no stirs, a meter
# without a perfect band, a stir-fry without a time limit, a time skip missing parts.
mkdir -p "$work/badstir/scenes"
cat >"$work/badstir/scenes/Stir.scene.json" <<'JSON'
{ "objects": [
  { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [
    { "name": "Spoon", "components": [ { "class": "UiRect" }, { "class": "KitchenUtensil" }, { "class": "SpoonKitchenUtensil" } ] },
    { "name": "Flat", "components": [ { "class": "UiRect" }, { "class": "ProgressMeter", "perfectMin": 0.5, "perfectMax": 0.5 } ] },
    { "name": "Later", "components": [ { "class": "UiRect" }, { "class": "Image" }, { "class": "Timeskip" } ] } ] },
  { "name": "Stir", "components": [ { "class": "CircleGestureDetector" },
    { "class": "StirObjective", "requiredStirCount": 0, "progressMeter": "Canvas/Flat", "spoon": "Canvas/Spoon" } ] },
  { "name": "Fry", "components": [
    { "class": "StirFryObjective", "durationLimit": 0, "progressMeter": "Canvas/Flat", "spoon": "Canvas/Spoon" } ] }
] }
JSON
status=0
"$simmer" --validate --content "$work/badstir" >"$work/badstir.txt" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit 1 for the broken stirring, got $status"; cat "$work/badstir.txt"; exit 1; }
expected="ERROR scenes/Stir.scene.json: Canvas/Later: The time skip has no animator to show and hide it
ERROR scenes/Stir.scene.json: Canvas/Later: The time skip has no tap prompt
ERROR scenes/Stir.scene.json: Stir: The required stir count must be at least 1, not 0
ERROR scenes/Stir.scene.json: Stir: The progress meter Flat has no perfect band (0.5 to 0.5)
ERROR scenes/Stir.scene.json: Fry: The progress meter Flat has no perfect band (0.5 to 0.5)
ERROR scenes/Stir.scene.json: Fry: Duration limit cannot be less than or equal to zero.
INFO Validation found 6 error(s)"
[[ "$(cat "$work/badstir.txt")" == "$expected" ]] || { echo "the broken stirring reported:"; cat "$work/badstir.txt"; exit 1; }
echo "4 passed, 0 failed"
