# What the tests of the real backends through terminal_probe (a small
# program of their own) share, on the terminal and on the Windows console
# alike. Sourced after lib.sh and kt_init.

# kt_probe_of_build: the probe to run is the one built for this system.
kt_probe_of_build() {
    KT_PROGRAM=$KT_BUILD/tests/terminal_probe
    [ -x "$KT_PROGRAM" ] || kt_fail "no terminal_probe in $KT_BUILD/tests"
}

# kt_probe_under_wine: the probe to run is the Windows build's (KT_BIN),
# through wine, whose start takes longer than any wait of lib.sh allows.
kt_probe_under_wine() {
    KT_TIMEOUT=${KT_WINE_TIMEOUT:-30}
    kt_settle_after_wine
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$KT_BIN" > "$KT_TMP/probe"
    chmod +x "$KT_TMP/probe"
    KT_PROGRAM=$KT_TMP/probe
}

# kt_expect_keys LIMIT CASE...: each case is the keys as tmux send-keys
# takes them, "|", then the bytes the probe shows for them ("-" for none,
# a character the code page lacks), waited for up to LIMIT seconds. Then
# the probe ends and the terminal is as it was.
kt_expect_keys() {
    local limit=$1 case keys bytes shown=0
    shift
    kt_start keys
    kt_wait_row 1 "ready"
    for case in "$@"; do
        keys=${case%%|*}
        bytes=${case#*|}
        # shellcheck disable=SC2086  # the keys are words for send-keys
        kt_send $keys
        [ "$bytes" = - ] && continue  # the next key's number shows that none came
        shown=$((shown + 1))
        kt_wait_row 2 "$shown: $bytes" "$limit"
    done
    kt_type "~"
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 0 "exit status of the key probe"
    kt_wait_for "stopped"
    kt_expect_terminal_restored
}

# kt_probe_screen MODE: the probe draws its screen in MODE, the
# bottom-right cell last, and writes the glyph rows it drew to
# $KT_TMP/glyphs.
kt_probe_screen() {
    kt_start "$1" "$KT_TMP/glyphs"
    kt_wait_row 25 "$(printf 'b%.0s' $(seq 79))Z"
}

# The screen drawn without scrolling, every glyph where the probe put it.
kt_expect_glyph_rows() {
    local line
    kt_expect_eq "$(kt_row 1)" "TOP" "top row after the bottom-right cell"
    for line in $(seq 1 8); do
        kt_expect_eq "$(kt_row $((line + 2)))" "$(sed -n "${line}p" "$KT_TMP/glyphs")" "glyph row $line"
    done
}
