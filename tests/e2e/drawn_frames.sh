#!/usr/bin/env bash
# A headless run draws only the frames its screenshots take. Every shipped
# script is played twice, so drawn and with every frame drawn, and the two
# runs must write the same log and byte-identical screenshots: what a frame
# looks like depends on that frame alone, and nothing the game does waits on
# drawing.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/script_scenes.bash"
e2e_setup "$@"

# play NAME MODE [OPTION...]: plays the script in work/MODE/NAME, in the background.
pids=()
play() {
  local name=$1 mode=$2 dir="$work/$2/$1" args
  shift 2
  mkdir -p "$dir"
  args=(--headless --seed 7 --script "$source_dir/content/scripts/$name.script" --log "$dir/log.txt" "$@")
  [[ -n ${script_scene[$name]:-} ]] && args+=(--scene "${script_scene[$name]}")
  (cd "$dir" && "$simmer" "${args[@]}" >"$dir/out.txt" 2>&1; echo $? >"$dir/status") &
  pids+=($!)
}

names=()
for script in "$source_dir"/content/scripts/*.script; do
  name=$(basename "$script" .script)
  names+=("$name")
  play "$name" needed
  play "$name" every --draw-every-frame
done
for pid in "${pids[@]}"; do wait "$pid"; done

# The screenshots a run wrote, by their paths inside its folder.
pictures() { (cd "$1" && find . -name '*.png' | sort); }

# A picture of the screen, not a blank or a stale one: the screen's size and a real mix of colours.
real_picture() {
  local size colours
  read -r size colours < <("$probe" "$1") || return 1
  [[ $size == 1080x1920 && $colours -gt 50 ]] || { echo "$1: $size with $colours colours"; return 1; }
}

shots=0
for name in "${names[@]}"; do
  needed="$work/needed/$name" every="$work/every/$name"
  check "$name: the run drawing what it must ends well" "[[ \$(cat '$needed/status') -eq 0 ]]"
  check "$name: the run drawing every frame ends well" "[[ \$(cat '$every/status') -eq 0 ]]"
  check "$name: both runs log the same" "cmp -s '$needed/log.txt' '$every/log.txt'"
  wanted=$(grep -c '^screenshot' "$source_dir/content/scripts/$name.script" || true)
  written=$(grep -c '^INFO Screenshot written to' "$needed/log.txt" || true)
  check "$name: every screenshot of the script is written ($written of $wanted)" "[[ $written -eq $wanted ]]"
  check "$name: both runs write the same screenshots" "[[ \"\$(pictures '$needed')\" == \"\$(pictures '$every')\" ]]"
  while read -r picture; do
    [[ -z "$picture" ]] && continue
    shots=$((shots + 1))
    check "$name: $picture is a picture of the screen" "real_picture '$needed/$picture'"
    check "$name: $picture is byte-identical drawn with every frame" "cmp -s '$needed/$picture' '$every/$picture'"
  done < <(pictures "$needed")
done
check "the scripts take screenshots to compare ($shots)" "[[ $shots -gt 0 ]]"
finish
