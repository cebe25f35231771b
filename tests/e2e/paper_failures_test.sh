# Paper examinations that cannot be written, with the real binary: a draw
# that finds nothing writes nothing and says so; without lp on the PATH the
# printer says why in the error color; Esc gives up a print command that
# never ends, and ends it; a signal while a document is open leaves the old
# file as it was and no temporary file behind; the program's own terminal is
# refused; the file size limit fails the write and ends nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample

# ---- Parts that do not exist: nothing drawn, nothing written --------------------
kt_paper_start KOE
kt_type 13
kt_send Enter
kt_wait_row 9 "Osien numerot ovat 1 ja 2."
kt_send Enter
kt_wait_row 9 "En löydä haluttuja väittämiä!"
kt_wait_screen "$(kt_menu_screen fi)"
kt_expect_eq "$(ls -A "$KT_CWD")" "" "files after an empty draw"
kt_send X
kt_wait_exit

# ---- No print command on the PATH ------------------------------------------------
mkdir -p "$KT_TMP/nobin"
printf '#!/bin/sh\nPATH=%s exec %s "$@"\n' "$KT_TMP/nobin" "$KT_BIN" > "$KT_TMP/ktentti-without-lp"
chmod +x "$KT_TMP/ktentti-without-lp"
KT_PROGRAM=$KT_TMP/ktentti-without-lp
kt_paper_start KOE
kt_type "1 2"
kt_send Enter
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send K
kt_wait_row 11 "Ei voi kirjoittaa: kirjoitin (tulostuskomentoa lp ei löydy)"
kt_capture_escapes | sed -n 11p | grep -q $'\e\\[\\(1;\\)\\?95m\\|\e\\[1;35m\\|\e\\[35;1m\\|\e\\[38;5;207m' ||
    kt_fail "the printer's failure is not in the error color: $(kt_capture_escapes | sed -n 11p | cat -v)"
kt_wait_row 12 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send Escape
kt_wait_row 13 "Haluatko väittämät myös ruotsiksi? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit

# ---- A print command that never ends: Esc gives up and ends it ------------------
mkdir -p "$KT_TMP/hangbin"
printf '#!/bin/sh\necho $$ > %s\nexec sleep 1000\n' "$KT_TMP/lp.pid" > "$KT_TMP/hangbin/lp"
chmod +x "$KT_TMP/hangbin/lp"
printf '#!/bin/sh\nPATH=%s:$PATH exec %s "$@"\n' "$KT_TMP/hangbin" "$KT_BIN" > "$KT_TMP/ktentti-hanging-lp"
chmod +x "$KT_TMP/ktentti-hanging-lp"
KT_PROGRAM=$KT_TMP/ktentti-hanging-lp
kt_paper_start KOE
kt_type "1 2"
kt_send Enter
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send K
kt_wait_row 13 "Annan tekstin kirjoittimelle, Esc keskeyttää"
[ -s "$KT_TMP/lp.pid" ] || kt_fail "the print command did not start"
kill -0 "$(cat "$KT_TMP/lp.pid")" 2> /dev/null || kt_fail "the print command ended by itself"
kt_send Escape
kt_wait_row 15 "Kirjoitus epäonnistui: kirjoitin (keskeytetty)"
lp_state=$(awk '{ print $3 }' "/proc/$(cat "$KT_TMP/lp.pid")/stat" 2> /dev/null)
[ -z "$lp_state" ] || [ "$lp_state" = Z ] || kt_fail "the print command still runs after Esc"
# The sheets were not written: the question comes again, no template is offered.
kt_wait_row 16 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send Escape
kt_wait_row 17 "Haluatko väittämät myös ruotsiksi? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit
KT_PROGRAM=$KT_BIN

# ---- A signal while the document is open -----------------------------------------
# The first WORD document's reload waits at its prompt before the file is
# opened: no temporary file then. The other language's WORD sheets, at that
# width already, ask their page length with the destination open.
temporaries() { ls -A "$KT_CWD" | grep -c '^\.ktentti-'; }
for signal in TERM HUP USR1 ALRM XCPU; do
    rm -f "$KT_CWD/koe.txt"
    printf 'the old sheets\r\n' > "$KT_CWD/sv.txt"
    kt_paper_start KOE
    kt_type "1 2"
    kt_send Enter
    kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
    kt_send C-w
    kt_wait_row 11 "Nimeä tiedosto koetekstille:"
    kt_type koe.txt
    kt_send Enter
    kt_wait_for "Rivien enimmäismäärä sivulla:"
    kt_type 55
    kt_wait_row 25 "$(kt_centered "Enter  Jatka")"
    kt_expect_eq "$(temporaries)" 0 "temporary files while the reload waits"
    kt_send Enter
    kt_wait_for "Haluatko oikeiden vastausten kaavaimen? K/E"
    kt_send E
    kt_wait_for "Haluatko väittämät myös ruotsiksi? K/E"
    kt_send K
    kt_wait_row 25 "$(kt_centered "Enter  Jatka")"
    kt_send Enter
    kt_wait_for "Kirjoittimelle vai Tiedostoksi? K/T"
    kt_send C-w
    kt_wait_for "Nimeä tiedosto koetekstille:"
    kt_type sv.txt
    kt_send Enter
    kt_wait_for "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E"
    kt_send K
    kt_wait_for "Rivien enimmäismäärä sivulla:"
    kt_expect_eq "$(temporaries)" 1 "temporary files while the document is open"
    kill -$signal "$(kt_pid)"
    kt_wait_exit
    kt_expect_eq "$(cat "$KT_CWD/sv.txt")" $'the old sheets\r' "sv.txt after SIG$signal"
    kt_expect_eq "$(ls -A "$KT_CWD" | tr '\n' ' ')" "koe.txt sv.txt " "files after SIG$signal"
    kt_expect_terminal_restored
done

# ---- The program's own terminal, by any name: refused, the question again ------
kt_paper_start KOE
kt_type "1 2"
kt_send Enter
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_type /dev/stdout
kt_send Enter
kt_wait_row 11 "Ei voi kirjoittaa: /dev/stdout (ohjelman oma pääte)"
kt_wait_row 12 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_type /dev/tty
kt_send Enter
kt_wait_row 14 "Ei voi kirjoittaa: /dev/tty (ohjelman oma pääte)"
kt_wait_row 15 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send Escape
kt_wait_row 16 "Haluatko väittämät myös ruotsiksi? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit

# ---- Past the file size limit: the write fails, the program goes on ------------
printf '#!/bin/sh\nulimit -f 4\nexec %s "$@"\n' "$KT_BIN" > "$KT_TMP/ktentti-small-files"
chmod +x "$KT_TMP/ktentti-small-files"
KT_PROGRAM=$KT_TMP/ktentti-small-files
kt_paper_start KOE
kt_type "1 2"
kt_send Enter
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_type iso.txt
kt_send Enter
kt_wait_for "Kirjoitus epäonnistui, tiedosto poistettu: iso.txt"
asked_twice() { [ "$(kt_capture | grep -c 'Kirjoittimelle vai Tiedostoksi? K/T')" = 2 ]; }
kt_wait_until "$KT_TIMEOUT" asked_twice || kt_fail "the destination was not asked again"
kt_running || kt_fail "the file size limit ended the program"
kt_send Escape
kt_wait_for "Haluatko väittämät myös ruotsiksi? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
kt_expect_eq "$(ls -A "$KT_CWD" | grep -c '^\.ktentti-')" 0 "temporary files after the size limit"
kt_send X
kt_wait_exit
kt_expect_terminal_restored
KT_PROGRAM=$KT_BIN

kt_pass
