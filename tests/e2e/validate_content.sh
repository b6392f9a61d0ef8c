#!/usr/bin/env bash
# The shipped content validates cleanly; broken content is reported and fails.
set -euo pipefail
simmer=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$simmer" --validate --content "$source_dir/content" >"$work/good.txt" || { cat "$work/good.txt"; exit 1; }
grep -qx "INFO Validation found 0 error(s)" "$work/good.txt"

mkdir -p "$work/broken/scenes"
echo '{ "objects": [ { "name": "A", "components": [ { "class": "Nope" } ] } ] }' >"$work/broken/scenes/Bad.scene.json"
status=0
"$simmer" --validate --content "$work/broken" >"$work/bad.txt" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit 1, got $status"; cat "$work/bad.txt"; exit 1; }
grep -qx "ERROR scenes/Bad.scene.json: /objects/0/components/0/class: unknown component class 'Nope'" "$work/bad.txt" \
  || { cat "$work/bad.txt"; exit 1; }
echo "2 passed, 0 failed"
