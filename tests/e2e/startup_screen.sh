#!/usr/bin/env bash
# zor in an 80 x 25 terminal: the menu bar, the splash, the background line with the model name,
# the date and the clock; FILE QUIT ends the program with status 0 and gives the terminal back to
# the shell.
set -u
source "$(dirname "$0")/lib.sh"

start_zor 80 25

wait_for "Current Model:" || fail "no background line"
line="$(t capture-pane -t e2e -p | grep -- "Current Model:")"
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
screen="$(t capture-pane -t e2e -p)"
echo "$screen" | head -1 | grep -q "^ FILE  EDIT  RUN  REPORTS  GRAPH  WHAT-IF  PRINT" ||
    fail "no menu bar on the top line"
echo "$screen" | grep -q "═══.*▄▄▄" || fail "no splash"
echo "$line" | grep -Eq "[0-9]{2}:[0-9]{2}:[0-9]{2} *$" || fail "no clock: $line"

# Esc closes the pull-down and leaves the program running
t send-keys -t e2e Escape
sleep 0.5
[ -s "$work/status" ] && fail "zor ended on Esc"
t capture-pane -t e2e -p | grep -q "EXIT TO DOS" && fail "Esc did not close the pull-down"

# Enter opens FILE again; Up wraps round to QUIT
t send-keys -t e2e Enter
wait_for "EXIT TO DOS" || fail "Enter did not open the FILE pull-down"
t send-keys -t e2e Up Enter
expect_quit

t send-keys -t e2e "echo BACK_\$((40 + 2))" Enter
wait_for "BACK_42" || fail "the shell does not answer after zor ended"
t capture-pane -t e2e -p | grep -q "Current Model:" && fail "zor's screen is still shown"
echo "PASS: startup screen"
exit 0
