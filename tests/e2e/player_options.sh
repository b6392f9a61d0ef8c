#!/usr/bin/env bash
# The player refuses bad options with a clear message and honours --frames;
# a run that cannot start is refused before its first frame.
set -euo pipefail
simmer=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else echo "failed: $name"; failed=$((failed + 1)); fi
}
bad_option() {
  local out status=0
  out=$("$simmer" "$@" 2>&1) || status=$?
  [[ $status -eq 2 && "$out" == *usage:* ]]
}
frames_stop_the_run() {
  local out
  out=$("$simmer" --headless --frames 3)
  # Three frames are too few for the first scene to load.
  [[ "$out" == *"Loading scene Title"* && "$out" != *"All objectives done."* ]]
}
# refused MESSAGE OPTION...: exit status 2, MESSAGE on standard error, no frame run.
refused() {
  local want=$1 out status=0
  shift
  out=$("$simmer" --headless --frames 600 "$@" 2>"$work/err") || status=$?
  [[ $status -eq 2 ]] || { echo "exit status $status"; return 1; }
  grep -qF -- "$want" "$work/err" || { echo "stderr: $(cat "$work/err")"; return 1; }
  [[ "$out" != *"Loading scene"* ]] || { echo "it ran: $out"; return 1; }
}
mkdir -p "$work/empty" "$work/noscenes/assets"
echo '{ "class": "SceneData", "SceneName": "Title" }' >"$work/noscenes/assets/Title.asset.json"
touch "$work/afile"
# A content copy whose one scene file links outside it.
mkdir -p "$work/linked"
cp -r "$source_dir/content/." "$work/linked/"
echo 'Xsecret-bytes' >"$work/outside.txt"
ln -s "$work/outside.txt" "$work/linked/scenes/Leak.scene.json"
leak_is_refused() {
  refused "--scene Leak: there is no scene of that name" --content "$work/linked" --scene Leak || return 1
  local out status=0
  out=$("$simmer" --validate --content "$work/linked" 2>&1) || status=$?
  [[ $status -eq 1 && "$out" == *"ERROR scenes/Leak.scene.json: /: the file lies outside the content folder and is not read"* ]] \
    || { echo "validate: $status $out"; return 1; }
  [[ "$out" != *Xsecret* ]] || { echo "the outside file reached the log"; return 1; }
}
validate_of_no_scenes_fails() {
  local out status=0
  out=$("$simmer" --validate --content "$work/noscenes" 2>&1) || status=$?
  [[ $status -eq 1 && "$out" == *"has no scenes"* ]] || { echo "$status $out"; return 1; }
}
check "scene of no such name" refused "--scene Nope: there is no scene of that name" --scene Nope
check "scene name outside the folder" refused "--scene ../content/scenes/Title: there is no scene" --scene ../content/scenes/Title
check "scene is the persistent one" refused "--scene Persistent: that is the scene that stays loaded" --scene Persistent
check "content folder missing" refused "the content folder '$work/missing' does not exist" --content "$work/missing"
check "content folder empty" refused "has no scenes" --content "$work/empty"
check "content folder without scenes" refused "has no scenes" --content "$work/noscenes"
check "content names a file" refused "--content '$work/afile' is a file, not a folder" --content "$work/afile"
check "wrong scene with a script" refused "--scene Nope: there is no scene" --scene Nope --script "$source_dir/content/scripts/demo.script"
check "validate of no scenes fails" validate_of_no_scenes_fails
check "a scene linking outside is refused" leak_is_refused
check "unknown option" bad_option --bogus
check "frames without a number" bad_option --frames
check "frames not a number" bad_option --frames many
check "size without a height" bad_option --size 540
check "size of zero" bad_option --size 0x960
check "size not numbers" bad_option --size wide
check "script without a file" bad_option --script
check "frames stop the run" frames_stop_the_run
check "volume above 100" bad_option --volume 101
check "volume not a number" bad_option --volume loud
check "audio-out without a file" bad_option --audio-out
check "mic of a missing file" refused "--mic $work/missing.wav: " --mic "$work/missing.wav"
# wav_at RATE FILE: a second's worth of silent 16-bit mono frames at RATE.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
wav_at() {
  local rate=$1 bytes=$((2 * $1))
  { printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16; printf '\x01\x00\x01\x00'; le32 "$rate"
    le32 $((2 * rate)); printf '\x02\x00\x10\x00data'; le32 "$bytes"; head -c "$bytes" /dev/zero; } >"$2"
}
wav_at 1 "$work/slow.wav"
check "mic of a file at 1 Hz" refused \
  "--mic $work/slow.wav: its sample rate of 1 Hz is outside the 4000 to 384000 Hz a sound may have" --mic "$work/slow.wav"
