# A window smaller than 80 x 25 shows the request to enlarge it and pauses
# the program; keys typed meanwhile are discarded; large enough again, the
# screen comes back as it was.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

FI_REQUEST="Suurenna ikkuna 80 x 25 merkkiin"
SV_REQUEST="Förstora fönstret till 80 x 25 tecken"

kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
before=$(kt_capture)

for size in "60 20" "79 25" "80 24"; do
    set -- $size
    kt_resize "$1" "$2"
    kt_wait_for "$FI_REQUEST"
    kt_wait_for "$SV_REQUEST"
    kt_send 2  # discarded: nobody could see what it would answer
    sleep 0.3
    kt_resize 80 25
    kt_wait_row 1 "Valitse kieli ... Välj språk"
    kt_expect_eq "$(kt_capture)" "$before" "screen after ${1} x ${2} and back"
done

# A larger window keeps the screen at the top left, blank around it.
kt_resize 100 30
sleep 0.5
kt_expect_eq "$(kt_capture | head -25)" "$before" "screen in a window of 100 x 30"
kt_expect_eq "$(kt_capture | sed -n '26,$p' | tr -d '\n')" "" "rows below the screen"
kt_resize 80 25
sleep 0.3

# Keys count again once the window is large enough.
kt_send 2
kt_wait_row 2 "$(kt_centred "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL")"

# Started in a window too small: the request first, the program when it grows.
KT_COLS=70 KT_ROWS=20 kt_start SU
kt_wait_for "$FI_REQUEST"
kt_expect_eq "$(kt_capture | grep -c HARJOITTELU)" 0 "title shown in a small window"
kt_resize 80 25
kt_wait_row 2 "$(kt_centred "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")"

kt_pass
