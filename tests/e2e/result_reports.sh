#!/usr/bin/env bash
# The result windows in an 80 x 25 terminal: LOAD a model, RUN ZOR, REPORTS > part SUMMARY,
# scroll its body, Close; WHAT-IF NEW, a demand doubled in the PART LIST screen, RUN ZOR,
# REPORTS > equipment UTILIZATION, "<Compare(BC)>" with the case left of the half block and the
# base case right of it, "<What-If Report>" back to the table, Esc; QUIT.
set -u
source "$(dirname "$0")/lib.sh"

golden_model eval_bom.TXT bom.TXT

open_zor
# FILE LOAD... of bom.TXT in ASCII
load_ascii_model bom

# RUN ZOR
keys Right Right
run_zor

# REPORTS > part SUMMARY: the table, the cursor into its body, a page down, Close
keys Right
wait_for "PRODUCTION SUMMARY" || fail "no REPORTS pull-down"
keys Down Enter
wait_for "PART SUMMARY REPORT" || fail "no PART SUMMARY REPORT"
pane | grep -q "PUMP" || fail "the table does not show PUMP"
pane | grep -q "TOTALS" || fail "the table has no TOTALS row"
pane | grep -q "<Compare(BC)>" && fail "a what-if button outside a what-if case"
keys Up PPage NPage
pane | grep -q "<Graph:Prod>" || fail "the buttons did not stay"
keys Up Up Up Up
keys Escape
gone "PART SUMMARY REPORT" "Esc did not close the table"

# WHAT-IF NEW... named CASE1
keys Right Right
new_case CASE1

# EDIT > PARTS in the case: PUMP's demand from 20 to 40 in the PART LIST screen, Close
keys Left Left Left Left
wait_for "ADVANCED FEATURES FLAG" || fail "no EDIT pull-down in the case"
keys Down Down Down Down Enter
wait_for "PART LIST" || fail "no PART LIST"
[ "$(selected)" = "<     Close    >" ] || fail "Close does not have the cursor: '$(selected)'"
# from Close up to PUMP, over to its demand
keys Up Tab
[ "$(selected)" = "20" ] || fail "PUMP's demand does not have the cursor: '$(selected)'"
keys 4 0
keys Down Down Down
[ "$(selected)" = "<     Close    >" ] || fail "Close does not have the cursor: '$(selected)'"
pane | grep -q "│ PUMP     │ *40 *5 " || fail "PUMP's demand is not 40"
keys Enter
gone "PART LIST" "Close did not close the PART LIST"
pane | grep -q "RECALC. NEEDED" || fail "the changed demand does not ask for a new run"

# RUN ZOR in the case (the EDIT pull-down is open again)
keys Right
run_zor "in the case"

# REPORTS > equipment UTILIZATION (the pull-down reopens on part SUMMARY)
keys Right
keys Down Down Down Down Down Down Enter
wait_for "EQUIPMENT UTILIZATION REPORT" || fail "no EQUIPMENT UTILIZATION REPORT"
pane | grep -q "<Compare(BC)>" || fail "no <Compare(BC)> in the case"
# <Close> <Graph> <Compare(BC)>
keys Right Right Enter
wait_for "EQUIPMENT UTILIZATION COMPARISON REPORT" || fail "no comparison"
pane | grep -q "WHAT-IF CASE.*▐.*BASE   CASE" || fail "the halves are not marked"
row="$(pane | grep "│ ASSY")"
left="${row%%▐*}"
right="${row#*▐}"
[ -n "$left" ] && [ -n "$right" ] && [ "$left" != "$row" ] || fail "ASSY has no two halves"
echo "$left" | grep -q "[0-9]" || fail "no case values left of the half block"
echo "$right" | grep -q "[0-9]" || fail "no base values right of the half block"
# twice PUMP's demand: twice ASSY's run capacity in the case, left of the half block
case_run="$(echo "${left#*│ ASSY}" | awk -F'[│ ]+' '{print $3}')"
base_run="$(echo "$right" | awk '{print $2}')"
awk -v c="$case_run" -v b="$base_run" 'BEGIN { exit !(b > 0 && c == 2 * b) }' ||
    fail "ASSY's run share is not twice the base case's: $row"
pane | grep -q "<What-If Report>" || fail "no <What-If Report> in the comparison"
# <Close> <Graph> <What-If Report>
keys Right Right Enter
wait_for "EQUIPMENT UTILIZATION REPORT" || fail "<What-If Report> did not bring the table back"
pane | grep -q "COMPARISON REPORT" && fail "the comparison stayed"
keys Escape
gone "EQUIPMENT UTILIZATION REPORT" "Esc did not close the table"

# QUIT (the FILE pull-down reopens on LOAD...): Yes to losing the case's changes
keys Left Left Left
quit_losing_case
echo "PASS: result reports"
exit 0
