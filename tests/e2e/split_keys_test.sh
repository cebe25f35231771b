# Keys as a terminal left in odd modes or a slow line sends them: an old
# mouse report is one unknown key (a bell), none of its bytes a command; a
# cursor key split by 60 ms is still the key; a paste is one unit however
# it arrives, dropped at a key and typed into a line; a byte that is no
# UTF-8 drops itself alone. The sleeps below make the gaps in what is
# sent; every wait for the program is for something it shows.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

PROBE=$KT_BUILD/tests/terminal_probe
[ -x "$PROBE" ] || kt_fail "no terminal_probe in $KT_BUILD/tests"
SPLIT_GAP=0.06
PASTE_GAP=0.1

bells() {
    if [ -f "$KT_TMP/bells" ]; then wc -l < "$KT_TMP/bells"; else echo 0; fi
}
bells_rung() { [ "$(bells)" -ge "$1" ]; }
kt_wait_bells() {
    kt_wait_until "$KT_TIMEOUT" bells_rung "$1" || kt_fail "$1 bells expected, $(bells) rang"
}
count_bells() {
    kt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $KT_TMP/bells'"
    rm -f "$KT_TMP/bells"
}
# shellcheck disable=SC2086  # the bytes are words for send-keys
send_bytes() { kt_send -H $1; }

# ---- The keys as the probe reads them --------------------------------
KT_PROGRAM=$PROBE
kt_start keys
kt_wait_row 1 "ready"
count_bells
send_bytes "1b 5b 4d 20 2b 23"  # a click: button, column and row
kt_type a
kt_wait_row 3 "97"
kt_wait_bells 1
send_bytes "1b"
sleep $SPLIT_GAP
send_bytes "5b 42"
kt_wait_row 3 "97 e80"
send_bytes "1b 5b 32 30 30 7e 2b 6f"
sleep $PASTE_GAP
send_bytes "58 0d 1b 5b 32 30 31 7e"
kt_type b
kt_wait_row 3 "97 e80 98"
kt_wait_bells 2
send_bytes "63 ff 64 c3 65 80 66"
kt_wait_row 3 "97 e80 98 99 100 101 102"
kt_expect_eq "$(bells)" 2 "bells after the bytes that are no UTF-8"
kt_type "~"
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status of the key probe"

# ---- In the program ---------------------------------------------------
KT_PROGRAM=$KT_BIN
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
menu=$(kt_capture)
count_bells
# At the menu X quits and O opens the guidance: neither in a click's
# bytes nor in a paste that came in two parts.
send_bytes "1b 5b 4d 20 58 21"
kt_wait_bells 1
send_bytes "1b 5b 32 30 30 7e 6f"
sleep $PASTE_GAP
send_bytes "58 1b 5b 32 30 31 7e"
kt_wait_bells 2
kt_running || kt_fail "a click ended the program"
kt_expect_eq "$(kt_capture)" "$menu" "the menu after the click and the paste"

# On an examination page + answers and # opens the reference window.
kt_send T
kt_wait_for "Valitut osat:"
kt_type "1"
kt_send Enter
kt_wait_for "sivu 1 ***" 15
page=$(kt_capture)
send_bytes "1b 5b 4d 20 2b 23"
kt_wait_bells 3
kt_expect_eq "$(kt_capture)" "$page" "the page after the click"
# Down, split, moves to the second statement, which + then answers.
send_bytes "1b"
sleep $SPLIT_GAP
send_bytes "5b 42"
kt_type "+"
kt_wait_row 8 "$(printf '%s\n' "$page" | sed -n 8p | sed 's/? /+ /')"
kt_expect_eq "$(kt_row 5)" "$(printf '%s\n' "$page" | sed -n 5p)" "the first statement after the split Down"

# The paper dialogue's file name: a burst with a byte that is no UTF-8
# names the file without that byte, and a paste in two parts is typed.
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send K
kt_wait_for "Tutkinnon viite:"
kt_type KOE
kt_send Enter
kt_wait_for "Arvonko väittämät vai Valitsetko? A/V"
kt_send A
kt_wait_for "Valitut osat:"
kt_type 1
kt_send Enter
kt_wait_for "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_for "Nimeä tiedosto koetekstille:"
send_bytes "61 ff 62"
send_bytes "1b 5b 32 30 30 7e 2e 74"
sleep $PASTE_GAP
send_bytes "78 74 1b 5b 32 30 31 7e"
kt_wait_for "Nimeä tiedosto koetekstille: ab.txt"
kt_send Enter
kt_wait_for "Haluatko oikeiden vastausten kaavaimen? K/E"
[ -s "$KT_CWD/ab.txt" ] || kt_fail "the sheets are not in ab.txt: $(ls "$KT_CWD")"

kt_pass
