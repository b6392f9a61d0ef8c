#!/usr/bin/env bash
# Scripted headless play: the shipped demo script plays the step to the end and
# writes full-size, non-blank screenshots; bad scripts and failed waits end the
# run with a message naming the line.
set -euo pipefail
simmer=$1
source_dir=$2
probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "failed: $*"; failed=$((failed + 1)); }

# The demo script, run where the player would run it from: its pictures go to build/screenshots.
demo_status=0
(cd "$work" && "$simmer" --headless --seed 7 --script "$source_dir/content/scripts/demo.script" --log log.txt \
  >out.txt 2>&1) || demo_status=$?
if [[ $demo_status -eq 0 ]] && grep -qx "INFO All objectives done." "$work/log.txt"; then pass; else
  fail "the demo script (exit $demo_status)"; cat "$work/out.txt" "$work/log.txt"
fi
if grep -q '^ERROR' "$work/log.txt"; then fail "the demo script logged errors"; grep '^ERROR' "$work/log.txt"; else pass; fi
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
  if [[ $status -eq $want_status ]] && grep -qF -- "$want_message" "$work/$name.err"; then pass; else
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
CASES

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
