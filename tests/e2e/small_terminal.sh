#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is a display that cannot be opened: zor says so, with the size
# needed and the size found, and ends with 0.
set -u
source "$(dirname "$0")/lib.sh"

start_zor 70 20
wait_for_exit
screen="$(pane)"
status="$(cat "$work/status" 2>/dev/null)"
[ "$status" = "ZOR_EXIT=0" ] || fail "zor ended with '$status'"
if ! grep -q " ZOR cannot start graphics or text mode display\." <<<"$screen" ||
    ! grep -q " exitting ..." <<<"$screen" ||
    ! grep -q "needs at least 80 x 25, this terminal is 70 x 20" <<<"$screen"; then
    fail "no display message"
fi
echo "PASS: small terminal"
exit 0
