#!/usr/bin/env bash
# Printing in an 80 x 25 terminal to the TEXT FILE printer, with a copy of zor that has the
# shipped print.pdb and print.ini beside it: LOAD a model, RUN ZOR, PRINT > ALL RESULTS...,
# Both, DETAILS, Go appends every detail table and graph to file.prt in UTF-8, the golden pages
# transcoded; WHAT-IF NEW, a labor change, PRINT > WHAT-IF CHANGES..., Go prints the change page
# and the case stays current; QUIT.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

# the copy of zor has its palette utility beside it too
palette_utility="$(dirname "$zor")/tintbox"
zor_beside_printer_files
cp "$palette_utility" "$work/bin/" 2>/dev/null
golden_model eval_bom.TXT eval_bom.TXT

# the maker line carries the day the model was loaded
same_date() { sed -E 's|(VORTANEX SYSTEMS INC\.         )[0-9/]+|\1DATE|' "$1"; }

open_zor
sleep 0.5

# FILE LOAD... of eval_bom.TXT in ASCII
load_ascii_model eval_bom

# RUN ZOR
keys Right Right
run_zor

# PRINT > ALL RESULTS...: DETAILS, Both, Go (the list above the mark row, Go below Table)
keys Right Right Right Right
wait_for "LABOR RESULTS" || fail "no PRINT pull-down"
keys Down Down Enter
wait_for "Choose One Item for PRINT" || fail "no print chooser"
keys Up Up Down Enter
keys Up Right Right Right Right Enter
wait_for "Graph \[√\]" || fail "Both did not set the Graph mark"
keys Left Left Left Left Down Enter
sleep 1
wait_for_file "$models/file.prt" || fail "nothing was printed to file.prt"
iconv -f CP437 -t UTF-8 "$here/../golden/print/eval_bom_all_details_both.prt" >"$work/want.prt" ||
    fail "the golden pages do not transcode"
cmp -s <(same_date "$work/want.prt") <(same_date "$models/file.prt") ||
    fail "file.prt is not the golden pages in UTF-8"
pane | grep -q "Choose One Item for PRINT" || fail "the chooser did not stay open after Go"
# < Go > <Print Options> < Close >
keys Right Right Enter
gone "Choose One Item for PRINT" "Close did not close the chooser"

# WHAT-IF NEW... named CASE1
keys Left
new_case CASE1

# EDIT > LABOR: FITTERS's number in group becomes 7, Close
keys Left Left Left Left
wait_for "OPERATIONS/ROUTINGS" || fail "no EDIT pull-down"
keys Down Down Enter
wait_for "LABOR GROUP LIST" || fail "no LABOR GROUP LIST"
keys Up Up Tab End BSpace BSpace BSpace BSpace 7 Down Down Enter
sleep 0.5
pane | grep -q "LABOR GROUP LIST" && fail "the labor list did not close"

# PRINT > WHAT-IF CHANGES...: the case's page, and the case stays current
rm -f "$models/file.prt"
keys Right Right Right Right Right
wait_for "LABOR RESULTS" || fail "no PRINT pull-down in the case"
# the pull-down opens on ALL RESULTS..., the last PRINT command
keys Up Enter
wait_for "WHAT-IF MODEL NAMES" || fail "no case chooser"
keys Enter
sleep 1
wait_for_file "$models/file.prt" || fail "the change page was not printed"
grep -q "FITTERS" "$models/file.prt" || fail "the change page does not name FITTERS"
grep -q "This Data is for WHAT-IF case: CASE1" "$models/file.prt" ||
    fail "the change page does not name the case"
pane | grep -q "What-If:CASE1" || fail "the case is not current after the print"
keys Right Right Enter
sleep 0.3

# QUIT (PRINT's right neighbour is FILE): Yes to losing the case's changes
keys Right
quit_losing_case
echo "PASS: print results"
exit 0
