#!/usr/bin/env bash
# The labor, equipment and part screens in an 80 x 25 terminal: NEW, a labor group, an equipment
# group whose labor cell names a group that the pick list adds, a part, and FILE SAVE... in ASCII
# holding exactly these records; QUIT ends with status 0.
set -u
source "$(dirname "$0")/lib.sh"

open_zor
new_model

# EDIT LABOR: the empty-list prompt, Add, WELDERS with 3 laborers, Close
keys Right Down Down Enter
wait_for "No LABOR Defined in Model" || fail "no empty-list prompt for LABOR"
keys Enter
wait_for "Add LABOR" || fail "the prompt's Add did not start Add"
keys W E L D E R S Tab Tab Enter
keys Escape
wait_for "LABOR GROUP LIST" || fail "no LABOR GROUP LIST"
keys Up Up Tab 3 Down Down Enter
sleep 0.3

# EDIT EQUIPMENT: WELDER, FITTERS typed in its labor cell and added in the pick list
# the EDIT pull-down opens again on LABOR
keys Down Enter
wait_for "No EQUIPMENT Defined in Model" || fail "no empty-list prompt for EQUIPMENT"
keys Enter
keys W E L D E R Tab Tab Enter
keys Escape
wait_for "EQUIPMENT GROUP LIST" || fail "no EQUIPMENT GROUP LIST"
keys Up Up Tab Tab Tab Tab Tab F I T T E R S Tab
wait_for "Labor List" || fail "no labor pick list for FITTERS"
keys Enter
keys Down Down Enter
wait_for "LABOR GROUP LIST" || fail "the LABOR GROUP LIST did not open after the picker's Add"
pane | grep -q "FITTERS" || fail "the LABOR GROUP LIST lacks FITTERS"
keys Enter
sleep 0.3

# EDIT PARTS: BRACKET with demand 100 and lot size 10; '@' in a name gives the pop-up
keys Down Enter
wait_for "No PART Defined in Model" || fail "no empty-list prompt for PART"
keys Enter
keys B R @
wait_for "are not legal" || fail "no pop-up for '@'"
sleep 1.5
keys A C K E T Tab Tab Enter
keys Escape
wait_for "PART LIST" || fail "no PART LIST"
pane | grep -q "BRACKET" || fail "the PART LIST lacks BRACKET"
keys Up Up Tab 1 0 0 Tab 1 0 Down Down Enter
sleep 0.3

# FILE SAVE... as ASCII, inputs only
keys Left
wait_for "EXIT TO DOS" || fail "no FILE pull-down"
keys Down Down Enter # SAVE...
save_ascii_model plant
saved="$models/plant.TXT"
grep -q '^"WELDERS *" *3 ' "$saved" || fail "WELDERS with 3 laborers is not saved"
grep -q '^"FITTERS *" *1 ' "$saved" || fail "FITTERS is not saved"
grep -q '^"WELDER *" *1 "FITTERS' "$saved" || fail "WELDER is not saved with FITTERS"
grep -q '^"BRACKET *" *100.0 *10.0 *-1.0' "$saved" || fail "BRACKET is not saved with 100 and 10"
[ "$(grep -c '^"' "$saved")" -ge 4 ] || fail "records are missing"
grep -q '^"BR' "$saved" && ! grep -q '^"BRACKET' "$saved" && fail "a part named BR was saved"

keys Down Down Enter # QUIT
expect_quit
echo "PASS: data screens"
exit 0
