# The harness itself: a test that runs past its limit fails with its screen,
# and ends what it started: the program, the tmux server and the scratch
# folder, read-only files in it included.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

inner=$KT_TMP/late_test.sh
cat > "$inner" << INNER
source "$(dirname "$0")/lib.sh"
kt_init "\$@"
echo "\$KT_TMP" > "$KT_TMP/inner_tmp"
echo "\$KT_SOCKET" > "$KT_TMP/inner_socket"
kt_start SU
kt_wait_for "HARJOITTELU"
cat "\$KT_RUN/pid" > "$KT_TMP/inner_pid"
touch "\$KT_TMP/kept" && chmod a-w "\$KT_TMP/kept" "\$KT_TMP"
until false; do sleep 0.1; done  # a test that never ends: no wait for anything
INNER
sed -i "s|\$(dirname \"\$0\")/lib.sh|$(dirname "$0")/lib.sh|" "$inner"

KT_TEST_LIMIT=3 bash "$inner" "$KT_BIN" "$KT_BUILD" > "$KT_TMP/inner.out" 2>&1 &
inner_pid=$!
kt_wait_until 30 bash -c "! kill -0 $inner_pid 2> /dev/null" ||
    { kill -KILL $inner_pid; kt_fail "a test past its limit did not end"; }
wait $inner_pid && kt_fail "a test past its limit passed"
grep -qF "did not end within 3 s" "$KT_TMP/inner.out" || kt_fail "no reason given: $(cat "$KT_TMP/inner.out")"
grep -qF -- "---- screen ----" "$KT_TMP/inner.out" || kt_fail "the screen was not shown"
[ -s "$KT_TMP/inner_pid" ] || kt_fail "the inner test never started the program"
kill -0 "$(cat "$KT_TMP/inner_pid")" 2> /dev/null && kt_fail "the program was left running"
[ -e "$(cat "$KT_TMP/inner_tmp")" ] && kt_fail "the scratch folder was left behind"
tmux -L "$(cat "$KT_TMP/inner_socket")" list-sessions > /dev/null 2>&1 && kt_fail "the tmux server was left running"
kt_pass
