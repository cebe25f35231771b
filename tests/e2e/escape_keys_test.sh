# Escape sequences that are no key, through the terminal backend's key probe:
# each is one unknown key, dropped whole with one beep, so that none of its
# bytes arrives as Esc or as letters. A lone Esc is still Esc. The same on a
# terminal whose terminfo entry knows fewer keys (vt100).
source "$(dirname "$0")/lib.sh"
kt_init "$@"

PROBE=$KT_BUILD/tests/terminal_probe
[ -x "$PROBE" ] || kt_fail "no terminal_probe in $KT_BUILD/tests"

# Each case: a name, the bytes in hex as tmux send-keys -H takes them.
UNKNOWN=(
    "alt_x|1b 78"
    "alt_shift_a|1b 41"
    "bracketed_paste|1b 5b 32 30 30 7e 2b 2d 58 0d 1b 5b 32 30 31 7e"
    "ctrl_up|1b 5b 31 3b 35 41"
    "window_title_report|1b 5d 6c 74 69 74 6c 65 1b 5c"
)
VT100_UNKNOWN=(
    "shift_f10|1b 5b 32 31 3b 32 7e"
    "ctrl_up|1b 5b 31 3b 35 41"
    "alt_up|1b 5b 31 3b 33 41"
)

bells() {
    if [ -f "$KT_TMP/bells" ]; then wc -l < "$KT_TMP/bells"; else echo 0; fi
}

bells_rung() { [ "$(bells)" -ge "$1" ]; }

# kt_wait_bells N: until N bells have rung in all.
kt_wait_bells() {
    kt_wait_until "$KT_TIMEOUT" bells_rung "$1" || kt_fail "$1 bells expected, $(bells) rang"
}

# run_cases CASE...: each sequence, then the letter a: the letter is the next
# key the probe reads, and the sequence rang the bell once.
run_cases() {
    kt_wait_row 1 "ready"
    kt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $KT_TMP/bells'"
    rm -f "$KT_TMP/bells"
    local shown=0 rung=0 case name hex
    for case in "$@"; do
        name=${case%%|*}
        hex=${case#*|}
        # shellcheck disable=SC2086  # the bytes are words for send-keys
        kt_send -H $hex
        kt_send -l a
        shown=$((shown + 1))
        rung=$((rung + 1))
        kt_wait_row 2 "$shown: 97" 3
        kt_wait_bells $rung
    done
    # A lone Esc, and an Esc just before a cursor key: Esc, no bell.
    kt_send Escape
    kt_wait_row 2 "$((shown + 1)): 27" 3
    kt_send -H 1b 1b 5b 41
    kt_wait_row 2 "$((shown + 3)): 0 k1 72" 3
    kt_expect_eq "$(bells)" "$rung" "bells after the lone Esc"
    kt_type "~"
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 0 "exit status of the key probe"
}

KT_PROGRAM=$PROBE
kt_start keys
run_cases "${UNKNOWN[@]}"

# Esc runs typed ahead, each in one write: exactly the keys typed, every
# Esc an Esc and the key after them once.
ESC_RUNS=(
    "1b 1b 1b 1b 4f 50|27 27 27 e59"
    "1b 1b 1b 1b 1b 4f 50|27 27 27 27 e59"
    "1b 1b 1b 1b 1b 1b 5b 36 7e|27 27 27 27 27 e81"
)
kt_start keys
kt_wait_row 1 "ready"
history=
for case in "${ESC_RUNS[@]}"; do
    # shellcheck disable=SC2086  # the bytes are words for send-keys
    kt_send -H ${case%%|*}
    history="$history${history:+ }${case#*|}"
    kt_wait_row 3 "$history"
done
kt_type "~"
kt_wait_exit

cat > "$KT_TMP/vt100.sh" << 'INNER'
#!/bin/sh
TERM=vt100 exec "$KT_BUILD/tests/terminal_probe" keys
INNER
chmod +x "$KT_TMP/vt100.sh"
export KT_BUILD
KT_PROGRAM=$KT_TMP/vt100.sh
kt_start
run_cases "${VT100_UNKNOWN[@]}"

# In the program: Alt-X on the main menu is no X, which would quit; the
# next key opens the guidance.
KT_PROGRAM=$KT_BIN
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send -H 1b 58
kt_send O
kt_wait_for "Esc  Paluu valikkoon"
kt_running || kt_fail "Alt-X ended the program"

# Special keys whose scan codes are menu letters (Shift-F5 X, Delete S,
# End O, Left K) are no commands: a bell each, the menu stays, and X quits.
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
menu=$(kt_capture)
kt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $KT_TMP/bells'"
rm -f "$KT_TMP/bells"
rung=0
for key in S-F5 DC End Left; do
    kt_send $key
    rung=$((rung + 1))
    kt_wait_bells $rung  # one key at a time: tmux may ring close bells as one
done
kt_running || kt_fail "a special key ended the program"
kt_expect_eq "$(kt_capture)" "$menu" "the menu after the special keys"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status after X"

kt_pass
