#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is a display that cannot be opened: zor says so and ends with 0.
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
echo "set -g status off" >"$work/tmux.conf"

t new-session -d -s e2e -x 70 -y 20 "env -u TMUX TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
t send-keys -t e2e "'$zor'; echo ZOR_EXIT=\$? >'$work/status'" Enter
for _ in $(seq 1 100); do
    [ -s "$work/status" ] && break
    sleep 0.1
done
pane="$(t capture-pane -t e2e -p)"
status="$(cat "$work/status" 2>/dev/null)"
if [ "$status" != "ZOR_EXIT=0" ]; then
    echo "FAIL: zor ended with '$status'"
    echo "$pane"
    exit 1
fi
if ! grep -q " ZOR cannot start graphics or text mode display\." <<<"$pane" ||
    ! grep -q " exitting ..." <<<"$pane"; then
    echo "FAIL: no display message"
    echo "$pane"
    exit 1
fi
echo "PASS: small terminal"
exit 0
