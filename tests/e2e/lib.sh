# shellcheck shell=bash
# Sourced by the end-to-end scripts (not a test of its own): zor, given as the script's first
# argument, runs in a shell in the session "e2e" of a private tmux server. After sourcing, $zor
# is the program, $work a fresh folder removed at exit, $models an empty folder in it for the
# models a session loads and saves, and t runs tmux on that server; without tmux the script
# ends as skipped. The helpers below are the steps the sessions share; each fails the script,
# saying what is missing, when zor does not answer as it should.
zor="$1"
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed"
    exit 77
fi

e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
models="$work/models"
mkdir "$models"
sock="zor-e2e-$$"
t() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
cleanup() {
    t kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
# no status line: the pane must have all its rows
echo "set -g status off" >"$work/tmux.conf"

# ---- the pane

# the pane's text
pane() { t capture-pane -t e2e -p; }

# the pane's rows with their attributes as tmux writes them
pane_attrs() { t capture-pane -t e2e -p -e; }

fail() {
    echo "FAIL: $1"
    echo "--- pane:"
    pane
    exit 1
}

# waits up to 30 seconds for the pane to show a text
wait_for() {
    for _ in $(seq 1 300); do
        pane | grep -q -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

# gone TEXT WHY: after 0.3 seconds more for zor to redraw, fails with WHY if the pane still
# shows TEXT
gone() {
    sleep 0.3
    pane | grep -q -- "$1" && fail "$2"
    return 0
}

# waits up to 30 seconds for a file to be written: there and not empty, and the WORKING notice
# of the save or print that writes it gone from the pane (the screen names the model first)
wait_for_file() {
    for _ in $(seq 1 300); do
        if [ -s "$1" ] && ! pane | grep -q "WORKING"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# the texts of the fields and buttons drawn in the selected attribute (white on red), one a
# line, trimmed: the one that has the cursor
selected() {
    pane_attrs | perl -ne '
        while (/\e\[41m(.*?)(?=\e\[(?:4[0-79]|0)?m|$)/g) {
            my $s = $1;
            $s =~ s/\e\[[0-9;]*m//g;
            $s =~ s/^\s+|\s+$//g;
            print "$s\n";
        }'
}

# ---- keys

# keys KEY...: the keys (tmux key names) at once, then 0.3 seconds for zor to take them
keys() {
    t send-keys -t e2e "$@"
    sleep 0.3
}

# key_by_key KEY...: each key on its own, 0.3 seconds after each (for an Alt key or Ctrl-C that
# must not run into the next key)
key_by_key() {
    local k
    for k in "$@"; do
        keys "$k"
    done
}

# type_text TEXT: TEXT typed as it stands, then 0.3 seconds
type_text() {
    t send-keys -t e2e -l "$1"
    sleep 0.3
}

# ---- zor's session and files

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
# it; the shell writes ZOR_EXIT=<status> to $work/status when zor ends. A session left from an
# earlier start is ended first, with its status.
start_zor() {
    local cols="$1" rows="$2" dir="${3:-}"
    shift 2
    [ $# -gt 0 ] && shift
    t kill-session -t e2e >/dev/null 2>&1
    rm -f "$work/status"
    local where=()
    [ -n "$dir" ] && where=(-c "$dir")
    t new-session -d -s e2e -x "$cols" -y "$rows" "${where[@]}" \
        "env -u TMUX $* TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
    t send-keys -t e2e "'$zor'; echo ZOR_EXIT=\$? >'$work/status'" Enter
}

# open_zor [ENV...]: zor in an 80 x 25 session started in $models, up to its menu bar with
# FILE pulled down on NEW
open_zor() {
    start_zor 80 25 "$models" "$@"
    wait_for "EXIT TO DOS" || fail "the menu bar did not open"
}

# golden_model GOLDEN NAME: the golden model file tests/golden/GOLDEN copied into $models as NAME
golden_model() {
    cp "$e2e_dir/../golden/$1" "$models/$2" || fail "no golden model $1"
}

# a copy of zor in a folder of its own, beside the shipped printer files print.pdb and
# print.ini; $zor is then that copy
zor_beside_printer_files() {
    mkdir "$work/bin"
    cp "$zor" "$work/bin/zor"
    cp "$e2e_dir/../../results/print/print.pdb" "$e2e_dir/../../results/print/print.ini" \
        "$work/bin/"
    zor="$work/bin/zor"
}

# shell_answers COMMAND TEXT WHY: once zor has ended, COMMAND typed to the shell must show
# TEXT (else fail WHY), and zor's screen must be gone
shell_answers() {
    t send-keys -t e2e "$1" Enter
    wait_for "$2" || fail "$3"
    pane | grep -q "Current Model:" && fail "zor's screen is still shown"
    return 0
}

# ---- FILE NEW, LOAD... and SAVE... in the ASCII layout

# FILE NEW from the FILE pull-down on NEW; Esc closes the note that asks for EDIT
new_model() {
    keys Enter
    wait_for "by selecting menu EDIT" || fail "no note after FILE NEW"
    keys Escape
}

# FILE LOAD... from the FILE pull-down on NEW, and "< Formats ... >" (three Tabs on from the
# name) of its dialog: the FORMAT dialog is open
load_formats() {
    keys Down Enter
    wait_for "Load Old Model" || fail "no load dialog"
    keys Tab Tab Tab Enter
    wait_for "FORMAT" || fail "no FORMAT dialog"
}

# choose_ascii [with results]: in the FORMAT dialog, ASCII (four rows below "< Accept >"), for a
# save with results also INPUT & OUTPUT (four rows further), then "< Accept >"; the file dialog
# notes the format
choose_ascii() {
    keys Down Down Down Down Enter
    if [ "${1:-}" = "with results" ]; then
        keys Down Down Down Down Enter
        keys Up Up Up Up Up Up Up Up Enter
    else
        keys Up Up Up Up Enter
    fi
    wait_for "Using ASCII Format." || fail "the format note does not say ASCII"
}

# ask_ascii_load NAME: FILE LOAD... (from the FILE pull-down on NEW) of NAME.TXT in the ASCII
# layout, the name typed without its extension, up to the Enter that starts the load
ask_ascii_load() {
    load_formats
    choose_ascii
    type_text "$1"
    keys Enter Enter
}

# load_ascii_model NAME: ask_ascii_load NAME, and the background line names the loaded model
load_ascii_model() {
    ask_ascii_load "$1"
    wait_for "Current Model:$1.TXT" || fail "the model $1.TXT was not loaded"
}

# save_ascii_model NAME [with results]: with SAVE... chosen in the FILE pull-down, the model
# saved in the ASCII layout as NAME.TXT in $models, inputs only or with the results; waits
# until the file is written
save_ascii_model() {
    wait_for "Save Model" || fail "no save dialog"
    keys Tab Tab Tab Enter
    wait_for "INPUT & OUTPUT" || fail "no save FORMAT dialog with its content rows"
    choose_ascii "${2:-}"
    type_text "$1"
    keys Enter Enter
    sleep 1
    wait_for_file "$models/$1.TXT" || fail "$1.TXT was not written"
}

# ---- RUN, WHAT-IF and QUIT

# start_run [WHERE]: with the RUN pull-down asked for, RUN ZOR; WHERE (as "in the case") goes
# into the failure text
start_run() {
    wait_for "RUN ZOR" || fail "no RUN pull-down${1:+ $1}"
    keys Enter
}

# run_zor [WHERE]: start_run, the completion notice and Enter on it
run_zor() {
    start_run "${1:-}"
    wait_for "ZOR EVALUATION IS COMPLETED" || fail "no completion notice${1:+ $1}"
    keys Enter
}

# new_case NAME: with the WHAT-IF pull-down asked for, NEW... (its first row) of a case NAME,
# which becomes current
new_case() {
    wait_for "SAVE AS NEW MODEL" || fail "no WHAT-IF pull-down"
    keys Enter
    wait_for "Create a New WHAT-IF Case" || fail "no case dialog"
    type_text "$1"
    keys Enter Enter
    wait_for "What-If:$1" || fail "the case $1 was not created"
}

# quit_losing_case: with the FILE pull-down asked for (it reopens on LOAD...), QUIT and Yes to
# losing the current case's changes; zor ends with 0
quit_losing_case() {
    wait_for "EXIT TO DOS" || fail "no FILE pull-down"
    keys Down Down Down Enter
    wait_for "Quitting ZOR will cause changes" || fail "no question about the case's changes"
    keys Right Enter
    expect_quit
}

# quit_anywhere: Alt-F pulls FILE down wherever the bar stands, End goes to its last row, QUIT;
# to the question on unsaved changes (it starts on No) Tab and Yes; zor ends with 0
quit_anywhere() {
    key_by_key M-f End Enter
    if pane | grep -q "Do You Want to Continue"; then
        key_by_key Tab Enter
    fi
    expect_quit
}
