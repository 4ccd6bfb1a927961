#!/usr/bin/env bash
# Memory that really runs out: zor under an address-space limit loads a model too big for it. The
# warning comes, the last-chance dialog says the model was read only in part and refuses to save
# it over the file it came from, SAVE_IT.TXT is written and reads back, the model file is left as
# it was, and zor ends with status 1. A sanitizer build cannot run under such a limit.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
if ldd "$zor" 2>/dev/null | grep -q libasan; then
    echo "a sanitizer build cannot run under an address-space limit"
    exit 77
fi
batch="$(dirname "$zor")/tests/zor_batch"
[ -x "$batch" ] || fail "no zor_batch beside zor"

# A model of 200000 parts, far more than the limit leaves room for.
awk '{ print }
     /^"BRACKET  / && !done {
         for (i = 0; i < 200000; i++)
             printf "\"P%06d            \"      1.0         1.0       -1.0         1.0          1.0 \n", i
         done = 1
     }' "$here/../golden/eval_line.TXT" >"$models/big.TXT"
cp "$models/big.TXT" "$work/big.copy"

# The address space zor takes with its menu bar open, unlimited.
open_zor
shell_pid="$(t list-panes -t e2e -F '#{pane_pid}')"
pid="$(ps -o pid= --ppid "$shell_pid" | head -1 | tr -d ' ')"
base="$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")"
[ -n "$base" ] || fail "no VmSize of zor"
keys Up Enter # QUIT
expect_quit
rm -f "$work/status"

# 8 MB more than that: the load runs out part way.
limit=$((base + 8192))
t send-keys -t e2e "clear; (ulimit -v $limit; exec '$zor'); echo ZOR_EXIT=\$? >'$work/status'" Enter
wait_for "EXIT TO DOS" || fail "zor did not start under the limit"
ask_ascii_load big
# The record whose allocation failed may be reported first; the warning follows at the next check.
for _ in 1 2 3; do
    wait_for "AVAILABLE MEMORY IS EXHAUSTED\|INSUFFICIENT MEMORY" || break
    pane | grep -q "AVAILABLE MEMORY IS EXHAUSTED" && break
    keys Enter
done
wait_for "AVAILABLE MEMORY IS EXHAUSTED" || fail "no exhaustion warning"
keys Enter
wait_for "was being read" || fail "no word that the model was read in part"
keys Enter
wait_for "LAST CHANCE" || fail "no last-chance dialog"
pane | grep -q "MODEL NAME: SAVE_IT.TXT" || fail "SAVE_IT.TXT is not offered"

# The file the model came from is refused.
keys b i g . T X T
keys Enter Enter
wait_for "cannot be saved over the file" || fail "the source file was not refused"
keys Enter
wait_for "LAST CHANCE" || fail "no last-chance dialog after the refusal"
keys S A V E _ I T . T X T
keys Enter Enter
wait_for_exit || fail "zor did not end after the last-chance save"
[ "$(cat "$work/status")" = "ZOR_EXIT=1" ] || fail "zor ended with $(cat "$work/status")"

cmp -s "$models/big.TXT" "$work/big.copy" || fail "the model file was changed"
wait_for_file "$models/SAVE_IT.TXT" || fail "SAVE_IT.TXT was not written"
"$batch" "$models/SAVE_IT.TXT" "$work/again.TXT" 2>"$work/again.err" ||
    fail "SAVE_IT.TXT does not read back: $(cat "$work/again.err")"
parts="$(grep -c '^"P[0-9]' "$models/SAVE_IT.TXT")"
[ "$parts" -gt 0 ] && [ "$parts" -lt 200000 ] || fail "SAVE_IT.TXT holds $parts parts"
ls -a "$models" | grep -q '^\.zorsave-' && fail "a temporary file was left behind"
echo "PASS: memory exhausted ($parts parts saved)"
exit 0
