# Started without a controlling terminal (setsid), the program gets no
# signal when the window changes size; it notices all the same while it
# waits for a key: the request to enlarge a small window, the screen back
# when it is large enough.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

command -v setsid > /dev/null || kt_fail "setsid is not installed"
cat > "$KT_TMP/no_ctty.sh" << 'INNER'
#!/bin/sh
exec setsid -w "$KT_BIN" SU
INNER
chmod +x "$KT_TMP/no_ctty.sh"
export KT_BIN
KT_PROGRAM=$KT_TMP/no_ctty.sh

kt_start
kt_wait_row 2 "$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")"
before=$(kt_capture)
kt_resize 60 20
kt_wait_for "Suurenna ikkuna 80 x 25 merkkiin"
kt_resize 80 25
kt_wait_row 2 "$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")"
kt_expect_eq "$(kt_capture)" "$before" "screen after the window is large again"

kt_pass
