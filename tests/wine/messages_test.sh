# What the Windows programs write before the console is taken, under wine:
# --help in the display language (wine takes it from LC_ALL: fi_FI gives
# Finnish, sv_FI Swedish, any other English), with ä and ö right on the
# console and as UTF-8 when redirected, every line within 79 columns; and
# ktentti-data.exe, alone in its console as after a double-click, waits for
# a key before its window would close.
#     bash messages_test.sh PATH-TO-KTENTTI.EXE LINUX-BUILD-DIR
# ktentti-data.exe lies beside ktentti.exe; WINEPREFIX names a prepared prefix.
source "$(dirname "$0")/../e2e/lib.sh"
kt_init "$@"
KT_TIMEOUT=${KT_WINE_TIMEOUT:-30}
kt_settle_after_wine

# Wine reads the user's language and the terminal's character set from the
# locale, which must exist: the two are compiled here (package locales).
locales=$KT_TMP/locales
mkdir -p "$locales"
for l in fi_FI sv_FI; do
    localedef -i $l -f UTF-8 "$locales/$l.UTF-8" 2> /dev/null ||
        kt_fail "the locale $l.UTF-8 cannot be compiled (install the package locales)"
done
in_locale() {  # in_locale LOCALE COMMAND...
    local l=$1
    shift
    LOCPATH=$locales LC_ALL=$l LANG=$l "$@"
}
printf '#!/bin/sh\nl=$1\nshift\nLOCPATH=%s LC_ALL=$l LANG=$l exec wine "$@"\n' "$locales" > "$KT_TMP/in-locale"
chmod +x "$KT_TMP/in-locale"
KT_PROGRAM=$KT_TMP/in-locale
data_tool=$(dirname "$KT_BIN")/ktentti-data.exe

# locale ; first line ; a line with ä and ö
while IFS=';' read -r locale first umlauts; do
    # On the console: what the terminal shows is what the console holds;
    # the window is tall enough for the whole help.
    KT_ROWS=40 kt_start "$locale" "$KT_BIN" --help
    kt_wait_row 1 "$first"
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 0 "--help in $locale"
    kt_shows "$umlauts" || kt_fail "--help in $locale on the console lacks \"$umlauts\""
    # Redirected: UTF-8, lines of at most 79 characters.
    out=$(in_locale "$locale" wine "$KT_BIN" --help < /dev/null | tr -d '\r') || kt_fail "--help in $locale failed"
    kt_expect_eq "$(head -n 1 <<< "$out")" "$first" "redirected --help in $locale"
    grep -qF -- "$umlauts" <<< "$out" || kt_fail "redirected --help in $locale lacks \"$umlauts\" as UTF-8"
    long=$(LC_ALL=C.UTF-8 grep -E '^.{80}' <<< "$out")
    [ -z "$long" ] || kt_fail "--help in $locale has lines over 79 columns: $long"
done << 'TABLE'
fi_FI.UTF-8;Käyttö: ktentti [SU | SV] [BW];ruotsiksi, 80 x 25 merkin näytölle.
sv_FI.UTF-8;Användning: ktentti [SU | SV] [BW];Övningsprogram för K-modulen i radioamatörexamen, på finska och svenska,
C.UTF-8;Usage: ktentti [SU | SV] [BW];Practice for the K-module of the Finnish radio-amateur licence examination,
TABLE

# ---- ktentti-data.exe alone in its console --------------------------------
kt_start C.UTF-8 "$data_tool"
kt_wait_for "Paina jotakin näppäintä / Tryck på en tangent"
kt_shows "ktentti-data: no command given" || kt_fail "the data tool's usage is not on the screen"
kt_running || kt_fail "the data tool ended before a key"
kt_send x
kt_wait_exit
kt_expect_eq "$KT_STATUS" 2 "the data tool's status without a command"
# Redirected, as from a script, it waits for nothing.
status=0
timeout 60 wine "$data_tool" verify "$KT_TMP/none" < /dev/null > /dev/null 2>&1 || status=$?
kt_expect_eq "$status" 1 "the data tool's status for a missing file, redirected"
kt_pass
