#!/usr/bin/env bash
# zor in an 80 x 25 terminal: the menu bar, the splash, the background line with the model name,
# the date and the clock; FILE QUIT ends the program with status 0 and gives the terminal back to
# the shell.
set -u
source "$(dirname "$0")/lib.sh"

start_zor 80 25

wait_for "Current Model:" || fail "no background line"
line="$(pane | grep -- "Current Model:")"
case "$line" in
*"Current Model:untitled"*) ;;
*) fail "the background line does not name the untitled model: $line" ;;
esac
today="$(date +%-m/%-d/%Y)"
case "$line" in
*" Date:$today"*) ;;
*) fail "the background line does not show today's date $today: $line" ;;
esac

# the bar opens after the start-up pause, with FILE pulled down
wait_for "EXIT TO DOS" || fail "the FILE pull-down is not open"
screen="$(pane)"
echo "$screen" | head -1 | grep -q "^ FILE  EDIT  RUN  REPORTS  GRAPH  WHAT-IF  PRINT" ||
    fail "no menu bar on the top line"
echo "$screen" | grep -q "═══.*▄▄▄" || fail "no splash"
echo "$line" | grep -Eq "[0-9]{2}:[0-9]{2}:[0-9]{2} *$" || fail "no clock: $line"

# Esc closes the pull-down and leaves the program running
keys Escape
gone "EXIT TO DOS" "Esc did not close the pull-down"
[ -s "$work/status" ] && fail "zor ended on Esc"

# Enter opens FILE again; Up wraps round to QUIT
keys Enter
wait_for "EXIT TO DOS" || fail "Enter did not open the FILE pull-down"
keys Up Enter
expect_quit

shell_answers "echo BACK_\$((40 + 2))" "BACK_42" "the shell does not answer after zor ended"
echo "PASS: startup screen"
exit 0
