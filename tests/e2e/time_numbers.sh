#!/usr/bin/env bash
# EDIT > TIME in an 80 x 25 terminal: 123456789 typed into the first ratio (eight characters)
# keeps its first eight digits in sight, and the field shows the value stored, 12345678, when it
# is left and when the dialog is opened again.
set -u
source "$(dirname "$0")/lib.sh"

mkdir "$work/run"

keys() {
    for k in "$@"; do
        t send-keys -t e2e "$k"
        sleep 0.3
    done
}

ratio_row() { t capture-pane -t e2e -p | grep -- "XXXXXXs per YYYYYY"; }

start_zor 80 25 "$work/run"
wait_for "EXIT TO DOS" || fail "the menu bar did not open"
keys Right Down Enter
wait_for "UTILIZATION %" || fail "no TIME dialog"
# from Close up to the limit, the second ratio and the first
keys Up Up Up
t send-keys -t e2e -l "123456789"
sleep 0.3
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "the typed digits scrolled: $(ratio_row)"
keys Enter
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "not the value left: $(ratio_row)"
# the second ratio, the limit, Cancel Edits; Close
keys Down Down Left Enter
keys Enter
wait_for "UTILIZATION %" || fail "the TIME dialog did not open again"
ratio_row | grep -q "XXXXXXs per YYYYYY  *12345678 " || fail "not the value stored: $(ratio_row)"
keys Enter
keys M-f End Enter
if t capture-pane -t e2e -p | grep -q "Do You Want to Continue"; then
    keys Tab Enter
fi
expect_quit
echo "PASS: time numbers"
exit 0
