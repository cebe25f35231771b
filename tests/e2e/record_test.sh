# The record between runs of the real program: three statements practised,
# the program quit and started again, and the progress screen shows them
# seen with the wrong one due; an examination in sections checked appears
# in its history after another restart; a damaged record is set aside with
# its one line, and what it held is kept. The record's place is the test's
# own (lib.sh points XDG_STATE_HOME into the scratch folder).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

FX=$KT_TMP/fx
kt_fixture_module "$FX"
KT_PROGRAM=$FX/ktentti
RECORD=$KT_STATE_HOME/ktentti/record.txt

start_to_menu() {
    kt_start SU
    kt_wait_screen "$(kt_load_screen fi "$FX/RAMAAR.txt" "$FX/RALIIK.txt")" 15
    kt_send Enter
    kt_wait_screen "$(kt_menu_screen fi)"
}

quit() {
    kt_send X
    kt_wait_exit
}

# ---- Practice: M01001 and M01002 right, M01003 wrong (it is right) ---------------
start_to_menu
kt_send J
kt_wait_row 8 "Valitut osat:"
kt_send 1 Enter
kt_wait_for "│ ? │ Väittämä M01001 pitää paikkansa."
kt_send +
kt_send +
kt_wait_until "$KT_TIMEOUT" eval '[ "$(kt_capture | grep -c "│ + │")" = 2 ]' || kt_fail "two signs were not taken"
kt_send -
kt_wait_for "Väärin, oikea vastaus on +"
kt_send Enter
kt_wait_row 25 "$(kt_centered "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä")"
kt_send Escape
kt_wait_row 25 "Keskeytänkö? Merkinnät hylätään. K/E"
kt_send K
kt_wait_screen "$(kt_menu_screen fi)"
quit
[ -s "$RECORD" ] || kt_fail "no record in $RECORD"
grep -q "^statement 0 0 01003 1 - " "$RECORD" || kt_fail "the wrong answer is not in the record: $(cat "$RECORD")"
kt_expect_eq "$(head -1 "$RECORD")" "ktentti-record 1" "the record's first line"

# ---- Started again: the progress screen -------------------------------------------
start_to_menu
kt_send H
kt_wait_row 1 "EDISTYMINEN"
kt_expect_eq "$(kt_row 5)" "2. Lait ja määräykset              3 / 50           2                1" \
    "regulations: three seen, two right, the wrong one due"
kt_expect_eq "$(kt_row 4)" "1. Hätäliikenne ja turvallisuus    0 / 6            0                0" "section 1"
kt_wait_for "Historia: $KT_STATE_HOME/ktentti"
kt_expect_eq "$(kt_row 25)" "$(kt_centered "Enter  Harjoittele │ Tab  Ryhmä │ Del  Tyhjennä historia │ Esc  Paluu valikkoon")" \
    "the progress screen's help line"
# Its practice begins with the wrong one.
kt_send Enter
kt_wait_for "│ ? │ Väittämä M01003 pitää paikkansa, ja sen"
kt_send Escape
kt_wait_row 1 "EDISTYMINEN"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"

# ---- An examination in sections, checked at once ------------------------------------
kt_send N
kt_wait_row $KT_COMMAND_ROW "Ruudulle vai Paperille? R/P"
kt_send R
kt_wait_for ", sivu 1, vastattu 0/51 ***"
kt_send F10
kt_wait_row 1 "Tuloksesi osa osalta"
kt_send Enter
kt_wait_for "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
quit
start_to_menu
kt_send H
kt_wait_row 1 "EDISTYMINEN"
kt_wait_for "Viimeiset tutkinnot (60 väittämää)"
line=$(kt_capture | grep -E '^   [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2} ') || kt_fail "no examination in the history"
kt_expect_eq "${line:19}" "    0/ 6   0/25   0/20   =  0/51  HYLÄTTY" "the examination's scores and verdict"
kt_expect_eq "$(kt_row 5)" "2. Lait ja määräykset              3 / 50           2                1" \
    "the empty boxes of the examination are no answers"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"
quit

# ---- A damaged record ----------------------------------------------------------------
kept=$(cat "$RECORD")
printf 'ktentti-record 1\nstatement 0 0 01' > "$RECORD"
kt_start SU
kt_wait_screen "$(kt_load_screen fi "$FX/RAMAAR.txt" "$FX/RALIIK.txt")" 15
kt_send Enter
kt_wait_row 1 "Historia oli lukukelvoton: se on nyt nimellä record.unreadable; uusi alkaa."
kt_wait_screen "$(kt_menu_screen fi)"
kt_expect_eq "$(cat "$KT_STATE_HOME/ktentti/record.unreadable")" "$(printf 'ktentti-record 1\nstatement 0 0 01')" \
    "the damaged record, set aside"
kt_send H
kt_wait_row 1 "EDISTYMINEN"
kt_wait_for "   Ei vielä yhtään."
[ -n "$kept" ] || kt_fail "the earlier record was empty"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"
quit
kt_pass
