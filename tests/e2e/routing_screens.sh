#!/usr/bin/env bash
# A whole model without a bill of materials built on screen in an 80 x 25 terminal: labor,
# equipment MILL and LATHE, part BRACKET, its operation DRILL and routing DOCK - DRILL - STOCK
# with DRILL's equipment and times; RUN completes. With MILL deleted the run stops at DRILL's
# equipment in the assignment screen; LATHE typed there, Restart Run and Close complete it.
# FILE SAVE... in ASCII holds what was typed, zor_batch --evaluate gives the same results, and
# QUIT ends with status 0.
set -u
source "$(dirname "$0")/lib.sh"
batch="$(dirname "$zor")/tests/zor_batch"

open_zor
new_model

# EDIT LABOR: ASSEMBLERS with 2 laborers
keys Right Down Down Enter
wait_for "No LABOR Defined in Model" || fail "no empty-list prompt for LABOR"
keys Enter
keys A S S E M B L E R S Tab Tab Enter
keys Escape
wait_for "LABOR GROUP LIST" || fail "no LABOR GROUP LIST"
keys Up Up Tab 2 Down Down Enter

# EDIT EQUIPMENT: MILL and LATHE
keys Down Enter
wait_for "No EQUIPMENT Defined in Model" || fail "no empty-list prompt for EQUIPMENT"
keys Enter
keys M I L L Tab Tab Enter
keys L A T H E Tab Tab Enter
keys Escape
wait_for "EQUIPMENT GROUP LIST" || fail "no EQUIPMENT GROUP LIST"
pane | grep -q "LATHE" || fail "LATHE was not added"
keys Down Enter

# EDIT PARTS: BRACKET with demand 1 and lot size 1
keys Down Enter
wait_for "No PART Defined in Model" || fail "no empty-list prompt for PART"
keys Enter
keys B R A C K E T Tab Tab Enter
keys Escape
wait_for "PART LIST" || fail "no PART LIST"
keys Up Up Tab 1 Tab 1 Down Down Enter

# EDIT OPERATIONS/ROUTINGS...: Choose Part, BRACKET
keys Down Enter
wait_for "Choose Part" || fail "no Choose Part"
keys Enter
wait_for "ROUTING STRUCTURE FOR PART BRACKET" || fail "BRACKET's routing screen did not open"
# DRILL typed into DOCK's TO creates the operation and its row; STOCK goes into that row's TO
keys Tab D R I L L Down S T O C K Tab
pane | grep -q "DRILL  *STOCK" || fail "DRILL's row does not lead to STOCK"
# <Operation Assignments>: DRILL on MILL with its four times; Close both screens
keys Down Down Right Right Enter
wait_for "OPERATION ASSIGNMENTS FOR PART BRACKET" || fail "no assignment screen"
keys Up Up Tab M I L L Tab Tab 0 . 5 Tab 0 . 0 5 Tab 0 . 2 Tab 0 . 0 2
keys Down Down Enter
keys Left Left Enter
wait_for "Choose Part" || fail "the routing Close did not return to Choose Part"
keys Escape
sleep 0.3

# RUN ZOR completes; then EDIT EQUIPMENT: MILL deleted, with the warning that DRILL uses it
keys Right
run_zor
keys Left
sleep 0.3
keys Up Up Enter
wait_for "EQUIPMENT GROUP LIST" || fail "no EQUIPMENT GROUP LIST"
keys Up Right Enter
sleep 0.3
keys M I L L Tab Enter
wait_for "WARNING: #(36)" || fail "no #(36) for MILL"
keys Right Enter
keys Escape
keys Left Down Enter
sleep 0.3
# RUN ZOR stops on DRILL's lost equipment
keys Right Enter
wait_for "ERROR: #(42)" || fail "no #(42) after MILL went"
keys Enter
wait_for "OPERATION ASSIGNMENTS FOR PART BRACKET" || fail "#(42) did not open the assignment screen"
keys L A T H E Down Enter
wait_for "ROUTING STRUCTURE FOR PART BRACKET" || fail "Restart Run did not return to the routing screen"
keys Left Left Enter
wait_for "ZOR EVALUATION IS COMPLETED" || fail "the restarted run did not complete"
keys Enter
sleep 0.3
# FILE SAVE... as ASCII, with results
keys Left Left
wait_for "EXIT TO DOS" || fail "no FILE pull-down"
keys Down Down Enter # SAVE...
save_ascii_model plant "with results"
saved="$models/plant.TXT"
grep -q '^"ASSEMBLERS *" *2 ' "$saved" || fail "ASSEMBLERS with 2 laborers is not saved"
grep -q '^"LATHE *" *1 ' "$saved" || fail "LATHE is not saved"
grep -q '^"MILL' "$saved" && fail "MILL is saved"
grep -q '^"BRACKET *" *1.0 *1.0 *-1.0 ' "$saved" || fail "BRACKET is not saved with 1 and 1"
grep -q '^"DRILL *""LATHE *" *100.0 *0.5 *0.05 *0.2 *0.02 ' "$saved" ||
    fail "DRILL is not saved on LATHE with its times"
grep -q '^"DOCK *""DRILL *" *100.0$' "$saved" || fail "no routing DOCK - DRILL"
grep -q '^"DRILL *""STOCK *" *100.0$' "$saved" || fail "no routing DRILL - STOCK"
[ "$(grep -av ZOR_VERSION "$saved" | grep -c '^"[A-Z]')" -eq 8 ] || fail "more or fewer records than typed"

# the same model evaluated headless gives the same results
[ -x "$batch" ] || fail "no zor_batch beside zor"
"$batch" --evaluate --content 33 "$saved" "$work/batch.TXT" 2>/dev/null ||
    fail "zor_batch could not evaluate the saved model"
diff -a <(sed -n '/^ LABOR/,$p' "$saved") <(sed -n '/^ LABOR/,$p' "$work/batch.TXT") ||
    fail "zor_batch gives other results"

keys Down Down Enter # QUIT
expect_quit
echo "PASS: routing screens"
exit 0
