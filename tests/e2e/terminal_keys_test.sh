# The terminal backend's keys in a real terminal, through a small program of
# its own (terminal_probe): plain keys arrive as their code page 437 byte,
# special keys as the zero byte and the scan code.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
kt_init "$@"
kt_probe_of_build

# ---- Keys ---------------------------------------------------------------------
# Each case: the keys as tmux send-keys takes them, then the bytes the probe
# shows; "-" for none (a character the code page lacks). Ctrl-Z is no key:
# it suspends (suspend_test).
KEY_CASES=(
    "Up|0 k1 72" "Down|0 k1 80" "Left|0 k1 75" "Right|0 k1 77" "PPage|0 k1 73"
    "NPage|0 k1 81" "Home|0 k1 71" "End|0 k1 79" "IC|0 k1 82" "DC|0 k1 83"
    "BTab|0 k1 15" "F1|0 k1 59" "F2|0 k1 60" "F3|0 k1 61" "F4|0 k1 62"
    "F5|0 k1 63" "F6|0 k1 64" "F7|0 k1 65" "F8|0 k1 66" "F9|0 k1 67"
    "F10|0 k1 68" "F11|0 k1 133" "F12|0 k1 134" "Enter|13" "Escape|27"
    "Tab|9" "BSpace|8" "C-h|8" "C-a|1" "C-c|3" "C-s|19" "C-q|17"
    "C-v|22" "C-w|23" "C-j|10" "-l a|97" "-l +|43" "-l ä|132" "-l Ö|153"
    "-l å|134" "-l é|130" "-l €|-" "-l x|120" "C-Space|0 k1 3"
    # Sequences some terminals send whatever their terminfo entry says.
    "-H 1b 5b 41|0 k1 72" "-H 1b 5b 31 7e|0 k1 71" "-H 1b 5b 34 7e|0 k1 79"
    "-H 1b 4f 46|0 k1 79" "-H 1b 5b 5b 41|0 k1 59" "-H 1b 5b 31 31 7e|0 k1 59"
    "-H 7f|8" "-H 08|8"
)

kt_expect_keys 3 "${KEY_CASES[@]}"

kt_pass
