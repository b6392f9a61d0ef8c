#!/usr/bin/env bash
# Headless pictures of a fixture with known colours at known places: what is
# drawn where (world sprites through the camera, UI rectangles, sorting,
# tints, canvas-group alpha), and the picture's size and letterboxing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
fixture="$source_dir/tests/e2e/fixtures/pixels"

# Plays a script that presses the button, takes a picture, releases it and takes another.
shoot() {
  local dir=$1; shift
  mkdir -p "$dir"
  cat >"$dir/play.script" <<SCRIPT
wait 0.5
press 650 200
screenshot $dir/pressed.png
release 650 200
wait 0.1
screenshot $dir/released.png
SCRIPT
  "$simmer" --headless --content "$fixture" --script "$dir/play.script" "$@" >"$dir/log.txt" 2>&1 \
    || { echo "the fixture run failed:"; cat "$dir/log.txt"; exit 1; }
}

# Each case: file, name, x, y (from the bottom-left), expected colour, tolerance.
check_pixels() {
  local name file x y want tolerance got
  while read -r file name x y want tolerance; do
    [[ -z "$file" || "$file" == \#* ]] && continue
    got=$("$probe" "$work/$file" "$x" "$y")
    if near "$got" "$want" "$tolerance"; then
      passed=$((passed + 1))
    else
      echo "failed: $name at $x,$y in $file: expected $want, found $got"
      failed=$((failed + 1))
    fi
  done
}

check_size() {
  local file=$1 want=$2 size
  size=$("$probe" "$work/$file" | cut -d' ' -f1)
  if [[ "$size" == "$want" ]]; then passed=$((passed + 1)); else echo "failed: $file is $size, not $want"; failed=$((failed + 1)); fi
}

shoot "$work/full"
shoot "$work/wide" --size 1200x1920
shoot "$work/small" --size 540x960

check_size full/pressed.png 1080x1920
check_size wide/pressed.png 1200x1920
check_size small/pressed.png 540x960

check_pixels <<'CASES'
# file             name                          x    y     colour   tolerance
full/pressed.png   camera-background             20   20    #204060  0
full/pressed.png   swatch-inside                 250  200   #33cc66  0
full/pressed.png   swatch-outside                450  200   #204060  0
full/pressed.png   swatch-last-row               399  299   #33cc66  0
full/pressed.png   swatch-past-edge              401  301   #204060  0
full/pressed.png   button-pressed-tint           650  200   #808080  1
full/released.png  button-released               650  200   #ffffff  0
full/pressed.png   canvas-group-half-alpha       250  500   #90a0b0  2
full/pressed.png   canvas-sorting-order          920  1050  #ff00ff  0
full/pressed.png   ui-sprite-kept-aspect         950  250   #f4efe6  2
full/pressed.png   ui-sprite-letterboxed-in-rect 950  120   #204060  0
full/pressed.png   world-sprite-left-half        190  1520  #e07020  2
full/pressed.png   world-sprite-right-half       290  1520  #2070e0  2
full/pressed.png   world-sprite-flipped-left     490  1520  #2070e0  2
full/pressed.png   world-sprite-flipped-right    590  1520  #e07020  2
full/pressed.png   world-png-scaled              870  1550  #f0d040  2
full/pressed.png   world-sorting-order           190  1210  #e07020  2
full/pressed.png   world-line                    715  1210  #ffffff  2
wide/pressed.png   letterbox-bar                 30   960   #000000  0
wide/pressed.png   letterboxed-swatch            310  200   #33cc66  0
small/pressed.png  half-size-swatch              125  100   #33cc66  0
small/pressed.png  half-size-background          225  100   #204060  0
CASES

finish
