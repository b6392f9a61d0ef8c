#!/usr/bin/env bash
# Scripted headless play: the shipped demo script plays the step to the end and
# writes full-size, non-blank screenshots; bad scripts and failed waits end the
# run with a message naming the line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
pass() { passed=$((passed + 1)); }
fail() { echo "failed: $*"; failed=$((failed + 1)); }

# The demo script, run where the player would run it from: its pictures go to build/screenshots.
demo_status=0
play_script demo "$work/log.txt" --seed 7 || demo_status=$?
if [[ $demo_status -eq 0 ]] && grep -qx "INFO All objectives done." "$work/log.txt"; then pass; else
  fail "the demo script (exit $demo_status)"; cat "$work/log.out" "$work/log.txt"
fi
if no_error_lines "$work/log.txt"; then pass; else fail "the demo script logged errors"; fi
shots=("$work"/build/screenshots/*.png)
wanted=$(grep -c '^screenshot ' "$source_dir/content/scripts/demo.script")
if [[ ${#shots[@]} -eq $wanted ]]; then pass; else fail "expected $wanted screenshots, found ${#shots[@]}"; fi
for shot in "${shots[@]}"; do
  read -r size colours < <("$probe" "$shot")
  # A blank picture has one colour; text and bars bring hundreds.
  if [[ "$size" == 1080x1920 && $colours -ge 50 ]]; then pass; else fail "$(basename "$shot"): $size with $colours colours"; fi
done

# Bad scripts: each case is a script (\n between lines), the exit status, and a piece of the message.
trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
while IFS='|' read -r name script want_status want_message; do
  name=$(trim "$name"); script=$(trim "$script"); want_status=$(trim "$want_status"); want_message=$(trim "$want_message")
  [[ -z "$name" || "$name" == \#* ]] && continue
  # "-": no script file at all.
  [[ "$script" == - ]] || printf '%b\n' "$script" >"$work/$name.script"
  status=0
  (cd "$work" && "$simmer" --headless --script "$name.script" >"$name.out" 2>"$name.err") || status=$?
  if [[ $status -eq $want_status ]] && { [[ -z "$want_message" ]] || grep -qF -- "$want_message" "$work/$name.err"; }; then
    pass
  else
    fail "$name: exit $status (wanted $want_status), message: $(cat "$work/$name.err")"
  fi
done <<'CASES'
# name            | script                                              | status | message
wait-log-timeout  | wait 0.1\n# nothing logs this\nwait-log "No such line" 0.5 | 1 | wait-log-timeout.script:3: wait-log: "No such line" was not logged within 0.5 s
unknown-command   | wait 1\njump 10 10                                  | 2      | unknown-command.script:2: unknown command 'jump'
bad-number        | tap 10 ten                                          | 2      | bad-number.script:1: tap: 'ten' is not a number
missing-object    | wait 0.1\ntap-on "Nope/Button"                      | 1      | missing-object.script:2: tap-on: no object "Nope/Button" in the loaded scenes
bad-screenshot    | screenshot picture.jpg                              | 2      | bad-screenshot.script:1: screenshot: the file must end in .png
missing-script    | -                                                   | 2      | the script could not be read
wait-too-long     | wait 1e30                                           | 2      | wait-too-long.script:1: wait: 1e+30 s is longer than a script may wait (at most 600 s)
wait-log-too-long | wait 0.1\nwait-log "x" 1e30                        | 2      | wait-log-too-long.script:2: wait-log: 1e+30 s is longer than a script may wait (at most 600 s)
binary-line       | wait 0.1\n\x01\x02\xfe\x7f 1 2                     | 2      | binary-line.script:2: unknown command '\x01\x02\xfe\x7f'
byte-order-mark   | \xef\xbb\xbfwait 0.1\nquit                          | 0      |
CASES

# A ten-megabyte word is quoted as a short excerpt, not echoed whole.
head -c 10000000 /dev/zero | tr '\0' 'w' >"$work/huge.script"
status=0
(cd "$work" && "$simmer" --headless --script huge.script >huge.out 2>huge.err) || status=$?
if [[ $status -eq 2 && $(wc -c <"$work/huge.err") -lt 300 ]] && grep -qF "www... (10000000 bytes)'" "$work/huge.err"; then
  pass
else
  fail "huge word: exit $status, $(wc -c <"$work/huge.err") bytes of message: $(head -c 300 "$work/huge.err")"
fi

# A scripted run is capped (by default at 36000 frames); --max-frames sets the cap, 0 lifts it.
# Tiny pictures keep the long runs quick.
printf 'wait 500\nwait 500\n' >"$work/long.script"
printf 'wait 2\n' >"$work/short.script"
while IFS='|' read -r name args want_status want_message; do
  name=$(trim "$name"); args=$(trim "$args"); want_status=$(trim "$want_status"); want_message=$(trim "$want_message")
  [[ -z "$name" || "$name" == \#* ]] && continue
  status=0
  # shellcheck disable=SC2086 # the options are words
  (cd "$work" && "$simmer" --headless --size 54x96 $args >"$name.out" 2>"$name.err") || status=$?
  if [[ $status -eq $want_status ]] && { [[ -z "$want_message" ]] || grep -qF -- "$want_message" "$work/$name.err"; }; then
    pass
  else
    fail "$name: exit $status (wanted $want_status), message: $(cat "$work/$name.err")"
  fi
done <<'CASES'
# name          | options                                  | status | message
default-cap     | --script long.script                     | 1      | long.script: the script did not end within 36000 frames (--max-frames 0 lifts the limit)
own-cap         | --script short.script --max-frames 60    | 1      | short.script: the script did not end within 60 frames
cap-lifted      | --script short.script --max-frames 0     | 0      |
cap-not-reached | --script short.script --max-frames 200   | 0      |
CASES

finish
