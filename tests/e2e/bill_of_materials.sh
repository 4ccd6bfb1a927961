#!/usr/bin/env bash
# The bill-of-materials tree in an 80 x 25 terminal: EDIT > INDENTED BILL OF MATLS... shows it;
# a component picked there closes a cycle and the tree comes back blinking with #(57); RUN stops
# on #(51) and opens the tree with Restart Run and Cancel Run; the cycle mended, the run
# completes; REPORTS > ASSEMBLY LEAD TIME with its time line; PRINT > ASSEMBLY TIMES... to the
# printer file of a copy of zor that has the printer files beside it.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

zor_beside_printer_files
# PUMP - FRAME - BOLT: BOLT may then take PUMP (no direct parent of it) as a component
sed '/"BOLT  *"      4.0/d' "$here/../golden/eval_bom.TXT" >"$models/bom.TXT"

# Enter on a message box, once it shows the text
dismiss() {
    wait_for "$1" || fail "no message $1"
    keys Enter
}
open_tree() {
    keys Down Down Down Down Down Down Enter
    wait_for "INDENTED BILL OF MATERIALS TREE" || fail "no tree"
}

open_zor
load_ascii_model bom

# EDIT > INDENTED BILL OF MATLS...
keys Right
open_tree
pane | grep -q "│PUMP    ────FRAME   ────BOLT  " || fail "the tree does not show PUMP's chain"
pane | grep -q "│FRAME   ────BOLT  " || fail "the tree does not show FRAME"
pane | grep -q "<     Close    >" || fail "no Close button"

# BOLT (level 3 of PUMP's line) takes PUMP as a component: Close brings the tree back blinking
keys Up Right Right Enter
wait_for "No Components for this Part" || fail "no empty-list prompt for BOLT"
keys Enter
wait_for "Add Component" || fail "no Add Component dialog"
keys P U M P Tab Tab Enter
wait_for "PARENT PART: BOLT" || fail "no component screen of BOLT"
pane | grep -q "│ PUMP  " || fail "PUMP is not a component row"
# <Add Components> -> <Close>
keys Down Enter
wait_for "ERROR: #(57)" || fail "no #(57) after Close"
pane | grep -q "These names are flashing." || fail "#(57) text"
keys Enter
pane | grep -q "│PUMP    ────FRAME   ────BOLT    ────PUMP" || fail "the tree was not redrawn"
pane_attrs | grep -q $'\e\\[5m[^ ]*PUMP' || fail "PUMP does not blink"
keys Enter # Close

# RUN ZOR: #(51), then the tree with the run's buttons
keys Right
start_run
dismiss "ERROR: #(51)"
wait_for "ERROR: #(57)" || fail "the run did not open the tree"
pane | grep -q "< Restart Run >  < Cancel Run >" || fail "no run buttons"
pane | grep -q "<     Close    >" && fail "a Close button during the run"
keys Enter # #(57)
# Restart Run with the cycle still there: the check stops the run again
keys Enter
dismiss "ERROR: #(51)"
dismiss "ERROR: #(57)"
pane | grep -q "< Restart Run >  < Cancel Run >" || fail "no run buttons after Restart Run"

# Cancel Run, then mend the cycle from EDIT: BOLT's PUMP row deleted, the list left empty
keys Right Enter
wait_for "RUN ZOR" || fail "Cancel Run did not go back to the RUN pull-down"
keys Left Enter
dismiss "ERROR: #(57)"
keys Up Right Right Enter
wait_for "PARENT PART: BOLT" || fail "no component screen of BOLT"
# <Close> -> <Add Components> -> <Delete Components>; Tab to < Delete >
keys Up Right Enter
wait_for "Delete Component" || fail "no Delete Component dialog"
keys Tab Enter
keys Escape
wait_for "No Components are defined" || fail "no question on the empty list"
keys Right Enter
wait_for "│PUMP    ────FRAME   ────BOLT    *│" || fail "the tree was not redrawn without the cycle"
pane | grep -q "ERROR: #(57)" && fail "#(57) without a cycle"
pane_attrs | grep -q $'\e\\[5m' && fail "a name blinks without a cycle"
keys Enter # Close

# RUN ZOR completes
keys Right
run_zor

# REPORTS > ASSEMBLY LEAD TIME: PUMP's table, then "<Graph>" opens its time line
keys Right
wait_for "ASSEMBLY LEAD TIME" || fail "no REPORTS pull-down"
keys Up Up Enter
wait_for "Choose Assembly" || fail "no Choose Assembly chooser"
keys Enter
wait_for "ASSEMBLY TIME FOR PART PUMP" || fail "no assembly table for PUMP"
pane | grep -q "│ BOLT     │     3   │" || fail "BOLT is not on level 3"
keys Right Enter
wait_for "ASSEMBLY TIME LINE FOR PART PUMP" || fail "<Graph> did not open the time line"
pane | grep -q "PART ON CRITICAL PATH" || fail "the time line has no legend"
keys Escape
wait_for "Choose Assembly" || fail "the time line did not go back to the chooser"
keys Escape
sleep 0.3

# PRINT > ASSEMBLY TIMES...: Both, Go writes every assembly's table and time line to file.prt
keys Right Right Right
wait_for "ASSEMBLY TIMES" || fail "no PRINT pull-down"
keys Up Enter
wait_for "Choose One Item for PRINT" || fail "no print chooser"
# < Go > -> Table -> its mark -> Graph -> its mark -> Both
keys Up Right Right Right Right Enter
pane | grep -q "Table \[√\]   Graph \[√\]  Both" || fail "Both was not chosen"
# < Close > under Both -> <Print Options> -> < Go >
keys Down Left Left Enter
out="$models/file.prt"
for _ in $(seq 1 100); do
    # a table and a time line for each of the two assemblies, each with its footer
    [ "$(grep -c "FILE NAME: bom.TXT" "$out" 2>/dev/null)" -ge 4 ] && break
    sleep 0.1
done
[ "$(grep -c "ASSEMBLY TIME REPORT FOR PUMP" "$out")" -eq 2 ] || fail "not both reports for PUMP"
[ "$(grep -c "ASSEMBLY TIME REPORT FOR FRAME" "$out")" -eq 2 ] || fail "not both reports for FRAME"
grep -q "│BOLT      │\*\*\*     3 │" "$out" || fail "BOLT is not on PUMP's critical path"
[ "$(grep -c "█ - PRODUCTION FLOW TIME" "$out")" -eq 2 ] || fail "no time lines in the file"
grep -q "BOLT     \\*\\*\\* *$" "$out" || fail "BOLT is not marked on PUMP's time line"
echo "PASS: bill of materials"
exit 0
