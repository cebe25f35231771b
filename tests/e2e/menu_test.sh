# From the command line to the menu and out again: the load screen of the
# sample module in both languages, the two menus, the language switch, the
# exit status of the first load, and a data file that is not genuine.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

mkdir -p "$KT_TMP/src"
for f in RAMAAR RALIIK RABEST RATRAF; do
    [ -s "$KT_BUILD/$f" ] || kt_fail "the sample data file $f is not in $KT_BUILD"
    kt_unpack "$KT_BUILD/$f" > "$KT_TMP/src/$f.txt"
done
S=$KT_TMP/src

# ---- Both parts, Finnish, then Swedish ------------------------------------------
kt_start SU
kt_wait_screen "$(kt_load_screen fi "$S/RAMAAR.txt" "$S/RALIIK.txt")" 15
# The closing prompt waits for Enter alone: after x and an Esc sequence
# (Alt-x, dropped whole), Enter still finds it and brings the menu. An Esc
# right before the Enter would make the two one sequence.
kt_send x Escape x Enter
kt_wait_screen "$(kt_menu_screen fi)"
# Keys that are no commands leave the menu waiting: the switch after them,
# in lower case, is still taken as the menu's.
kt_send Q 1 v
kt_wait_screen "$(kt_load_screen sv "$S/RABEST.txt" "$S/RATRAF.txt")"
kt_send Enter
kt_wait_screen "$(kt_menu_screen sv)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status with both parts"
kt_expect_terminal_restored
kt_expect_eq "$(kt_capture | tr -d '\n')" "" "screen after quitting"

# ---- Only the traffic part ----------------------------------------------------
# A copy of the program alone with the traffic files, started from an empty
# directory: the regulations file is missing in both places.
P=$KT_TMP/traffic
kt_program_in "$P" RALIIK RATRAF
kt_start SU
kt_wait_screen "$(kt_load_screen fi "" "$S/RALIIK.txt")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 2 "exit status with the traffic part only"
kt_expect_terminal_restored

# The status is that of the first load, even when the Swedish reload finds both.
cp "$KT_BUILD/RABEST" "$P/"
kt_start SU
kt_wait_screen "$(kt_load_screen fi "" "$S/RALIIK.txt")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send V
kt_wait_screen "$(kt_load_screen sv "$S/RABEST.txt" "$S/RATRAF.txt")"
kt_send Enter
kt_wait_screen "$(kt_menu_screen sv)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 2 "exit status after a reload that found both parts"

# ---- A data file that is not genuine ------------------------------------------
# One letter in the middle of the regulations file changes case: the sum no
# longer matches, which shows when the file has been read to its end byte.
D=$KT_TMP/damaged
kt_program_in "$D" RAMAAR RALIIK
chmod u+w "$D/RAMAAR"
size=$(stat -c %s "$D/RAMAAR")
offset=$((size / 2))
while :; do
    byte=$(od -An -tu1 -j $offset -N1 "$D/RAMAAR" | tr -d ' ')
    [ "$byte" -ge 97 ] && [ "$byte" -le 122 ] && break
    offset=$((offset + 1))
done
printf "\\$(printf '%03o' $((byte - 32)))" | dd of="$D/RAMAAR" bs=1 seek=$offset conv=notrunc status=none
cmp -s "$D/RAMAAR" "$KT_BUILD/RAMAAR" && kt_fail "the copy of RAMAAR did not change"
cat > "$D/run" << EOF
#!/bin/sh
exec "$D/ktentti" "\$@" 2> "$KT_TMP/stderr"
EOF
chmod +x "$D/run"
KT_PROGRAM=$D/run
kt_start SU
kt_wait_exit 20
kt_expect_eq "$KT_STATUS" 3 "exit status after a file that is not genuine"
kt_expect_terminal_restored
kt_expect_eq "$(cat "$KT_TMP/stderr")" "Abnormal program termination" "standard error"
# The message comes below the group being read, in the left window (rows 5 to
# 24), which scrolls when the message and its empty line pass its last row.
# Leaving the terminal, the program shows its last screen again on the normal
# screen, where a screen that uses row 25 scrolls up by one: the rows are
# checked against the second introduction line wherever it stands.
groups=$(kt_module_groups "$S/RAMAAR.txt" | wc -l)
last=$(kt_module_groups "$S/RAMAAR.txt" | tail -1 | cut -f3)
window_row=$((5 + groups))  # the row of the message inside the window
scroll=$((window_row + 3 - 20))
[ $scroll -gt 0 ] || scroll=0
intro=$(kt_capture | grep -nxF -- "$(kt_centered "joko + (väittämä on oikea) tai - (väittämä on virheellinen).")" | cut -d: -f1)
case "$intro" in
    1 | 2) ;;
    *) kt_fail "the second introduction line is not on row 2 (or row 1, scrolled)" ;;
esac
row=$((4 + window_row - scroll + intro - 2))
kt_expect_eq "$(kt_row $((row - 1)))" "$(kt_trim "          $(kt_pad "$last" 21) ")" "row above the message"
kt_expect_eq "$(kt_row $row)" "Tiedosto 'RAMAAR' ei ole alkuperäinen." "row $row after the damaged file"
kt_expect_eq "$(kt_row $((row + 1)))" "Hanki uusi Haruvelasta!" "row $((row + 1)) after the damaged file"
kt_expect_eq "$(kt_row $((row + 2)))" "" "row $((row + 2)) after the damaged file"
for ((r = intro + 3; r <= intro + 22; r++)); do
    line=$(kt_row $r)
    [ -z "${line:40}" ] || kt_fail "the traffic window shows something on row $r, but RALIIK comes after the damaged file"
done

kt_pass
