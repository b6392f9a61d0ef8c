#!/usr/bin/env bash
# ./play: shows the build's progress, and runs the game as its options ask (headless
# without a display); with no options and no display it plays the demo script.
# A stand-in cmake and player record what ./play asks of them, so nothing is built here;
# the last case runs the real player through scripts/run-player.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
trim() { sed "s/^ *//; s/ *$//" <<<"$1"; }

mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
# What a build prints as it goes.
[[ "$1" == --build ]] && printf '[1/2] Building CXX object app/main.cpp.o\n[2/2] Linking CXX executable simmer\n'
exit 0
FAKE
cat >"$work/bin/player" <<'FAKE'
#!/usr/bin/env bash
echo "player called with: $*" >>"$PLAYER_CALLS"
FAKE
chmod +x "$work/bin/cmake" "$work/bin/player"

# play_with DISPLAY ARGS...: runs ./play with the stand-ins; its output in $out, the player's arguments in $calls.
play_with() {
  local display=$1
  shift
  : >"$work/calls"
  out=$(env -u WAYLAND_DISPLAY DISPLAY="$display" PATH="$work/bin:$PATH" SIMMER_PLAYER="$work/bin/player" \
    PLAYER_CALLS="$work/calls" "$source_dir/play" "$@" 2>&1) || true
  calls=$(cat "$work/calls")
}

play_with ""
check "the build's progress is shown" '[[ "$out" == *"[1/2] Building CXX object"*"[2/2] Linking"* ]]'
check "no display, no options: the demo script, headless" \
  '[[ "$calls" == "player called with: --headless --script content/scripts/demo.script" ]]'
check "no display, no options: says so and where the screenshots are" \
  '[[ "$out" == *"no display found, playing the demo script"* && "$out" == *"screenshots are in"* ]]'

# Options run the game as asked: no demo script, so none of its screenshots.
while IFS='|' read -r display args want; do
  display=$(trim "$display"); args=$(trim "$args"); want=$(trim "$want")
  [[ -z "$args" || "$display" == \#* ]] && continue
  # shellcheck disable=SC2086 # the options are words
  play_with "$display" $args
  check "./play $args (display '$display')" '[[ "$calls" == "player called with: $want" ]] || { echo "$calls"; false; }'
done <<'CASES'
# DISPLAY | options given to ./play                   | what the player gets
          | --scene KitchenStep                       | --headless --scene KitchenStep
          | --scene PanStep --seed 3 --frames 10      | --headless --scene PanStep --seed 3 --frames 10
          | --script my.script                        | --headless --script my.script
:99       | --scene KitchenStep                       | --scene KitchenStep
:99       | --headless --size 540x960                 | --headless --size 540x960
CASES

# The real player through scripts/run-player: the scene asked for, no script, no pictures written.
status=0
out=$(cd "$work" && env -u WAYLAND_DISPLAY -u DISPLAY SIMMER_PLAYER="$simmer" \
  "$source_dir/scripts/run-player" --scene KitchenStep --frames 90 --seed 7 2>&1) || status=$?
check "run-player --scene KitchenStep runs that scene" \
  '[[ $status -eq 0 && "$out" == *"Loading scene KitchenStep"* && "$out" != *"Screenshot written"* ]] ||
   { echo "exit $status"; tail -5 <<<"$out"; false; }'
finish
