#!/usr/bin/env bash
# zor in an 80 x 25 terminal: the menu bar, the splash, the background line with the model name,
# the date and the clock; FILE QUIT ends the program with status 0 and gives the terminal back to
# the shell.
set -u
zor="$1"
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed"
    exit 77
fi

work="$(mktemp -d)"
sock="zor-e2e-$$"
t() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
cleanup() {
    t kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
# no status line: the pane must have all 25 rows
echo "set -g status off" >"$work/tmux.conf"

fail() {
    echo "FAIL: $1"
    echo "--- pane:"
    t capture-pane -t e2e -p
    exit 1
}

# waits up to 10 seconds for the pane to show a text
wait_for() {
    for _ in $(seq 1 100); do
        t capture-pane -t e2e -p | grep -q -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

t new-session -d -s e2e -x 80 -y 25 "env -u TMUX TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
t send-keys -t e2e "'$zor'; echo ZOR_EXIT=\$? >'$work/status'" Enter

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
for _ in $(seq 1 100); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
[ -s "$work/status" ] || fail "zor did not end on QUIT"
status="$(cat "$work/status")"
[ "$status" = "ZOR_EXIT=0" ] || fail "zor ended with $status"

t send-keys -t e2e "echo BACK_\$((40 + 2))" Enter
wait_for "BACK_42" || fail "the shell does not answer after zor ended"
t capture-pane -t e2e -p | grep -q "Current Model:" && fail "zor's screen is still shown"
echo "PASS: startup screen"
exit 0
