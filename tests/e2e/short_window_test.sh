# At 80 x 24, the size most terminals open at, the program runs: the
# terminal shows the screen's rows but one, the lowest blank row above the
# help line (tmux, like a default xterm, does not grow when asked). The
# title, the load screen and the menu are read there; at 79 x 24 the request
# to enlarge comes instead, and the screen comes back at 80 x 24.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

FI_TITLE=$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")

# The 25 rows of a capture, the blank ones at the bottom included.
all_rows() {
    kt_capture | awk '{ print } END { for (i = NR; i < 25; ++i) print "" }'
}

# The load screen at 80 x 25, with its lowest blank row above row 25 taken
# out: what 80 x 24 is to show.
kt_start SU
kt_wait_row 2 "$FI_TITLE"
kt_send Enter
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
full=$(all_rows)
lowest_blank=$(awk 'NR < 25 && $0 == "" { n = NR } END { print n }' <<< "$full")
[ -n "$lowest_blank" ] || kt_fail "the load screen has no blank row to leave out"
expected=$(sed "${lowest_blank}d" <<< "$full")

KT_ROWS=24 kt_start SU
kt_wait_row 2 "$FI_TITLE"
if kt_shows "Suurenna"; then kt_fail "the request to enlarge at 80 x 24"; fi
kt_send Enter
kt_wait_row 24 "$(kt_centered "Enter  Jatka")" 15
kt_wait_screen "$expected"
kt_shows "RADIOAMATÖÖRIMÄÄRÄYKSET" || kt_fail "the load screen lacks the regulations' title"

kt_send Enter
kt_wait_for "PÄÄVALIKKO"
kt_wait_for "X  Lopeta"
menu=$(kt_capture)

# One column less is too small: the request, and the menu again at 80 x 24.
kt_resize 79 24
kt_wait_for "Suurenna ikkuna 80 x 25 merkkiin"
kt_resize 80 24
kt_wait_for "PÄÄVALIKKO"
kt_wait_screen "$menu"

kt_send x
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "status after X at 80 x 24"
kt_expect_terminal_restored

# Started at 79 x 24: the request, not the title.
KT_COLS=79 KT_ROWS=24 kt_start SU
kt_wait_for "Suurenna ikkuna 80 x 25 merkkiin"
if kt_shows "HARJOITTELU"; then kt_fail "the title in a 79 x 24 window"; fi
kt_send Escape
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "status after Esc at the request"

kt_pass
