#!/usr/bin/env bash
# The player reads the pictures the build baked beside it; without them, or with
# one that cannot be trusted or that its content no longer matches, it rasterises
# that picture at load, says so, and draws the same title.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
baked="$(dirname "$simmer")/rasters"

# shoot NAME OPTION...: the title once it has faded in, as NAME.png, and the run's log as NAME.txt.
shoot() {
  local name=$1; shift
  printf 'wait 1.5\nscreenshot %s/%s.png\nquit\n' "$work" "$name" >"$work/$name.script"
  play_script "$work/$name.script" "$work/$name.txt" --seed 7 "$@" \
    || { echo "the run $name failed:"; cat "$work/$name.txt"; exit 1; }
}
same_picture() { cmp -s "$work/$1.png" "$work/$2.png"; }
# The raster file the build baked a content picture into.
baked_file_of() { awk -v path="$1" '$2 == path { print $1 }' "$baked/baked.txt"; }

check "the build baked the content" '[[ -f "$baked/baked.txt" && -n "$(baked_file_of sprites/capiz_pane.svg)" ]]'

shoot beside
check "beside the player, nothing is rasterised" '! grep -q "rasterised\|No baked pictures" "$work/beside.txt"'

mkdir -p "$work/none"
shoot none --rasters "$work/none"
check "a folder without a bake is said once" \
  '[[ $(grep -c "^INFO No baked pictures in '"'$work/none'"': every picture is rasterised when it is loaded$" "$work/none.txt") -eq 1 ]]'
check "without a bake, the same title" 'same_picture none beside'

cp -r "$baked" "$work/spoilt"
pane=$(baked_file_of sprites/capiz_pane.svg)
head -c 20 "$baked/$pane" >"$work/spoilt/$pane"
shoot spoilt --rasters "$work/spoilt"
check "a file cut short is not trusted, and said so" \
  'grep -qxF "WARNING sprites/capiz_pane.svg: /: rasterised at load, not read from the baked pictures: its baked file cannot be trusted: it is too short to be a raster file" "$work/spoilt.txt"'
check "only that picture is rasterised" '[[ $(grep -c "rasterised" "$work/spoilt.txt") -eq 1 ]]'
check "with a file cut short, the same title" 'same_picture spoilt beside'

cp -r "$source_dir/content" "$work/changed"
sed -i 's/#9a6236/#3a62a6/' "$work/changed/sprites/capiz_pane.svg"
shoot changed --content "$work/changed"
check "a changed picture is rasterised as it is now, and said so" \
  'grep -qF "INFO sprites/capiz_pane.svg: /: rasterised at load, not read from the baked pictures: none was baked of it as it is now, new or changed since the build" "$work/changed.txt"'
check "a changed picture is drawn as it is now" '! same_picture changed beside'

status=0
"$simmer" --rasters >/dev/null 2>&1 || status=$?
check "--rasters needs a folder" '[[ $status -eq 2 ]]'
finish