wav_at 8000 "$work/phone.wav"
mic_of_a_phone_rate_plays() { "$simmer" --headless --frames 5 --mic "$work/phone.wav" >/dev/null; }
check "mic of a file at 8000 Hz plays" mic_of_a_phone_rate_plays
unwritable_audio_out_fails() {
  local status=0
  "$simmer" --headless --frames 5 --audio-out "$work/missing/dir/out.wav" >/dev/null 2>"$work/err" || status=$?
  [[ $status -eq 1 ]] && grep -qF "cannot write the sound to '$work/missing/dir/out.wav'" "$work/err" \
    || { echo "$status $(cat "$work/err")"; return 1; }
}
check "an unwritable audio-out fails the run" unwritable_audio_out_fails
help_names_draw_every_frame() {
  local out
  out=$("$simmer" --help)
  [[ "$out" == *"--draw-every-frame"*"draw every frame"* ]] || { echo "$out"; return 1; }
}
check "help names --draw-every-frame" help_names_draw_every_frame
check "draw-every-frame takes no value" bad_option --draw-every-frame 3
check "max-frames without a number" bad_option --max-frames
check "max-frames negative" bad_option --max-frames -1
check "max-frames not a number" bad_option --max-frames lots
# says_range OPTION VALUE TEXT: refused with exit 2 and a message holding TEXT.
refused_saying() {
  local text=$1 out status=0
  shift
  out=$("$simmer" "$@" 2>&1) || status=$?
  [[ $status -eq 2 && "$out" == *"$text"* ]] || { echo "exit $status: $out" | head -3; return 1; }
}
check "seed past its range" refused_saying "--seed needs a whole number from 0 to 4294967295, not '4294967296'" \
  --seed 4294967296
check "seed below its range" refused_saying "--seed needs a whole number from 0 to 4294967295, not '-1'" --seed -1
check "a monkey of no time" refused_saying "--monkey needs a number of seconds above 0 and at most 86400, not '0'" --monkey 0
check "a monkey past the longest play" refused_saying "not '86401'" --monkey 86401
check "a hop without a monkey" refused_saying "--hop sends a monkey's play about: give --monkey too" --hop 60
check "a hop of no time" refused_saying "--hop needs a number of seconds from 1 to 86400, not '0.5'" --monkey 5 --hop 0.5
check "a monkey and a script" refused_saying "--script and --monkey each play the game: give one of them" \
  --monkey 5 --script "$source_dir/content/scripts/demo.script"
# A picture larger than the machine's memory is refused with what it needs, before any drawing.
picture_too_large() {
  local out status=0
  out=$("$simmer" --headless --size 99999x99999 --frames 1 2>&1) || status=$?
  [[ $status -eq 1 && "$out" == *"a 99999x99999 picture needs 38147 MiB, more than the"*"MiB this machine has"* ]] ||
    { echo "exit $status: $out" | tail -3; return 1; }
}
check "picture too large" picture_too_large

# Runs that end before their first frame, or must not: NAME | OPTIONS | STATUS | MESSAGE | FRAMES.
# OPTIONS are shell words ("" is an empty one) and MESSAGE (on standard error) may name $work;
# FRAMES says whether any frame ran (a scene was loaded).
mkfifo "$work/pipe"
printf 'not a sound at all' >"$work/text.wav"
mkdir -p "$work/broken"
cp -r "$source_dir/content/." "$work/broken/"
echo '{ "objects": [ { "name": "Camera" ' >"$work/broken/scenes/Persistent.scene.json"
run_case() {
  local name=$1 args=$2 want_status=$3 want_message=$4 want_frames=$5 status=0
  eval "set -- $args"
  want_message=$(eval "echo \"$want_message\"")
  timeout 60 "$simmer" --headless "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
  [[ $status -eq $want_status ]] || { echo "exit status $status: $(head -3 "$work/$name.err")"; return 1; }
  [[ -z "$want_message" ]] || grep -qF -- "$want_message" "$work/$name.err" ||
    { echo "stderr: $(head -3 "$work/$name.err")"; return 1; }
  local ran=none
  grep -q "Loading scene" "$work/$name.out" && ran=some
  [[ $ran == "$want_frames" ]] || { echo "frames run: $ran"; return 1; }
}
while IFS='|' read -r name args want_status want_message want_frames; do
  name=$(echo $name); want_status=$(echo $want_status); want_frames=$(echo $want_frames)
  [[ -z "$name" || "$name" == \#* ]] && continue
  args=$(sed 's/^ *//; s/ *$//' <<<"$args"); want_message=$(sed 's/^ *//; s/ *$//' <<<"$want_message")
  check "$name" run_case "$name" "$args" "$want_status" "$want_message" "$want_frames"
done <<'CASES'
# name                 | options                                          | status | message                                                              | frames
empty-audio-out        | --frames 5 --audio-out ""                        | 2      | --audio-out needs a value, not an empty one                          | none
empty-rasters          | --frames 5 --rasters ""                          | 2      | --rasters needs a value, not an empty one                            | none
empty-script           | --frames 5 --script ""                           | 2      | --script needs a value, not an empty one                             | none
empty-content          | --frames 5 --content ""                          | 2      | --content needs a value, not an empty one                            | none
empty-log              | --frames 5 --log ""                              | 2      | --log needs a value, not an empty one                                | none
empty-mic              | --frames 5 --mic ""                              | 2      | --mic needs a value, not an empty one                                | none
audio-out-unwritable   | --frames 5 --audio-out $work/missing/dir/out.wav | 1      | cannot write the sound to '$work/missing/dir/out.wav': its folder    | none
audio-out-a-folder     | --frames 5 --audio-out $work                     | 1      | cannot write the sound to '$work': it is not a file                  | none
mic-a-pipe             | --frames 5 --mic $work/pipe                      | 2      | --mic $work/pipe: it is not a file (a folder, a pipe or a device)    | none
mic-not-a-sound        | --frames 5 --mic $work/text.wav                  | 2      | --mic $work/text.wav: it cannot be read as a WAV or Ogg Vorbis sound | none
persistent-not-json    | --frames 5 --content $work/broken                | 2      | the Persistent scene '$work/broken/scenes/Persistent.scene.json' is not valid JSON | none
monkey-longest         | --monkey 86400 --frames 600                      | 0      |                                                                      | some
CASES
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
