#!/usr/bin/env bash
# A user's session in an 80 x 25 terminal: FILE LOAD... of a model in the ASCII layout, RUN ZOR
# with its completion notice, FILE SAVE... in ASCII with inputs and results, and QUIT with the
# terminal given back and exit status 0.
set -u
source "$(dirname "$0")/lib.sh"

golden_model eval_line.TXT line.TXT

open_zor
# FILE LOAD...: the FORMAT dialog chooses ASCII, the name is typed without its extension
load_formats
pane | grep -q "SPREADSHEET" && fail "the load dialog offers SPREADSHEET"
choose_ascii
wait_for "line.TXT" || fail "the file list does not show line.TXT"
type_text line
keys Enter Enter
wait_for "RECALC. NEEDED" || fail "no RECALC. NEEDED after loading"
wait_for "Current Model:line.TXT" || fail "the background does not name the loaded model"

# RUN ZOR
keys Right Right
run_zor
gone "RECALC. NEEDED" "RECALC. NEEDED stays after the run"

# FILE SAVE... as ASCII, inputs and outputs, under a new name
keys Left Left
wait_for "EXIT TO DOS" || fail "no FILE pull-down after the run"
keys Down Enter # SAVE...
save_ascii_model saved "with results"
wait_for "Current Model:saved.TXT" || fail "the background does not name the saved model"
grep -q "% OF CAPACITY REQUIRED" "$models/saved.TXT" || fail "saved.TXT holds no results"
grep -q "TANDEM LINE OF THREE" "$models/saved.TXT" || fail "saved.TXT lost the title"

# QUIT: nothing is unsaved, so no question
keys Down Down Enter
expect_quit
shell_answers "stty -a | grep -o ' icanon\| echo ' | tr -d ' ' | tr '\n' _; echo" "icanon_echo_" \
    "the terminal mode was not restored"
echo "PASS: model round trip"
exit 0
