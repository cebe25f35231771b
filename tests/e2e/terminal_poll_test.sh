# A loop that asks for a key on every step, as the load of a module does,
# through the terminal backend in a real terminal (terminal_probe poll):
# what it draws shows while it runs, and Esc reaches it within 50 ms of
# the wait that tells a lone Esc from a key's sequence (150 ms).
# A busy machine can delay any one wake-up, so the fastest of five rounds
# is held to that; a key check paced too slowly misses it in every round.
# Every round must still end within a second. A round whose key came
# before its watch began shows "esc ? ms" and is not timed.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

KT_PROGRAM=$KT_BUILD/tests/terminal_probe
[ -x "$KT_PROGRAM" ] || kt_fail "no terminal_probe in $KT_BUILD/tests"
ESC_LIMIT_MS=200  # the Esc delay of 150 ms and 50 ms for the loop to look
ROUND_LIMIT_MS=1000
ROUNDS=5

kt_start poll
kt_wait_row 1 "polling"
row_is_not() { ! kt_row_is "$1" "$2"; }
row_matches() { [[ "$(kt_row "$1")" =~ $2 ]]; }
wait_row_not() {
    kt_wait_until "$KT_TIMEOUT" row_is_not "$1" "$2" || kt_fail "row $1 stayed \"$2\""
}
# Waits until row n matches the extended regular expression.
wait_row_match() {
    kt_wait_until "$KT_TIMEOUT" row_matches "$1" "$2" || kt_fail "row $1 did not come to match $2"
}
# The counter on row 2 is drawn by the loop: it must show, and go on.
wait_row_not 2 ""
first=$(kt_row 2)
wait_row_not 2 "$first"

fastest=$ROUND_LIMIT_MS
for round in $(seq 1 $ROUNDS); do
    kt_send Escape
    row=$((2 + round))
    wait_row_match $row '^esc ([0-9]+|\?) ms$'
    ms=$(kt_row $row)
    ms=${ms#esc }
    ms=${ms% ms}
    echo "round $round: Esc seen after $ms ms"
    [ "$ms" = "?" ] && continue
    [ "$ms" -lt "$ROUND_LIMIT_MS" ] || kt_fail "Esc took $ms ms (limit $ROUND_LIMIT_MS ms)"
    [ "$ms" -lt "$fastest" ] && fastest=$ms
done
[ "$fastest" -lt "$ROUND_LIMIT_MS" ] || kt_fail "no round was timed"
[ "$fastest" -lt "$ESC_LIMIT_MS" ] || kt_fail "the fastest Esc took $fastest ms (limit $ESC_LIMIT_MS ms)"
kt_type x
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status of the poll probe"
kt_expect_terminal_restored

kt_pass
