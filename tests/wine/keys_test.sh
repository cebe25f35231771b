# The Windows console backend's keys, through the Windows build's
# terminal_probe under wine: the console's key events become the keyboard's
# bytes, special keys the zero byte and the scan code, by virtual-key code;
# a character the code page lacks gives no byte but a beep.
#     bash keys_test.sh PATH-TO-TERMINAL_PROBE.EXE LINUX-BUILD-DIR
# Wine's terminal console delivers no lone Esc, no VT220 Home and End
# (ESC [1~, ESC [4~) and no Linux-console F1..F5, and it leaves Ctrl-C and
# Ctrl-Z to the terminal's signals; those keys are left out here.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/probe.sh"
kt_init "$@"
kt_probe_under_wine

# Each case: the keys as tmux send-keys takes them, then the bytes the probe
# shows; "-" for none (a character the code page lacks).
KEY_CASES=(
    "Up|0 k1 72" "Down|0 k1 80" "Left|0 k1 75" "Right|0 k1 77" "PPage|0 k1 73"
    "NPage|0 k1 81" "IC|0 k1 82" "DC|0 k1 83" "BTab|0 k1 15" "F1|0 k1 59"
    "F5|0 k1 63" "F10|0 k1 68" "F11|0 k1 133" "F12|0 k1 134" "S-F1|0 k1 84"
    "S-F10|0 k1 93" "S-F11|0 k1 135" "S-F12|0 k1 136" "Enter|13" "Tab|9"
    "BSpace|8" "C-h|8" "C-a|1" "C-s|19" "C-q|17" "C-v|22" "C-w|23" "C-j|10"
    "-l a|97" "-l +|43" "-l ä|132" "-l Ö|153" "-l å|134" "-l é|130" "-l €|-"
    "-l x|120" "C-Space|0 k1 3" "-H 1b 5b 48|0 k1 71" "-H 1b 5b 46|0 k1 79"
    "-H 1b 4f 48|0 k1 71" "-H 7f|8"
)

kt_expect_keys "$KT_TIMEOUT" "${KEY_CASES[@]}"

# A character the code page lacks beeps (wine rings the terminal's bell for
# the console's beep); the next key is the first one read.
kt_start keys
kt_wait_row 1 "ready"
kt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $KT_TMP/bells'"
kt_type "€"
kt_wait_until "$KT_TIMEOUT" test -s "$KT_TMP/bells" || kt_fail "no beep for a character the code page lacks"
kt_type "a"
kt_wait_row 2 "1: 97"
kt_type "~"
kt_wait_exit
kt_pass
