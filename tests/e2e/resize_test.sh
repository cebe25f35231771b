# A window smaller than 80 x 24 (or narrower than 80) shows the request to enlarge it and pauses
# the program; keys typed meanwhile are discarded, but Esc and Ctrl-C end
# the program; large enough again, the screen comes back as it was. tmux
# does not resize itself when asked, as a real terminal may.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

FI_REQUEST="Suurenna ikkuna 80 x 25 merkkiin"
SV_REQUEST="Förstora fönstret till 80 x 25 tecken"

FI_TITLE=$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")
SV_TITLE=$(kt_centered "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL")
# The request takes one row where both languages fit beside each other.
ONE_ROW="$FI_REQUEST  /  $SV_REQUEST"
LEAVE_ROW="Esc lopettaa ohjelman  /  Esc avslutar programmet"

for size in "60 20" "79 25" "80 23"; do
    set -- $size
    kt_start
    kt_wait_row 1 "Valitse kieli ... Välj språk"
    before=$(kt_capture)
    kt_resize "$1" "$2"
    kt_wait_for "$FI_REQUEST"
    kt_wait_for "$SV_REQUEST"
    kt_send 2  # discarded: nobody could see what it would answer
    # Another small size draws the request again, once the key has been read.
    if [ "$1" -lt 74 ]; then
        kt_resize 79 24
        kt_wait_row 1 "$ONE_ROW"
    else
        kt_resize 60 20
        kt_wait_row 2 "$SV_REQUEST"
    fi
    kt_resize 80 25
    kt_wait_row 1 "Valitse kieli ... Välj språk"
    kt_expect_eq "$(kt_capture)" "$before" "screen after ${1} x ${2} and back"
    # The question still waits: 1 answers it, not the discarded 2.
    kt_send 1
    kt_wait_row 2 "$FI_TITLE"
done

# A larger window keeps the screen at the top left, blank around it, and
# keys count: the answer shows the title in the screen's place.
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
kt_resize 100 30
kt_send 2
kt_wait_row 2 "$SV_TITLE"
kt_expect_eq "$(kt_capture | sed -n '26,$p' | tr -d '\n')" "" "rows below the screen"
while IFS= read -r line; do
    [ "$(LC_ALL=C.UTF-8 wc -m <<< "$line")" -le 81 ] || kt_fail "a row reaches right of the screen: $line"
done < <(kt_capture)

# Started in a window too small: the request first, the program when it grows.
KT_COLS=70 KT_ROWS=20 kt_start SU
kt_wait_for "$FI_REQUEST"
kt_expect_eq "$(kt_capture | grep -c HARJOITTELU)" 0 "title shown in a small window"
kt_resize 80 25
kt_wait_row 2 "$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")"

# At the request Esc or Ctrl-C ends the program at once, status 0, the
# terminal as it was and nothing of the program left on it; before and
# after the title has been seen.
for case in "Escape 80 23 SU" "C-c 80 23 SU" "Escape 79 24" "Escape 79 25" "Escape 60 20"; do
    set -- $case
    KT_COLS=$2 KT_ROWS=$3 kt_start ${4:-}
    kt_wait_for "Esc lopettaa ohjelman"
    kt_wait_for "Esc avslutar programmet"
    if [ "$2" -ge 74 ]; then kt_wait_row 2 "$LEAVE_ROW"; fi
    kt_send "$1"
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 0 "status after $1 at the request in $2 x $3"
    kt_expect_terminal_restored
    if kt_shows "Suurenna" || kt_shows "HARJOITTELU" || kt_shows "Valitse kieli"; then
        kt_fail "the program's screen stays after $1 at the request"
    fi
done

# Made small later, at the load screen's closing prompt: Esc at the
# request ends there too.
kt_start SU
kt_wait_for "Enter  Jatka" 15
kt_resize 79 24
kt_wait_row 2 "$LEAVE_ROW"
kt_send Escape
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "status after Esc at the request over the load screen"
kt_expect_terminal_restored

kt_pass
