#!/usr/bin/env bash
# Printing in an 80 x 25 terminal, with a copy of zor beside its own print.pdb and print.ini (Save
# Settings writes print.ini beside the program): PRINT > INPUT DATA..., TIME, Go appends the page
# to file.prt in UTF-8; Print Options, Network Printer, queue "office", Save Settings, Close; Go
# hands the page to a fake lp first on PATH with "-d office"; a slow fake lp and Ctrl-C give the
# abort message, the spooler is stopped and zor goes on; after a restart Print Options shows the
# queue.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

mkdir "$work/bin" "$work/fake"
cp "$zor" "$(dirname "$zor")/print.pdb" "$work/bin/" || fail "no print.pdb beside zor"
cp "$here/../../results/print/print.ini" "$work/bin/print.ini" || fail "no shipped print.ini"
zor="$work/bin/zor"
golden_model eval_bom.TXT bom.TXT
# the page must come after what file.prt already holds
printf 'EARLIER JOB\n' >"$models/file.prt"

# lp records its arguments, its process id and its standard input
fake_lp() {
    cat >"$work/fake/lp" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >'$work/lp.args'
echo \$\$ >'$work/lp.pid'
$1
EOF
    chmod +x "$work/fake/lp"
}
fake_lp "cat >'$work/lp.input'"

