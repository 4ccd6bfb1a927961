#!/usr/bin/env bash
# SIGTERM and SIGHUP end zor with status 3 and hand the terminal back whole: the pane is out of
# the alternate screen, no mouse mode is left on, the cursor shows and the keypad is in its
# normal mode.
set -u
source "$(dirname "$0")/lib.sh"

mkdir "$work/run"

flag() { t display-message -p -t e2e "#{$1}"; }

zor_pid() {
    local shell_pid
    shell_pid="$(flag pane_pid)"
    pgrep -P "$shell_pid" | head -1
}

for signal in TERM HUP; do
    start_zor 80 25 "$work/run"
    wait_for "EXIT TO DOS" || fail "SIG$signal: the menu bar did not open"
    [ "$(flag alternate_on)" = 1 ] || fail "SIG$signal: zor does not use the alternate screen"
    [ "$(flag mouse_any_flag)" = 1 ] || fail "SIG$signal: zor does not report the mouse"
    pid="$(zor_pid)"
    [ -n "$pid" ] || fail "SIG$signal: no zor process"
    kill -"$signal" "$pid"
    wait_for_exit || fail "SIG$signal did not end zor"
    [ "$(cat "$work/status")" = "ZOR_EXIT=3" ] || fail "SIG$signal: zor ended with $(cat "$work/status")"
    sleep 0.3
    [ "$(flag alternate_on)" = 0 ] || fail "SIG$signal: the pane stayed in the alternate screen"
    for m in mouse_any_flag mouse_standard_flag mouse_button_flag mouse_all_flag mouse_sgr_flag \
        mouse_utf8_flag; do
        [ "$(flag $m)" = 0 ] || fail "SIG$signal: $m is still on"
    done
    [ "$(flag cursor_flag)" = 1 ] || fail "SIG$signal: the cursor is hidden"
    [ "$(flag keypad_cursor_flag)" = 0 ] || fail "SIG$signal: the cursor keys stay in application mode"
    [ "$(flag keypad_flag)" = 0 ] || fail "SIG$signal: the keypad stays in application mode"
    pane | grep -q "Aborting ZOR" || fail "SIG$signal: no abort text"
done

echo "PASS: fatal signals"
exit 0
