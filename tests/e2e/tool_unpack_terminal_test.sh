# ktentti-data unpack to a terminal: a data file whose text holds escape
# sequences and other control bytes shows them, and the terminal obeys none:
# the screen is not cleared, the window title and the cursor stay.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

printf 'a\033[2Jb\033]2;VALLATTU\007c\033[?25ld\010e\tf\177g\n' > "$KT_TMP/crafted.txt"
kt_pack "$KT_TMP/crafted.txt" "$KT_TMP/CRAFTED"

cat > "$KT_TMP/unpack.sh" << 'INNER'
#!/bin/sh
printf '\033]2;oma\007'
echo "rivi yksi"
"$KT_BUILD/ktentti-data" unpack "$KT_TMP/CRAFTED"
echo "loppu $?"
INNER
chmod +x "$KT_TMP/unpack.sh"
export KT_BUILD KT_TMP
KT_PROGRAM=$KT_TMP/unpack.sh
kt_start
kt_wait_exit
kt_wait_for "loppu 0"
kt_expect_eq "$(kt_row 1)" "rivi yksi" "row 1, which a clear screen would have erased"
kt_expect_eq "$(kt_row 2)" "$(printf 'a^[[2Jb^[]2;VALLATTU^Gc^[[?25ld^He\tf^?g' | expand)" \
    "the text with its control bytes shown"
kt_expect_eq "$(kt_tmux display -p -t kt '#{pane_title}')" "oma" "window title"
kt_expect_eq "$(kt_tmux display -p -t kt '#{cursor_flag}')" "1" "cursor shown"

# To a pipe the bytes go as they are: packing them gives the file back.
"$KT_BUILD/ktentti-data" unpack "$KT_TMP/CRAFTED" | cmp - "$KT_TMP/crafted.txt" ||
    kt_fail "unpack to a pipe changed the text"

kt_pass
