#!/usr/bin/env bash
# The detail choosers and views in an 80 x 25 terminal: LOAD and RUN a model; REPORTS >
# equipment DETAILS..., UTILIZATION/SET-UPS of DRILL, Go; a graph button and Close; the hot key
# "#" opens the set-ups graph and "< Table >" brings the table back; Close returns to the chooser;
# REPORTS > labor DETAILS... opens the LABOR DETAILS REPORT and comes back after it; GRAPH > part
# DETAILS..., Go; in a what-if case the equipment table's "<Compare(BC)>" opens the comparison
# chooser, whose third entry opens the set-ups comparison; both choosers come back after it; QUIT.
set -u
source "$(dirname "$0")/lib.sh"

golden_model eval_bom.TXT bom.TXT

# back_to CHOOSER WHAT: the chooser that shows CHOOSER comes back (after what it opened closed),
# and Esc closes it; WHAT names it in the failure texts
back_to() {
    wait_for "$1" || fail "the $2 did not come back"
    keys Escape
    gone "$1" "Esc did not close the $2"
}

open_zor
# FILE LOAD... of bom.TXT in ASCII, RUN ZOR
load_ascii_model bom
keys Right Right
run_zor

# REPORTS > equipment DETAILS...: the cursor starts on "< Go >"; back to the type list, pick
# UTILIZATION/SET-UPS (the cursor moves to the list), DRILL (the cursor moves to Go), Go
keys Right
wait_for "PRODUCTION SUMMARY" || fail "no REPORTS pull-down"
keys Down Down Down Down Down Down Down Down Down Enter
wait_for "Choose Report and Equipment Group, and Click < Go >" || fail "no equipment chooser"
pane | grep -q "UTILIZATION/SET-UPS" || fail "no report types"
pane | grep -q "EQUIPMENT LIST" || fail "no equipment list"
keys BTab BTab Enter
keys Down Enter
keys Enter
wait_for "EQUIPMENT DETAILS UTILIZATION/SETUPS REPORT" || fail "Go did not open the table"
pane | grep -q "EQUIPMENT GROUP: DRILL" || fail "the table is not DRILL's"
pane | grep -q "FRAME *DRILL" || fail "no FRAME line"
pane | grep -q "BOLT *TAP" || fail "no BOLT line"
pane | grep -q "TOTALS .*2 " || fail "no totals of two set-ups"
pane | grep -q "<Close>  <Graph:Equip U> <Graph:Labor U>  <Graph:# of SET-UPs>" ||
    fail "the table's buttons are not shown"

# <Close> <Graph:Equip U>: the equipment utilization graph; Close returns to the chooser
keys Right Enter
wait_for "EQUIPMENT DETAILS EQUIPMENT UTILIZATION GRAPH" || fail "no equipment utilization graph"
pane | grep -q "EQUIPMENT NAME  DRILL" || fail "the graph is not DRILL's"
pane | grep -q "FRAME.*DRILL.*│█" || fail "no bar for FRAME"
pane | grep -q "< Close >  < Table >" || fail "the graph's buttons are not shown"
pane | grep -q "<Edit Input Data>" && fail "a detail graph offers <Edit Input Data>"
keys Enter
wait_for "Choose Report and Equipment Group" || fail "Close did not return to the chooser"

# Go again (the highlights stayed): the hot key "#" of the table opens the set-ups graph, whose
# "< Table >" brings the table back; Close returns to the chooser, Esc leaves it
keys Enter
wait_for "EQUIPMENT DETAILS UTILIZATION/SETUPS REPORT" || fail "Go did not open the table again"
pane | grep -q "EQUIPMENT GROUP: DRILL" || fail "the chooser forgot DRILL"
keys '#'
wait_for "EQUIPMENT DETAILS # of SETUPS DONE GRAPH" || fail "# did not open the set-ups graph"
pane | grep -q "BOLT.*TAP.*│█" || fail "no bar for BOLT"
keys Tab Enter
wait_for "EQUIPMENT DETAILS UTILIZATION/SETUPS REPORT" || fail "< Table > did not bring the table"
gone "SETUPS DONE GRAPH" "the set-ups graph stayed"
keys Enter
back_to "Choose Report and Equipment Group" "equipment chooser"

