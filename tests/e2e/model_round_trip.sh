#!/usr/bin/env bash
# A user's session in an 80 x 25 terminal: FILE LOAD... of a model in the ASCII layout, RUN ZOR
# with its completion notice, FILE SAVE... in ASCII with inputs and results, and QUIT with the
# terminal given back and exit status 0.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

mkdir "$work/models"
cp "$here/../golden/eval_line.TXT" "$work/models/line.TXT"

keys() {
    t send-keys -t e2e "$@"
    sleep 0.3
}

start_zor 80 25 "$work/models"
wait_for "EXIT TO DOS" || fail "the menu bar did not open"

# FILE LOAD...: the FORMAT dialog chooses ASCII, the name is typed without its extension
keys Down Enter
wait_for "Load Old Model" || fail "no load dialog"
keys Tab Tab Tab Enter
wait_for "FORMAT" || fail "no FORMAT dialog"
t capture-pane -t e2e -p | grep -q "SPREADSHEET" && fail "the load dialog offers SPREADSHEET"
keys Down Down Down Down Enter
keys Up Up Up Up Enter
wait_for "Using ASCII Format." || fail "the format note does not say ASCII"
wait_for "line.TXT" || fail "the file list does not show line.TXT"
keys l i n e
keys Enter Enter
wait_for "RECALC. NEEDED" || fail "no RECALC. NEEDED after loading"
wait_for "Current Model:line.TXT" || fail "the background does not name the loaded model"

# RUN ZOR
keys Right Right
wait_for "RUN ZOR" || fail "no RUN pull-down"
keys Enter
wait_for "ZOR EVALUATION IS COMPLETED" || fail "no completion notice"
keys Enter
sleep 0.3
t capture-pane -t e2e -p | grep -q "RECALC. NEEDED" && fail "RECALC. NEEDED stays after the run"

# FILE SAVE... as ASCII, inputs and outputs, under a new name
keys Left Left
wait_for "EXIT TO DOS" || fail "no FILE pull-down after the run"
keys Down Enter
wait_for "Save Model" || fail "no save dialog"
keys Tab Tab Tab Enter
wait_for "INPUT & OUTPUT" || fail "the save FORMAT dialog has no content rows"
keys Down Down Down Down Enter
keys Down Down Down Down Enter
keys Up Up Up Up Up Up Up Up Enter
wait_for "Using ASCII Format." || fail "the format note does not say ASCII"
keys s a v e d
keys Enter Enter
wait_for "Current Model:saved.TXT" || fail "the background does not name the saved model"
wait_for_file "$work/models/saved.TXT" || fail "saved.TXT was not written"
grep -q "% OF CAPACITY REQUIRED" "$work/models/saved.TXT" || fail "saved.TXT holds no results"
grep -q "TANDEM LINE OF THREE" "$work/models/saved.TXT" || fail "saved.TXT lost the title"

# QUIT: nothing is unsaved, so no question
keys Down Down Enter
expect_quit
t send-keys -t e2e "stty -a | grep -o ' icanon\| echo ' | tr -d ' ' | tr '\n' _; echo" Enter
wait_for "icanon_echo_" || fail "the terminal mode was not restored"
t capture-pane -t e2e -p | grep -q "Current Model:" && fail "zor's screen is still shown"
echo "PASS: model round trip"
exit 0
