#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is a display that cannot be opened: zor says so, with the size
# needed and the size found, and ends with 0.
set -u
source "$(dirname "$0")/lib.sh"

start_zor 70 20
wait_for_exit
pane="$(t capture-pane -t e2e -p)"
status="$(cat "$work/status" 2>/dev/null)"
if [ "$status" != "ZOR_EXIT=0" ]; then
    echo "FAIL: zor ended with '$status'"
    echo "$pane"
    exit 1
fi
if ! grep -q " ZOR cannot start graphics or text mode display\." <<<"$pane" ||
    ! grep -q " exitting ..." <<<"$pane" ||
    ! grep -q "needs at least 80 x 25, this terminal is 70 x 20" <<<"$pane"; then
    echo "FAIL: no display message"
    echo "$pane"
    exit 1
fi
echo "PASS: small terminal"
exit 0