# REPORTS > labor DETAILS... (the pull-down stays on equipment DETAILS...): no Go; the pick
# opens the report, and after it the chooser comes back
keys Down Down Down Down Enter
wait_for "Choose Labor Group" || fail "no labor chooser"
pane | grep -q "< Go >" && fail "the labor chooser has a Go"
pane | grep -q "FITTERS" || fail "no FITTERS in the labor list"
keys Enter
wait_for "LABOR DETAILS REPORT" || fail "the pick did not open the LABOR DETAILS REPORT"
pane | grep -q "LABOR GROUP: FITTERS" || fail "the report is not FITTERS'"
pane | grep -q "ASSY *│PUMP *BUILD" || fail "no ASSY line"
keys Enter
back_to "Choose Labor Group" "labor chooser"

# GRAPH > part DETAILS...: Go at once shows the first graph type for the first part
keys Right
wait_for "----- LABOR ---------" || fail "no GRAPH pull-down"
keys Down Down Down Enter
wait_for "Choose Graph and Part, and Click < Go >" || fail "no part graph chooser"
keys Enter
wait_for "PART DETAILS EQUIPMENT UTILIZATION GRAPH" || fail "Go did not open the first type"
pane | grep -q "PART NAME  PUMP" || fail "the graph is not of the first part"
pane | grep -q "BUILD *│ASSY *FITTERS *│[▒█]" || fail "no bar for BUILD"
keys Enter
back_to "Choose Graph and Part" "part chooser"

# WHAT-IF NEW... named CASE1, RUN ZOR in the case (the bar reopens on GRAPH part DETAILS...)
keys Right
new_case CASE1
keys Left Left Left
run_zor "in the case"

# REPORTS > equipment DETAILS..., Go at once: ASSY's table with "<Compare(BC)>"; it opens the
# comparison chooser, whose third entry opens the set-ups comparison
keys Right
wait_for "PRODUCTION SUMMARY" || fail "no REPORTS pull-down in the case"
# (the pull-down reopens on labor DETAILS...)
keys Up Up Up Up Enter
wait_for "Choose Report and Equipment Group" || fail "no equipment chooser in the case"
keys Enter
wait_for "EQUIPMENT DETAILS UTILIZATION/SETUPS REPORT" || fail "Go did not open ASSY's table"
pane | grep -q "EQUIPMENT GROUP: ASSY    LABOR GROUP: FITTERS" || fail "the table is not ASSY's"
pane | grep -q "<Graph:# of SET-UPs> <Compare(BC)>" || fail "no <Compare(BC)> in the case"
# <Close> <Graph:Equip U> <Graph:Labor U> <Graph:# of SET-UPs> <Compare(BC)>
keys Right Right Right Right Enter
wait_for "Choose Comparison Report" || fail "<Compare(BC)> did not open the comparison chooser"
pane | grep -q "EQUIPMENT UTILIZATION│" || fail "no first comparison entry"
pane | grep -q "LABOR UTILIZATION    │" || fail "no second comparison entry"
pane | grep -q "# OF SETUPS DONE     │" || fail "no set-ups entry"
keys Down Down Enter
wait_for "EQUIPMENT DETAILS # OF SETUPS COMPARISON REPORT" || fail "no set-ups comparison"
pane | grep -q "WHAT-IF CASE *▐ *BASE   CASE" || fail "the halves are not marked"
pane | grep -q "PUMP *BUILD *│ *4 *▐ *4 " || fail "no set-ups on both sides"
pane | grep -q "<Close> <Graph> <What-If Report>" || fail "the comparison's buttons are not shown"
keys Enter
gone "# OF SETUPS COMPARISON REPORT" "Close did not close the comparison"
back_to "Choose Comparison Report" "comparison chooser"
back_to "Choose Report and Equipment Group" "equipment chooser"

# QUIT (the REPORTS pull-down is open): Yes to losing the case's changes
keys Left Left Left
quit_losing_case

echo "PASS: detail views"
exit 0
