# Started in a window smaller than 80 x 25, the program asks the terminal
# to grow; a terminal that does so (growing_terminal, as xterm) shows the
# title straight away, without the request to enlarge it. Where one side
# is larger already, it is kept.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

GROWING=$KT_BUILD/tests/growing_terminal
[ -x "$GROWING" ] || kt_fail "no growing_terminal in $KT_BUILD/tests"
TITLE="HARJOITTELU RADIOAMAT"

for case in "24 80 25 80" "20 60 25 80" "24 100 25 100" "30 70 30 80"; do
    read -r rows cols want_rows want_cols <<< "$case"
    seen=$("$GROWING" "$rows" "$cols" "!Suurenna" "$TITLE" -- "$KT_BIN" SU)
    kt_expect_eq "$seen" "resized $want_rows $want_cols
seen $TITLE" "what a $cols x $rows terminal saw"
done

# At 80 x 25 nothing is asked.
seen=$("$GROWING" 25 80 "!Suurenna" "$TITLE" -- "$KT_BIN" SU)
kt_expect_eq "$seen" "seen $TITLE" "what an 80 x 25 terminal saw"

kt_pass