# waits up to 5 seconds for a file to hold a text
wait_for_text() {
    for _ in $(seq 1 50); do
        grep -q -- "$1" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
open_zor "PATH=$work/fake:$PATH"

# FILE LOAD... of bom.TXT in ASCII (INPUT DATA refuses without a model), then PRINT > INPUT DATA...
load_and_print_input_data() {
    load_ascii_model bom
    keys Left
    wait_for "INPUT DATA\.\.\." || fail "no PRINT pull-down"
    keys Enter
    wait_for "Choose One Item for PRINT" || fail "no print chooser"
}
load_and_print_input_data

# the cursor from Go up into the list, TIME, Go
keys Up Down
[ "$(selected)" = "TIME" ] || fail "TIME does not have the cursor: '$(selected)'"
keys Enter
[ "$(selected)" = "< Go >" ] || fail "choosing TIME did not move the cursor to Go"
keys Enter
prt="$models/file.prt"
wait_for_text "VORTANEX SYSTEMS INC." "$prt" || fail "the TIME DATA page was not appended to file.prt"
pane | grep -q "PRINT ERROR\|Aborting Print" && fail "the job to file.prt failed"
[ "$(head -n 1 "$prt")" = "EARLIER JOB" ] || fail "file.prt lost what it held"
grep -q "TIME  DATA" "$prt" || fail "no TIME DATA heading in file.prt"
grep -q "MODEL TITLE:  THREE LEVEL ASSEMBLY WITH TRANSFER BATCHES" "$prt" || fail "no model title"
grep -q "OPERATION TIME UNIT  *HOURS" "$prt" || fail "no time units on the page"
grep -q "┌──*┐" "$prt" || fail "the page's frame is not in UTF-8"
iconv -f UTF-8 -t UTF-8 "$prt" >/dev/null || fail "file.prt is not UTF-8"
pane | grep -q "Choose One Item for PRINT" || fail "the chooser did not stay after Go"

# Print Options: Network Printer, queue "office", Save Settings, Close
keys Right Enter
wait_for "Printer Name" || fail "no Print Options dialog"
pane | grep -q "file\.prt" || fail "the dialog does not show file.prt"
# Close, back to Save Settings and into the connections, which open on Disk File
keys BTab BTab
[ "$(selected)" = "[Disk File]" ] || fail "[Disk File] does not have the cursor: '$(selected)'"
keys Tab Tab Tab
[ "$(selected)" = "[Network Printer]" ] || fail "[Network Printer] does not have the cursor: '$(selected)'"
keys Enter
wait_for "Queue Name" || fail "Network Printer did not ask for a queue name"
# back over the connections and the queue number to the queue name
keys BTab BTab BTab BTab BTab
[ "$(selected)" = "file.prt" ] || fail "the queue name does not have the cursor: '$(selected)'"
keys o f f i c e
keys Down Down
[ "$(selected)" = "<Save Settings>" ] || fail "<Save Settings> does not have the cursor: '$(selected)'"
keys Enter
wait_for_text "'      office' *4 " "$work/bin/print.ini" || fail "print.ini does not hold the queue: $(cat "$work/bin/print.ini")"
keys Down
[ "$(selected)" = "< Close >" ] || fail "< Close > does not have the cursor: '$(selected)'"
keys Enter
gone "Printer Name" "Close did not close the dialog"

# Go: the fake lp is run with -d office and gets the page on its standard input
go_to_lp() {
    rm -f "$work/lp.args" "$work/lp.input"
    [ "$(selected)" = "< Go >" ] || fail "Go does not have the cursor: '$(selected)'"
    keys Enter
    wait_for_text "VORTANEX SYSTEMS INC." "$work/lp.input" || fail "lp did not get the whole page"
    [ "$(cat "$work/lp.args")" = "$(printf -- '-d\noffice')" ] ||
        fail "lp was not run with -d office: $(cat "$work/lp.args")"
    grep -q "TIME  DATA" "$work/lp.input" || fail "lp did not get the TIME DATA page"
    grep -q "┌──*┐" "$work/lp.input" || fail "lp did not get the page in UTF-8"
    sleep 0.3
    pane | grep -q "PRINT ERROR\|Aborting Print" && fail "the job to lp failed"
}
[ "$(selected)" = "< Go >" ] || keys Left
go_to_lp

# a slow lp: Ctrl-C while it runs aborts the job and stops lp
rm -f "$work/lp.args" "$work/lp.pid"
fake_lp "exec sleep 60"
keys Enter
for _ in $(seq 1 50); do
    [ -s "$work/lp.pid" ] && break
    sleep 0.1
done
[ -s "$work/lp.pid" ] || fail "the slow lp was not run"
keys C-c
wait_for "Fatal Error" || fail "Ctrl-C did not abort the job"
pane | grep -q "Aborting Print \.\.\." || fail "no 'Aborting Print ...' after Ctrl-C"
lp_pid="$(cat "$work/lp.pid")"
for _ in $(seq 1 50); do
    kill -0 "$lp_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$lp_pid" 2>/dev/null; then
    kill "$lp_pid"
    fail "the slow lp is still running"
fi
keys Enter
gone "Fatal Error" "the abort message did not close"
pane | grep -q "Choose One Item for PRINT" || fail "zor did not go on after the abort"
# the next job runs as before
fake_lp "cat >'$work/lp.input'"
go_to_lp

# Close the chooser; QUIT (the FILE pull-down reopens on LOAD...)
keys Escape
keys Right
wait_for "EXIT TO DOS" || fail "no FILE pull-down"
keys Down Down Down Enter
expect_quit

# restart: Print Options shows the saved queue
start_zor 80 25 "$models" "PATH=$work/fake:$PATH"
wait_for "EXIT TO DOS" || fail "the menu bar did not open after the restart"
load_and_print_input_data
keys Right Enter
wait_for "Printer Name" || fail "no Print Options dialog after the restart"
pane | grep -q "Print To Network Printer" || fail "the restart lost the network printer"
pane | grep -q "Queue Name" || fail "no Queue Name after the restart"
pane | grep -q "│ office  " || fail "the restart lost the queue office"
# Cancel, Close the chooser, QUIT
keys Right Enter
gone "Printer Name" "Cancel did not close the dialog"
keys Escape
keys Right
wait_for "EXIT TO DOS" || fail "no FILE pull-down after the restart"
keys Down Down Down Enter
expect_quit
echo "PASS: printing"
exit 0
