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
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
