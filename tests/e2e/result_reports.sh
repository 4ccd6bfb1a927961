#!/usr/bin/env bash
# The result windows in an 80 x 25 terminal: LOAD a model, RUN ZOR, REPORTS > part SUMMARY,
# scroll its body, Close; WHAT-IF NEW, a demand doubled in the PART LIST screen, RUN ZOR,
# REPORTS > equipment UTILIZATION, "<Compare(BC)>" with the case left of the half block and the
# base case right of it, "<What-If Report>" back to the table, Esc; QUIT.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

mkdir "$work/models"
cp "$here/../golden/eval_bom.TXT" "$work/models/bom.TXT"

keys() {
    t send-keys -t e2e "$@"
    sleep 0.3
}
pane() { t capture-pane -t e2e -p; }

start_zor 80 25 "$work/models"
wait_for "EXIT TO DOS" || fail "the menu bar did not open"

# FILE LOAD... of bom.TXT in ASCII
keys Down Enter
wait_for "Load Old Model" || fail "no load dialog"
keys Tab Tab Tab Enter
wait_for "FORMAT" || fail "no FORMAT dialog"
keys Down Down Down Down Enter
keys Up Up Up Up Enter
keys b o m
keys Enter Enter
wait_for "Current Model:bom.TXT" || fail "the model was not loaded"

# RUN ZOR
keys Right Right
wait_for "RUN ZOR" || fail "no RUN pull-down"
keys Enter
wait_for "ZOR EVALUATION IS COMPLETED" || fail "no completion notice"
keys Enter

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
sleep 0.3
pane | grep -q "PART SUMMARY REPORT" && fail "Esc did not close the table"

# WHAT-IF NEW... named CASE1
keys Right Right
wait_for "SAVE AS NEW MODEL" || fail "no WHAT-IF pull-down"
keys Enter
wait_for "Create a New WHAT-IF Case" || fail "no case dialog"
keys C A S E 1
keys Enter Enter
wait_for "What-If:CASE1" || fail "the case was not created"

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
sleep 0.3
pane | grep -q "PART LIST" && fail "Close did not close the PART LIST"
pane | grep -q "RECALC. NEEDED" || fail "the changed demand does not ask for a new run"

# RUN ZOR in the case (the EDIT pull-down is open again)
keys Right
wait_for "RUN ZOR" || fail "no RUN pull-down in the case"
keys Enter
wait_for "ZOR EVALUATION IS COMPLETED" || fail "no completion notice in the case"
keys Enter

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
sleep 0.3
pane | grep -q "EQUIPMENT UTILIZATION REPORT" && fail "Esc did not close the table"

# QUIT (the FILE pull-down reopens on LOAD...): Yes to losing the case's changes
keys Left Left Left
wait_for "EXIT TO DOS" || fail "no FILE pull-down"
keys Down Down Down Enter
wait_for "Quitting ZOR will cause changes" || fail "no question about the case's changes"
keys Right Enter
expect_quit
echo "PASS: result reports"
exit 0
