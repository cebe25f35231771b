# ktentti.exe under wine in a real terminal: wine's console draws the
# program's screen buffer on the terminal and reads its keys. The title,
# the load screen with both parts of the sample, the menu, a short
# examination to its results, quitting, the exit status and the terminal
# mode given back; a window too small from the start; and the console
# given back when the console's Ctrl-C event comes (wine turns SIGINT into
# it), the last screen left readable; the answer checked written to the
# record in %LOCALAPPDATA%. (Wine's terminal console reports no
# later change of the window's size, so enlarging it is not tried here.)
#     bash console_test.sh PATH-TO-KTENTTI.EXE LINUX-BUILD-DIR
# The packed sample lies beside the .exe; WINEPREFIX names a prepared prefix.
source "$(dirname "$0")/../e2e/lib.sh"
kt_init "$@"
KT_TIMEOUT=${KT_WINE_TIMEOUT:-30}  # wine takes a while to start its console

command -v wine > /dev/null || kt_fail "wine is not installed"
mkdir -p "$KT_TMP/prog"
cp "$KT_BIN" "$KT_TMP/prog/ktentti.exe"
for f in RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE; do
    cp "$(dirname "$KT_BIN")/$f" "$KT_TMP/prog/" || kt_fail "no packed $f beside $KT_BIN"
done
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$KT_TMP/prog/ktentti.exe" > "$KT_TMP/prog/ktentti"
chmod +x "$KT_TMP/prog/ktentti"
kt_settle_after_wine
KT_PROGRAM=$KT_TMP/prog/ktentti

# --help names the Windows folders and manual, none of Linux's.
help=$(wine "$KT_TMP/prog/ktentti.exe" --help | tr -d '\r') || kt_fail "--help did not exit 0"
for word in 'KTENTTI_DATA' '%APPDATA%\ktentti' 'C:\ProgramData\ktentti' 'README.txt'; do
    grep -qF -- "$word" <<< "$help" || kt_fail "--help does not mention $word: $help"
done
for word in 'XDG' 'man ktentti' '/usr' 'C:/'; do
    ! grep -qF -- "$word" <<< "$help" || kt_fail "--help on Windows mentions $word: $help"
done

kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
kt_send 1
kt_wait_for "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN"
kt_send Enter
kt_wait_for "Enter  Jatka"
kt_capture | grep -qF "RADIOAMATÖÖRIMÄÄRÄYKSET K-M näyte" || kt_fail "the load screen lacks the regulations part"
kt_capture | grep -qF "RADIOAMATÖÖRILIIKENNE K-L näyte" || kt_fail "the load screen lacks the traffic part"
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send T
kt_wait_row 8 "Valitut osat:"
kt_type "1"
kt_send Enter
kt_wait_for "F10/^D  Tarkasta"
# One statement answered (its box shows the +), then the examination
# checked: F10 asks first, as 49 statements are open.
kt_type "+"
kt_wait_for "│ + │"
kt_send F10
kt_wait_row 25 "49 väittämää vastaamatta. Tarkastanko? K/E"
kt_send K
kt_wait_row 1 "Tuloksesi on kohta kohdalta"
kt_wait_for "Kokonaisarvio on"
kt_wait_for "Enter  Jatka"
kt_capture | grep -qE "^Vastasit [01] oikein 50:sta$" || kt_fail "no total line for one answer of 50"
kt_send Enter
kt_wait_for "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
kt_send E
kt_wait_row 3 "PÄÄVALIKKO"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status after loading both parts"
kt_expect_terminal_restored
# The answer checked is in the record, in the Windows place: %LOCALAPPDATA%\ktentti.
local_app_data=$(wine cmd /c echo %LOCALAPPDATA% 2> /dev/null | tr -d '\r')
record=$(winepath -u "$local_app_data\\ktentti\\record.txt" 2> /dev/null)
[ -s "$record" ] || kt_fail "no record in %LOCALAPPDATA%\\ktentti ($record)"
kt_expect_eq "$(head -1 "$record" | tr -d '\r')" "ktentti-record 1" "the record's first line"
grep -qE '^statement 0 0 [0-9]{5} 1 [-+] ' "$record" || kt_fail "the answer is not in the record: $(cat "$record")"
[ ! -e "$KT_STATE_HOME/ktentti" ] || kt_fail "the Windows program wrote a record in the Linux place"

# ---- Too small from the start: the request, in both languages ----------------
KT_COLS=60 KT_ROWS=20 kt_start
kt_wait_row 1 "Suurenna ikkuna 80 x 25 merkkiin"
kt_wait_row 2 "Förstora fönstret till 80 x 25 tecken"
kt_wait_row 3 "Esc lopettaa ohjelman"
kill -INT "$(kt_pid)"
kt_wait_exit
kt_expect_terminal_restored

# ---- The console's Ctrl-C event while a key is awaited ------------------------
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
kill -INT "$(kt_pid)"
kt_wait_exit
kt_expect_terminal_restored
kt_capture | grep -qF "   2. Svenska" || kt_fail "the last screen is gone"

# ---- The abnormal end: a damaged data file; its message below the screen -------
# The console is the program's own, as after a double-click: it waits for a
# key before it ends, so that the message can be read. The program lies in a
# folder named with ä and ö, unpacked from the zip: the file beside it is
# the zip's, and the advice is to unpack it again.
unpacked="$KT_TMP/Työpöytä/ktentti 1.0"
mkdir -p "$unpacked"
cp "$KT_TMP/prog/"* "$unpacked/"
printf 'no end byte here\r\n' > "$unpacked/RAMAAR"
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$unpacked/ktentti.exe" > "$unpacked/ktentti"
KT_PROGRAM=$unpacked/ktentti
kt_start SU
kt_wait_for "Paina jotakin näppäintä / Tryck på en tangent"
kt_running || kt_fail "the program ended before a key"
kt_send x
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status after a damaged file"
kt_expect_terminal_restored
screen=$(kt_capture)
damaged=$(grep -nF "Tiedosto 'RAMAAR' ei ole alkuperäinen." <<< "$screen" | head -1 | cut -d: -f1)
abnormal=$(grep -nxF "Abnormal program termination" <<< "$screen" | tail -1 | cut -d: -f1)
[ -n "$damaged" ] || kt_fail "the rejection message did not stay on the screen"
[ -n "$abnormal" ] || kt_fail "\"Abnormal program termination\" is not on a line of its own"
[ "$abnormal" -gt "$damaged" ] || kt_fail "\"Abnormal program termination\" is not below the screen"
grep -qxF "Pura zip-tiedosto uudelleen." <<< "$screen" || kt_fail "no advice to unpack the zip again"
# (The load screen's window is narrower than the path, which goes on below
# between words.)
grep -A1 -E '^[A-Z]:\\.*\\Työpöytä\\ktentti( |$)' <<< "$screen" | grep -qxF '1.0\RAMAAR' ||
    kt_fail "the damaged file is not named with backslashes"
kt_pass
