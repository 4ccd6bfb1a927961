# shellcheck shell=bash
# Sourced by the end-to-end scripts (not a test of its own): zor, given as the script's first
# argument, runs in a shell in the session "e2e" of a private tmux server. After sourcing, $zor
# is the program, $work a fresh folder removed at exit, and t runs tmux on that server; without
# tmux the script ends as skipped.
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
# no status line: the pane must have all its rows
echo "set -g status off" >"$work/tmux.conf"

fail() {
    echo "FAIL: $1"
    echo "--- pane:"
    t capture-pane -t e2e -p
    exit 1
}

# waits up to 30 seconds for the pane to show a text
wait_for() {
    for _ in $(seq 1 300); do
        t capture-pane -t e2e -p | grep -q -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

# waits up to 30 seconds for a file to be written: there and not empty, and the WORKING notice
# of the save or print that writes it gone from the pane (the screen names the model first)
wait_for_file() {
    for _ in $(seq 1 300); do
        if [ -s "$1" ] && ! t capture-pane -t e2e -p | grep -q "WORKING"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# the texts of the fields and buttons drawn in the selected attribute (white on red), one a
# line, trimmed: the one that has the cursor
selected() {
    t capture-pane -t e2e -p -e | perl -ne '
        while (/\e\[41m(.*?)(?=\e\[(?:4[0-79]|0)?m|$)/g) {
            my $s = $1;
            $s =~ s/\e\[[0-9;]*m//g;
            $s =~ s/^\s+|\s+$//g;
            print "$s\n";
        }'
}

# waits up to 30 seconds for zor to end; its exit status is then in $work/status
wait_for_exit() {
    for _ in $(seq 1 300); do
        [ -s "$work/status" ] && return 0
        sleep 0.1
    done
    return 1
}

# fails unless zor ends on QUIT with status 0
expect_quit() {
    wait_for_exit || fail "zor did not end on QUIT"
    local status
    status="$(cat "$work/status")"
    [ "$status" = "ZOR_EXIT=0" ] || fail "zor ended with $status"
}

# start_zor COLS ROWS [DIR [ENV...]]: a session of COLS x ROWS whose shell starts in DIR (or
# here) with the environment changed by ENV (env's options, then settings), and zor started in
# it; the shell writes ZOR_EXIT=<status> to $work/status when zor ends.
start_zor() {
    local cols="$1" rows="$2" dir="${3:-}"
    shift 2
    [ $# -gt 0 ] && shift
    local where=()
    [ -n "$dir" ] && where=(-c "$dir")
    t new-session -d -s e2e -x "$cols" -y "$rows" "${where[@]}" \
        "env -u TMUX $* TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
    t send-keys -t e2e "'$zor'; echo ZOR_EXIT=\$? >'$work/status'" Enter
}
