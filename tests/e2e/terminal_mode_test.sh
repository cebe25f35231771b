# The terminal is given back as it was found: after a normal end, after the
# abnormal termination and after the signals that end the program; what the
# program showed last stays readable, with the shell's text below it.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

# The program alone in a folder, so that its data files are only the ones
# a case puts there.
kt_program_in "$KT_TMP/prog"

# ---- Normal end: nothing found, Enter at the closing prompt and at the list
# of the folders searched ------------------------------------------------------
kt_start SU
kt_wait_for "Tiedosto 'RAMAAR' on kateissa"
kt_wait_for "Enter  Jatka"
[ "$(kt_tmux display -p -t kt '#{cursor_flag}')" = 1 ] || kt_fail "the cursor is hidden"
kt_send Enter
kt_wait_row 1 "Tiedostoja etsittiin näistä kansioista:"
kt_expect_eq "$(kt_row 3)" "   $KT_TMP/prog/" "the first folder searched: the program's own"
kt_expect_eq "$(kt_row 4)" "   $KT_CWD" "the second: the current directory"
kt_send Enter
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status with no data files"
kt_expect_terminal_restored
# The program cleared its screen last, so nothing of it comes back.
kt_expect_eq "$(kt_capture | tr -d '\n')" "" "screen after a normal end"

# ---- A whole run on the bundled sample module: both parts, status 3 -----------
if [ -e "$(dirname "$KT_BIN")/RAMAAR" ] && [ -e "$(dirname "$KT_BIN")/RALIIK" ]; then
    KT_PROGRAM=$KT_BIN
    kt_start SU
    kt_wait_for "Enter  Jatka" 20
    kt_send Enter
    kt_wait_row 3 "PÄÄVALIKKO"
    kt_send X
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 3 "exit status after loading both parts"
    kt_expect_terminal_restored
    KT_PROGRAM=$KT_TMP/prog/ktentti
fi

# ---- Raw mode: Ctrl-C and Ctrl-S are keys, not signals ------------------------
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
# The answer after them is still taken: nothing stopped, paused or ended it.
kt_send C-c C-s C-z C-\\ 1
kt_wait_for "HARJOITTELU RADIOAMATÖÖRITUTKINNON"
kt_running || kt_fail "a control key ended the program"

# ---- Signals while the program waits for a key ------------------------------
# Every one that ends the program, and the faults (sent here, as a crash
# would raise them). SIGTERM and SIGHUP are ordinary ends: the user's
# screen comes back as after a normal end; after the others the last screen
# stays readable. SIGPIPE ends nothing.
for case in "TERM 143" "HUP 129" "INT 130" "QUIT 131" "USR1 138" "ALRM 142" "XCPU 152" "RTMIN 162" \
            "SEGV 139" "ABRT 134"; do
    set -- $case
    kt_start
    kt_wait_row 1 "Valitse kieli ... Välj språk"
    kill -"$1" "$(kt_pid)"
    kt_wait_exit
    # A sanitizer build reports a fault itself, below the screen, and ends
    # with its own status.
    sanitizer_report=no
    if [ "$1" = SEGV ] || [ "$1" = ABRT ]; then
        [ "$KT_STATUS" = 1 ] && sanitizer_report=yes
    fi
    [ $sanitizer_report = yes ] || kt_expect_eq "$KT_STATUS" "$2" "exit status after SIG$1"
    kt_expect_terminal_restored
    kt_expect_eq "$(kt_tmux display -p -t kt '#{alternate_on}')" 0 "alternate screen after SIG$1"
    if [ "$1" = TERM ] || [ "$1" = HUP ]; then
        # Only what the shell says of the end ("Terminated") may be there.
        kt_expect_eq "$(kt_capture | grep -c 'Valitse kieli\|Svenska')" 0 "the program's rows after SIG$1"
    elif [ $sanitizer_report = no ]; then
        kt_expect_eq "$(kt_row 1)" "Valitse kieli ... Välj språk" "first row after SIG$1"
        kt_expect_eq "$(kt_row 4)" "   2. Svenska" "fourth row after SIG$1"
    fi
done
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
kill -PIPE "$(kt_pid)"
kt_send 1
kt_wait_for "HARJOITTELU RADIOAMATÖÖRITUTKINNON"
kt_running || kt_fail "SIGPIPE ended the program"

# ---- The terminal hangs up while SIGHUP is ignored (as under nohup) -----------
# The program must end, not go on reading a line that is gone.
cat > "$KT_TMP/nohup.sh" << 'EOF2'
#!/bin/sh
trap '' HUP
exec "$KT_TMP/prog/ktentti" "$@"
EOF2
chmod +x "$KT_TMP/nohup.sh"
export KT_TMP
KT_PROGRAM=$KT_TMP/nohup.sh
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
pid=$(kt_pid)
kt_tmux kill-session -t kt
KT_RUN=  # the window is gone: nothing to show on failure
# Gone, or a zombie waiting for its parent.
ended() {
    local state
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2> /dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}
kt_wait_until 5 ended || kt_fail "the program went on after its terminal hung up"
KT_PROGRAM=$KT_TMP/prog/ktentti

# ---- Abnormal termination: a damaged data file --------------------------------
printf 'no end byte here\r\n' > "$KT_TMP/prog/RAMAAR"
kt_start SU
kt_wait_exit 20
kt_expect_eq "$KT_STATUS" 3 "exit status after a damaged file"
kt_expect_terminal_restored
screen=$(kt_capture)
damaged=$(grep -nF "Tiedosto 'RAMAAR' ei ole alkuperäinen." <<< "$screen" | head -1 | cut -d: -f1)
abnormal=$(grep -nxF "Abnormal program termination" <<< "$screen" | head -1 | cut -d: -f1)
[ -n "$damaged" ] || kt_fail "the rejection message did not stay on the screen"
[ -n "$abnormal" ] || kt_fail "\"Abnormal program termination\" is not on a line of its own"
[ "$abnormal" -gt "$damaged" ] || kt_fail "\"Abnormal program termination\" is not below the screen"

kt_pass
