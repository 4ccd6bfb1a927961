#!/usr/bin/env bash
# EDIT > TIME in an 80 x 25 terminal: 123456789 typed into the first ratio (eight characters)
# keeps its first eight digits in sight, and the field shows the value stored, 12345678, when it
# is left and when the dialog is opened again.
set -u
source "$(dirname "$0")/lib.sh"

mkdir "$work/run"

ratio_row() { pane | grep -- "XXXXXXs per YYYYYY"; }

start_zor 80 25 "$work/run"
wait_for "EXIT TO DOS" || fail "the menu bar did not open"
key_by_key Right Down Enter
wait_for "UTILIZATION %" || fail "no TIME dialog"
# from Close up to the limit, the second ratio and the first
key_by_key Up Up Up
type_text "123456789"
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "the typed digits scrolled: $(ratio_row)"
keys Enter
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "not the value left: $(ratio_row)"
# the second ratio, the limit, Cancel Edits; Close
key_by_key Down Down Left Enter
keys Enter
wait_for "UTILIZATION %" || fail "the TIME dialog did not open again"
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "not the value stored: $(ratio_row)"
keys Enter
quit_anywhere
echo "PASS: time numbers"
exit 0
