#!/usr/bin/env bash
# The content formatter: each case's file comes out in the one layout (comments
# kept, short things on one line, long ones broken up), a second run changes
# nothing, --check lists what differs without writing, and files it cannot
# read are refused.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
format="$source_dir/scripts/format-content"

long=$(printf '"%s", ' $(seq -f 'item%03g' 1 6))
long=${long%, }
# LONG twice, too wide for a line: one item a line.
one_per_line="[\\n$(printf '  "%s",\\n' $(seq -f 'item%03g' 1 6) $(seq -f 'item%03g' 1 5))  \"item006\"\\n]"
# Each case: name | input | expected output ('\n' between lines).
while IFS='|' read -r name input expected; do
  name=$(sed 's/ *$//' <<<"$name")
  [[ -z "$name" || "$name" == \#* ]] && continue
  input=$(sed 's/^ *//; s/ *$//' <<<"$input"); expected=$(sed 's/^ *//; s/ *$//' <<<"$expected")
  input=${input//LONG/$long}; expected=${expected//LONG/$long}
  expected=${expected//ONE_PER_LINE/$one_per_line}
  printf '%b\n' "$input" >"$work/$name.json"
  printf '%b\n' "$expected" >"$work/$name.want"
  "$format" "$work/$name.json" >/dev/null
  check "$name: the layout" "cmp -s '$work/$name.json' '$work/$name.want' || { diff '$work/$name.want' '$work/$name.json'; false; }"
  cp "$work/$name.json" "$work/$name.again"
  "$format" "$work/$name.again" >/dev/null
  check "$name: a second run changes nothing" "cmp -s '$work/$name.json' '$work/$name.again'"
done <<'CASES'
# name              | input                                                        | expected
flat-object         | {"a":1,"b":[0, 0],"c":"x"}                                   | { "a": 1, "b": [0, 0], "c": "x" }
keys-kept-in-order  | { "z": 1, "a": 2 }                                           | { "z": 1, "a": 2 }
numbers-as-written  | [1.50, -0, 1e3, 0.635]                                       | [1.50, -0, 1e3, 0.635]
strings-as-written  | { "s": "caf\\u00e9 // not a comment", "t": "a\\"b" }         | { "s": "caf\\u00e9 // not a comment", "t": "a\\"b" }
array-of-flat       | { "c": [ {"class":"Camera"}, {"class":"Text","text":"hi"} ] }| {\n  "c": [ { "class": "Camera" }, { "class": "Text", "text": "hi" } ]\n}
nested-object       | {"o":{"p":{"q":1}}}                                          | {\n  "o": {\n    "p": { "q": 1 }\n  }\n}
too-long            | { "list": [LONG], "more": [LONG] }                           | {\n  "list": [LONG],\n  "more": [LONG]\n}
broken-long-array   | [LONG, LONG]                                                 | ONE_PER_LINE
empty-containers    | { "a": {}, "b": [], "c": [ {} ] }                            | { "a": {}, "b": [], "c": [{}] }
former-names        | { "class": "UiRect", "anchoredPosition": [1, 2], "pivot": [0, 0], "method": "SetTrigger" } | { "class": "UiRect", "offset": [1, 2], "origin": [0, 0], "method": "FireTrigger" }
former-value-kept   | { "name": "Radial360", "fillMethod": "Radial360" }           | { "name": "Radial360", "fillMethod": "Clockwise" }
comments-kept       | // top\n{\n\n  // before a\n  "a": 1, // after a\n  "b": [1,\n // in b\n 2]\n  // closing\n}\n// tail | // top\n{\n  // before a\n  "a": 1,\n  // after a\n  "b": [\n    1,\n    // in b\n    2\n  ]\n  // closing\n}\n// tail
CASES

# --check: lists the files that differ, exits 1, and writes nothing.
mkdir -p "$work/tree/scenes"
printf '{ "a": 1 }\n' >"$work/tree/scenes/Good.scene.json"
printf '{"a":1}\n' >"$work/tree/scenes/Loose.scene.json"
status=0
out=$("$format" --check "$work/tree") || status=$?
check "--check exits 1 when a file differs" "[[ $status -eq 1 ]]"
check "--check names the file that differs, and only it" \
  "grep -q 'Loose.scene.json' <<<\"\$out\" && ! grep -q 'Good.scene.json' <<<\"\$out\""
check "--check writes nothing" "[[ \$(cat '$work/tree/scenes/Loose.scene.json') == '{\"a\":1}' ]]"
"$format" "$work/tree" >/dev/null
status=0
"$format" --check "$work/tree" >/dev/null || status=$?
check "--check passes once formatted" "[[ $status -eq 0 ]]"

# Files that cannot be formatted: exit 2 with the file's name and why; the file stays as it was.
while IFS='|' read -r name input message; do
  name=$(sed 's/ *$//' <<<"$name")
  [[ -z "$name" || "$name" == \#* ]] && continue
  input=$(sed 's/^ *//; s/ *$//' <<<"$input"); message=$(sed 's/^ *//; s/ *$//' <<<"$message")
  printf '%b\n' "$input" >"$work/$name.json"
  cp "$work/$name.json" "$work/$name.orig"
  status=0
  err=$("$format" "$work/$name.json" 2>&1) || status=$?
  want="$name.json: $message"
  check "$name: refused" "[[ $status -eq 2 ]] && grep -qF -- \"\$want\" <<<\"\$err\""
  check "$name: left as it was" "cmp -s '$work/$name.json' '$work/$name.orig'"
done <<'CASES'
# name           | input                   | message
trailing-comma   | { "a": 1, }             | a comma before '}'
block-comment    | { "a": 1 /* why */ }    | line 1: block comments are not kept; write // comments
truncated        | { "a": [1, 2            | the file ends too soon
stray-text       | { "a": tru }            | line 1: unexpected text 'tru }'
CASES
finish
