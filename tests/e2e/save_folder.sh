#!/usr/bin/env bash
# Progress outlasts the run: a run in a window keeps it in the user's data folder
# ($XDG_DATA_HOME/simmer, else ~/.local/share/simmer), --save-dir names another
# folder, and --fresh and headless runs keep none unless asked. The next run reads it
# back; a save that cannot be read is set aside with one error line and the game
# starts fresh.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.bash"
e2e_setup "$@"
cd "$work"

# A run that would be a window's (no display here: it plays off screen all the same).
window_run() { env -u DISPLAY "$@" "$simmer" --frames 150 >"$work/window.out" 2>&1; }

window_run XDG_DATA_HOME="$work/xdg" HOME="$work/home"
check "a window's run keeps its progress in XDG_DATA_HOME/simmer" "[[ -s '$work/xdg/simmer/save.json' ]]"
check "and nowhere else" "[[ ! -e '$work/home/.local' ]]"
window_run -u XDG_DATA_HOME HOME="$work/home"
check "without XDG_DATA_HOME it is ~/.local/share/simmer" "[[ -s '$work/home/.local/share/simmer/save.json' ]]"
window_run XDG_DATA_HOME=relative HOME="$work/home2"
check "a relative XDG_DATA_HOME is ignored" "[[ -s '$work/home2/.local/share/simmer/save.json' && ! -e relative ]]"
window_run -u XDG_DATA_HOME -u HOME
check "with neither, it says the progress lasts the run" "grep -qF 'no data folder (neither XDG_DATA_HOME nor HOME is set)' '$work/window.out'"

env XDG_DATA_HOME="$work/fresh" "$simmer" --frames 150 --fresh >/dev/null 2>&1
check "--fresh keeps nothing" "[[ ! -e '$work/fresh' ]]"
env XDG_DATA_HOME="$work/headless" "$simmer" --headless --frames 150 >/dev/null 2>&1
check "a headless run keeps nothing unless asked" "[[ ! -e '$work/headless' ]]"
status=0
out=$("$simmer" --headless --fresh --save-dir "$work/x" 2>&1) || status=$?
check "--fresh with --save-dir is refused" "[[ $status -eq 2 && \$out == *'give one of them'* ]]"

# A recipe's ratings and the map's stop, back in the next run.
mkdir -p run1 run2
play_script recipe_good "$work/run1/log.txt" --save-dir "$work/saves"
check "the recipe plays with a save folder" "[[ $? -eq 0 ]]"
save=$(cat "$work/saves/save.json")
check "its ratings are kept" "[[ '$save' == *'[\"StageRating/BrothStep3\",3]'* ]]"
check "and the stop the map was left at" "[[ '$save' == *'[\"MapStop\",\"Kitchen\"]'* ]]"
cat >"$work/map.script" <<'EOF'
wait-log "Loading scene WorldMap" 15
wait-log "Scene unloaded: Title" 5
wait 1.5
quit
EOF
play_script "$work/map.script" "$work/run2/log.txt" --save-dir "$work/saves"
check_in_order "the next run reads it" "$work/run2/log.txt" \
  "INFO Progress read from '$work/saves/save.json'" "INFO Loading scene WorldMap"
check "no error lines" "no_error_lines '$work/run2/log.txt'"

# A save cut off in the middle: one error line, set aside, a fresh start that is kept.
head -c 40 "$work/saves/save.json" >"$work/saves/cut"
mv "$work/saves/cut" "$work/saves/save.json"
mkdir -p run3
play_script "$work/map.script" "$work/run3/log.txt" --save-dir "$work/saves"
check "a cut-off save does not stop the game" "[[ $? -eq 0 ]]"
check "it is said in one error line" "[[ \$(grep -c '^ERROR' '$work/run3/log.txt') -eq 1 ]] && grep -qxF \"ERROR The save '$work/saves/save.json' cannot be read (it is not whole JSON); it is set aside as 'save.json.bad-1' and the game starts fresh\" '$work/run3/log.txt'"
check "it is set aside whole" "[[ \$(wc -c <'$work/saves/save.json.bad-1') -eq 40 ]]"
check "and the fresh progress is kept" "grep -q '\"MapStop\"' '$work/saves/save.json'"

finish
