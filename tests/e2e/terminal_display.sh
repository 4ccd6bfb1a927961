#!/usr/bin/env bash
# The terminal back end: in a terminal larger than 80 x 25 the screen stands at the top left; the
# frames are drawn even when the locale names no character set (LANG unset); the PC colours
# reach the terminal with red and blue in their places; Ctrl-C is a key, not the end of the
# program. Under a locale that writes numbers with a decimal comma, a number typed into a dialog
# keeps its decimals.
set -u
source "$(dirname "$0")/lib.sh"

mkdir "$work/run"

# starts zor in a fresh session of the given size with the given environment settings
start() {
    local cols="$1" rows="$2"
    shift 2
    start_zor "$cols" "$rows" "$work/run" -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_NUMERIC \
        "$@"
    wait_for "EXIT TO DOS" || fail "the menu bar did not open"
}

# --- 100 x 30, no locale at all
start 100 30
screen="$(pane)"
echo "$screen" | sed -n 1p | grep -q "^ FILE  EDIT  RUN" || fail "the menu bar is not on the top line"
echo "$screen" | grep -q "┌───FILE────┐" || fail "no frame drawn without a locale"
echo "$screen" | sed -n 25p | grep -q "^Current Model:" || fail "the background line is not on row 25"
[ -z "$(echo "$screen" | sed -n '26,30p' | tr -d ' \n')" ] || fail "something is drawn below row 25"
# the background line (plain ASCII) ends with the clock in columns 73 to 80
bottom="$(echo "$screen" | sed -n 25p | sed 's/ *$//')"
[ "${#bottom}" -eq 80 ] || fail "the background line is not 80 columns wide: '$bottom'"
echo "$bottom" | cut -c73-80 | grep -Eq "^[0-9]{2}:[0-9]{2}:[0-9]{2}$" || fail "no clock at the right"

keys C-c
[ -s "$work/status" ] && fail "Ctrl-C ended zor"

# RUN ZOR without a model: the message box, red double frame on light grey, the selected button
# light grey on red
key_by_key Right Right Enter
wait_for "Continue" || fail "no message box"
pane | grep -q "╔═" || fail "the message box has no double frame"
row="$(pane_attrs | grep -- "Continue")"
esc=$'\e'
grep -Eq "${esc}\[31m${esc}\[47m║|${esc}\[31;47m║|${esc}\[47m${esc}\[31m║" <<<"$row" ||
    fail "the frame is not red on light grey: $(cat -v <<<"$row")"
grep -Eq "${esc}\[41m Continue |${esc}\[37;41m Continue " <<<"$row" ||
    fail "the selected button is not on red: $(cat -v <<<"$row")"
keys Enter
gone "Continue" "Enter did not close the message box"
quit_anywhere

# --- a locale with a decimal comma: EDIT TIME keeps 2.5 as 2.50
locales="$work/locales"
mkdir "$locales"
if command -v localedef >/dev/null 2>&1 &&
    localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >/dev/null 2>&1; then
    start 80 25 "LOCPATH='$locales'" LANG=de_DE.UTF-8
    key_by_key Right Down Enter
    wait_for "UTILIZATION %" || fail "no TIME dialog"
    # the second conversion factor, typed over, then Close
    key_by_key Up Up
    type_text "2.5"
    key_by_key Down Down Left Enter
    keys Enter
    wait_for "UTILIZATION %" || fail "the TIME dialog did not open again"
    pane | grep -q "s per ZZZZZZ  *2.50 " || fail "the typed 2.5 did not stay 2.50"
    # the dialog opens again on Close
    keys Enter
    quit_anywhere
else
    echo "no de_DE locale can be made here: the decimal comma part is skipped"
fi

echo "PASS: terminal display"
exit 0
