#!/usr/bin/env bash
# RUN of a model whose equipment is over its utilization limit ends in the EQUIPMENT
# UTILIZATION GRAPH with its limit line; "< Table >" opens the EQUIPMENT UTILIZATION REPORT,
# Close returns to the menu bar; GRAPH > equipment UTILIZATION opens the graph again; GRAPH > part
# DETAILS... opens its chooser.
set -u
source "$(dirname "$0")/lib.sh"

golden_model eval_overutilized.TXT over.TXT

open_zor
# FILE LOAD... in ASCII
load_ascii_model over

# RUN ZOR: the over-utilization warning, then the graph
keys Right Right
start_run
wait_for "Production cannot be achieved" || fail "no over-utilization warning"
keys Enter
wait_for "EQUIPMENT UTILIZATION GRAPH" || fail "the run did not end in the utilization graph"
pane | grep -q "Util │ Limit" || fail "no limit mark in the header"
pane | grep -q "OVEN     │.*│" || fail "no limit line on the bar rows"
pane | grep -q "< Close >  < Table >  <Edit Input Data>" || fail "the buttons are not shown"

# "< Table >": the table of the graph; Close ends both
keys Tab Enter
wait_for "EQUIPMENT UTILIZATION REPORT" || fail "< Table > did not open the report"
keys Enter
gone "EQUIPMENT UTILIZATION" "the report did not close"

# GRAPH > equipment UTILIZATION: the graph again; Esc leaves it
# (the bar reopens on RUN; over the limit the GRAPH pull-down starts on part PRODUCTION)
keys Right Right
wait_for "----- LABOR ---------" || fail "no GRAPH pull-down"
keys Down Down Enter
wait_for "EQUIPMENT UTILIZATION GRAPH" || fail "GRAPH UTILIZATION did not open the graph"
keys Escape
gone "UTILIZATION GRAPH" "Esc did not close the graph"

# GRAPH > part DETAILS... (the bar reopens on GRAPH UTILIZATION; part DETAILS... is the row
# above it): the chooser; Esc leaves it
wait_for "----- LABOR ---------" || fail "the GRAPH pull-down did not reopen"
keys Up Enter
wait_for "Choose Graph and Part, and Click < Go >" || fail "part DETAILS... did not open the chooser"
pane | grep -q "Graph Type" || fail "no type list"
pane | grep -q "PART LIST" || fail "no part list"
keys Escape
gone "Choose Graph and Part" "Esc did not close the chooser"

echo "PASS: utilization graph"
exit 0
