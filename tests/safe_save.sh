#!/usr/bin/env bash
# Saves through zor_batch that fail part way leave the file they were to replace byte for byte:
# a full file system (a small tmpfs where one may be mounted, else a file-size limit), a
# read-only directory, a name too long to be used uncut. Saves that work keep the old file's
# permission bits, replace a symbolic link's target, keep the what-if cases even when their
# case files cannot be written, and leave no temporary file behind.
#   safe_save.sh ZOR_BATCH GOLDEN_DIR WORK_DIR
set -u
batch="$1"; golden="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $1"; exit 1; }

# A model with one what-if case, and one of many parts (more than 8 KB when saved).
awk '/^ IBOM/ { ibom = 1 }
     { print }
     ibom && /^ DONE/ && !done {
         print " WHATIF   SECTION  "
         print " *  "
         print " WHAT_IF  "
         print "\"MORE\" "
         print "\"twice the demand\" "
         printf "\"BRACKET             \"\"DEMAND              \"\"1.000000            \"           \"2                   \"\"                    \"  2 \"                    \"     0\n"
         print "  DONE  "
         print "  DONE  "
         done = 1
     }' "$golden/eval_line.TXT" >"$work/cases.TXT"
grep -q WHAT_IF "$work/cases.TXT" || fail "no case in the model made for the test"
awk '{ print }
     /^"BRACKET  / && !done {
         for (i = 0; i < 300; i++)
             printf "\"P%06d            \"      1.0         1.0       -1.0         1.0          1.0 \n", i
         done = 1
     }' "$golden/eval_line.TXT" >"$work/big.TXT"

no_temp_left() {
    if ls -a "$1" | grep -q -e '^\.zorsave-' -e '\.TMP$'; then
        fail "$2: a temporary file was left in $1"
    fi
}

# ---- A full file system
full="$work/full"
mkdir "$full"
printf 'THE OLD MODEL\n' >"$work/old"
if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
    trap 'umount "$full" 2>/dev/null' EXIT
    cp "$work/old" "$full/m.txt"
    # room for the old file and little else
    head -c 57344 /dev/zero >"$full/filler" 2>/dev/null
    (cd "$full" && "$batch" "$work/big.TXT" "$full/m.txt") 2>"$work/full.err" &&
        fail "a save onto a full file system reported success"
    how="full tmpfs"
else
    cp "$work/old" "$full/m.txt"
    (ulimit -f 8; cd "$full" && exec "$batch" "$work/big.TXT" "$full/m.txt") 2>"$work/full.err" &&
        fail "a save beyond the file-size limit reported success"
    how="file-size limit"
fi
cmp -s "$work/old" "$full/m.txt" || fail "$how: the old file was changed"
grep -q "Error writing file" "$work/full.err" || fail "$how: no writing error on standard error"
no_temp_left "$full" "$how"
umount "$full" 2>/dev/null
trap - EXIT

# ---- A read-only directory with a writable file in it
ro="$work/ro"
mkdir "$ro"
cp "$work/old" "$ro/m.txt"
chmod 0666 "$ro/m.txt"
chmod 0555 "$ro"
chmod 0755 "$work"
cp "$batch" "$work/zor_batch"
chmod 0755 "$work/zor_batch"
cp "$golden/eval_line.TXT" "$work/line.TXT"
chmod 0644 "$work/line.TXT" "$work/cases.TXT"
as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "root without setpriv: cannot make a directory read-only"; exit 77; }
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # nobody must reach the work folder
    d="$work"
    while [ "$d" != / ]; do
        [ "$(stat -c %a "$d" | cut -c3)" -ge 1 ] 2>/dev/null || chmod o+x "$d" 2>/dev/null
        d="$(dirname "$d")"
    done
fi
(cd "$work" && "${as_user[@]}" "$work/zor_batch" "$work/line.TXT" "$ro/m.txt") 2>"$work/ro.err" &&
    fail "a save into a read-only directory reported success"
cmp -s "$work/old" "$ro/m.txt" || fail "read-only directory: the old file was changed"
grep -q "Directory $ro cannot take a new file" "$work/ro.err" ||
    fail "read-only directory: the message does not name it: $(cat "$work/ro.err")"

# ---- Case files that cannot be written: the start directory is read-only
mkdir -m 0777 "$work/out"
(cd "$ro" && "${as_user[@]}" "$work/zor_batch" "$work/cases.TXT" "$work/out/held.TXT") \
    2>"$work/held.err" || fail "the model whose case file cannot be written did not save"
cp "$work/out/held.TXT" "$work/held.out"
grep -q "WRITING ERROR: #(177)" "$work/held.err" || fail "no #(177) for the case file"
grep -q '"MORE' "$work/held.out" || fail "the case was lost"
grep -q '"2  ' "$work/held.out" || fail "the case lost its change"
chmod 0755 "$ro"
no_temp_left "$ro" "read-only start directory"

# ---- The same model in a writable start directory: no case file stays behind
mkdir "$work/start"
(cd "$work/start" && "$batch" "$work/cases.TXT" "$work/start/out.TXT") 2>"$work/start.err" ||
    fail "the model with a case did not save: $(cat "$work/start.err")"
grep -q '"MORE' "$work/start/out.TXT" || fail "the case was not saved"
no_temp_left "$work/start" "case files"
(cd "$work/start" && "$batch" --encoding 20 "$work/cases.TXT" "$work/start/out.ZOR") 2>/dev/null ||
    fail "the binary save of the model with a case failed"
(cd "$work/start" && "$batch" --load-encoding 20 "$work/start/out.ZOR" "$work/start/back.TXT") \
    2>/dev/null || fail "the binary model with a case did not read back"
no_temp_left "$work/start" "binary case files"

# ---- Names too long are refused, never cut
long="$work/start/$(printf 'A%.0s' $(seq 1 300)).TXT"
"$batch" "$work/line.TXT" "$long" 2>"$work/long.err" && fail "a 300-character name was used"
grep -q "too long" "$work/long.err" || fail "no word that the name is too long"
ls "$work/start" | grep -q '^AAAA' && fail "a file was made under part of the long name"
dir255="$work/n"
mkdir -p "$dir255"
fits="$dir255/$(printf 'B%.0s' $(seq 1 $((255 - ${#dir255} - 5)))).TXT"
[ "${#fits}" = 255 ] || fail "the 255-character name is ${#fits} long"
"$batch" "$work/line.TXT" "$fits" 2>/dev/null || fail "a 255-character name was refused"
"$batch" "$work/line.TXT" "${fits}X" 2>/dev/null && fail "a 256-character name was used"

# ---- Permission bits and symbolic links
cp "$work/old" "$work/start/kept.txt"
chmod 0640 "$work/start/kept.txt"
ln -s kept.txt "$work/start/link.txt"
"$batch" "$work/line.TXT" "$work/start/link.txt" 2>/dev/null || fail "the save through a link failed"
[ -L "$work/start/link.txt" ] || fail "the link was replaced by a file"
grep -q "TANDEM LINE" "$work/start/kept.txt" || fail "the link's target was not written"
[ "$(stat -c %a "$work/start/kept.txt")" = 640 ] || fail "the permission bits were not kept"
no_temp_left "$work/start" "link"
echo "PASS: safe saves ($how)"
