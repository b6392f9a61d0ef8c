#!/usr/bin/env bash
# The player refuses bad options with a clear message and honours --frames.
set -euo pipefail
simmer=$1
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
check "unknown option" bad_option --bogus
check "frames without a number" bad_option --frames
check "frames not a number" bad_option --frames many
check "size without a height" bad_option --size 540
check "size of zero" bad_option --size 0x960
check "size not numbers" bad_option --size wide
check "script without a file" bad_option --script
check "frames stop the run" frames_stop_the_run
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
# A picture larger than the machine's memory is refused with what it needs, before any drawing.
picture_too_large() {
  local out status=0
  out=$("$simmer" --headless --size 99999x99999 --frames 1 2>&1) || status=$?
  [[ $status -eq 1 && "$out" == *"a 99999x99999 picture needs 38147 MiB, more than the"*"MiB this machine has"* ]] ||
    { echo "exit $status: $out" | tail -3; return 1; }
}
check "picture too large" picture_too_large
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
