#!/usr/bin/env bash
# RUN of a model whose equipment is over its utilization limit ends in the EQUIPMENT
# UTILIZATION GRAPH with its limit line; "< Table >" opens the EQUIPMENT UTILIZATION REPORT,
# Close returns to the menu bar; GRAPH > equipment UTILIZATION opens the graph again; GRAPH > part
# DETAILS... opens its chooser.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

mkdir "$work/models"
cp "$here/../golden/eval_overutilized.TXT" "$work/models/over.TXT"

keys() {
    t send-keys -t e2e "$@"
    sleep 0.3
}

start_zor 80 25 "$work/models"
wait_for "EXIT TO DOS" || fail "the menu bar did not open"

# FILE LOAD... in ASCII
keys Down Enter
wait_for "Load Old Model" || fail "no load dialog"
keys Tab Tab Tab Enter
wait_for "FORMAT" || fail "no FORMAT dialog"
keys Down Down Down Down Enter
keys Up Up Up Up Enter
wait_for "Using ASCII Format." || fail "the format note does not say ASCII"
keys o v e r
keys Enter Enter
wait_for "Current Model:over.TXT" || fail "the model was not loaded"

# RUN ZOR: the over-utilization warning, then the graph
keys Right Right
wait_for "RUN ZOR" || fail "no RUN pull-down"
keys Enter
wait_for "Production cannot be achieved" || fail "no over-utilization warning"
keys Enter
wait_for "EQUIPMENT UTILIZATION GRAPH" || fail "the run did not end in the utilization graph"
pane="$(t capture-pane -t e2e -p)"
grep -q "Util │ Limit" <<<"$pane" || fail "no limit mark in the header"
grep -q "OVEN     │.*│" <<<"$pane" || fail "no limit line on the bar rows"
grep -q "< Close >  < Table >  <Edit Input Data>" <<<"$pane" || fail "the buttons are not shown"

# "< Table >": the table of the graph; Close ends both
keys Tab Enter
wait_for "EQUIPMENT UTILIZATION REPORT" || fail "< Table > did not open the report"
keys Enter
sleep 0.3
t capture-pane -t e2e -p | grep -q "EQUIPMENT UTILIZATION" && fail "the report did not close"

# GRAPH > equipment UTILIZATION: the graph again; Esc leaves it
# (the bar reopens on RUN; over the limit the GRAPH pull-down starts on part PRODUCTION)
keys Right Right
wait_for "----- LABOR ---------" || fail "no GRAPH pull-down"
keys Down Down Enter
wait_for "EQUIPMENT UTILIZATION GRAPH" || fail "GRAPH UTILIZATION did not open the graph"
keys Escape
sleep 0.3
t capture-pane -t e2e -p | grep -q "UTILIZATION GRAPH" && fail "Esc did not close the graph"

# GRAPH > part DETAILS... (the bar reopens on GRAPH UTILIZATION; part DETAILS... is the row
# above it): the chooser; Esc leaves it
wait_for "----- LABOR ---------" || fail "the GRAPH pull-down did not reopen"
keys Up Enter
wait_for "Choose Graph and Part, and Click < Go >" || fail "part DETAILS... did not open the chooser"
pane="$(t capture-pane -t e2e -p)"
grep -q "Graph Type" <<<"$pane" || fail "no type list"
grep -q "PART LIST" <<<"$pane" || fail "no part list"
keys Escape
sleep 0.3
t capture-pane -t e2e -p | grep -q "Choose Graph and Part" && fail "Esc did not close the chooser"

echo "PASS: utilization graph"
exit 0
