# Start-up: --help and --version, no terminal, the language question and the
# title screens in both languages.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

# ---- Before the terminal is taken ------------------------------------------
out=$(LC_ALL='' LC_MESSAGES='' LANG=C.UTF-8 "$KT_BIN" --help) || kt_fail "--help did not exit 0"
for word in "SU" "SV" "BW" "--version" "ignored" "PgDn" "F10" "KTENTTI_DATA" \
    "XDG_DATA_HOME" "XDG_DATA_DIRS" "/share/ktentti" "The manual: man"; do
    grep -qF -- "$word" <<< "$out" || kt_fail "--help does not mention $word"
done
# Before an install the manual is the source tree's page, which is there.
manual=$(sed -n 's/^The manual: //p' <<< "$out")
case $manual in
"man -l "*) [ -f "${manual#man -l }" ] || kt_fail "--help names a manual that is not there: $manual" ;;
"man ktentti") ;;
*) kt_fail "--help names the manual as \"$manual\"" ;;
esac
# The help in the language of the messages' locale: the first of LC_ALL,
# LC_MESSAGES and LANG that is set; English for any other.
for case in "fi_FI.UTF-8|||Käyttö: ktentti [SU | SV] [BW]" "sv_FI.UTF-8|||Användning: ktentti [SU | SV] [BW]" \
    "de_DE.UTF-8|||Usage: ktentti [SU | SV] [BW]" "fi_FI.UTF-8||sv_SE.UTF-8|Användning: ktentti [SU | SV] [BW]" \
    "sv_SE.UTF-8|C.UTF-8||Usage: ktentti [SU | SV] [BW]" "en_GB.UTF-8|fi_FI||Käyttö: ktentti [SU | SV] [BW]"; do
    IFS='|' read -r lang messages all first <<< "$case"
    out=$(LANG=$lang LC_MESSAGES=$messages LC_ALL=$all "$KT_BIN" --help) || kt_fail "--help in $lang did not exit 0"
    kt_expect_eq "$(head -n 1 <<< "$out")" "$first" "--help with LANG=$lang LC_MESSAGES=$messages LC_ALL=$all"
    grep -qF "$manual" <<< "$out" || kt_fail "--help in $lang does not name the manual"
done
out=$("$KT_BIN" --version) || kt_fail "--version did not exit 0"
kt_expect_eq "$(head -n 1 <<< "$out")" "ktentti $KT_VERSION" "--version"
grep -qF "License MIT" <<< "$out" || kt_fail "--version does not name the licence: $out"
licence=$(tr '\n' ' ' <<< "$out" | sed -n 's/.*the full text is in \(.*LICENSE\)\. .*/\1/p')
[ -f "$licence" ] || kt_fail "--version names a licence that is not there: $out"
! grep -qF "Debian package ktentti" <<< "$out" || kt_fail "--version names a package that no archive has"
out=$("$KT_BIN" SU --version) || kt_fail "--version after SU did not exit 0"
kt_expect_eq "$(head -n 1 <<< "$out")" "ktentti $KT_VERSION" "--version after SU"
# The third argument is ignored like any other after the second: the
# program starts, and without a terminal says so.
for option in --help --version; do
    status=0
    out=$("$KT_BIN" SU BW "$option" < /dev/null 2> /dev/null) || status=$?
    kt_expect_eq "$status" 4 "exit status with $option as the third argument"
    kt_expect_eq "$out" "" "output with $option as the third argument"
done

# Without a terminal: standard input, or output, or both elsewhere.
expected="ktentti: needs a terminal on standard input and output"
"$KT_BIN" < /dev/null > "$KT_TMP/out" 2> "$KT_TMP/err"
kt_expect_eq "$?" 4 "exit status without a terminal"
kt_expect_eq "$(cat "$KT_TMP/err")" "$expected" "message without a terminal"
[ ! -s "$KT_TMP/out" ] || kt_fail "something was written to standard output without a terminal"

# Standard input is the terminal, standard output a file.
cat > "$KT_TMP/to_file.sh" << 'INNER'
#!/bin/sh
exec "$KT_BIN" SU > "$KT_TMP/tty_out" 2> "$KT_TMP/tty_err"
INNER
chmod +x "$KT_TMP/to_file.sh"
export KT_BIN KT_TMP
KT_PROGRAM=$KT_TMP/to_file.sh
kt_start
kt_wait_exit
kt_expect_eq "$KT_STATUS" 4 "exit status with output to a file"
kt_expect_eq "$(cat "$KT_TMP/tty_err")" "$expected" "message with output to a file"
kt_expect_terminal_restored

# A terminal whose type the terminal library does not know.
cat > "$KT_TMP/unknown_term.sh" << 'INNER'
#!/bin/sh
TERM=no-such-terminal exec "$KT_BIN" SU 2> "$KT_TMP/term_err"
INNER
chmod +x "$KT_TMP/unknown_term.sh"
KT_PROGRAM=$KT_TMP/unknown_term.sh
kt_start
kt_wait_exit
kt_expect_eq "$KT_STATUS" 4 "exit status with an unknown terminal type"
kt_expect_eq "$(cat "$KT_TMP/term_err")" \
    "ktentti: the terminal type in TERM is not known to the terminal library" \
    "message with an unknown terminal type"
kt_expect_terminal_restored

# TERM unset, or naming a terminal that cannot move the cursor: one line and
# status 4 before anything is drawn.
cat > "$KT_TMP/bad_term.sh" << 'INNER'
#!/bin/sh
if [ "$1" = unset ]; then unset TERM; else TERM=$1; export TERM; fi
exec "$KT_BIN" SU 2> "$KT_TMP/bad_err"
INNER
chmod +x "$KT_TMP/bad_term.sh"
KT_PROGRAM=$KT_TMP/bad_term.sh
while read -r term message; do
    kt_start "$term"
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 4 "exit status with TERM $term"
    kt_expect_eq "$(cat "$KT_TMP/bad_err")" "$message" "message with TERM $term"
    kt_expect_eq "$(LC_ALL=C.UTF-8 awk 'length > 79' "$KT_TMP/bad_err")" "" \
        "the message with TERM $term, longer than a row of the terminal"
    kt_expect_eq "$(kt_capture | tr -d ' \n')" "" "the screen with TERM $term"
    kt_expect_terminal_restored
done << 'CASES'
unset ktentti: TERM is not set; it must name the terminal, such as xterm
dumb ktentti: the terminal in TERM cannot move the cursor; one that can is needed
CASES
KT_PROGRAM=$KT_BIN

# ---- The language question ----------------------------------------------------
kt_start
kt_wait_row 1 "Valitse kieli ... Välj språk"
kt_expect_eq "$(kt_row 3)" "   1. Suomi" "row 3 of the language question"
kt_expect_eq "$(kt_row 4)" "   2. Svenska" "row 4 of the language question"
kt_expect_eq "$(kt_row 6)" "Valinta ... Val:" "row 6 of the language question"
kt_send 2
kt_wait_row 2 "$(kt_centered "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL")"
kt_expect_eq "$(kt_row 3)" "$(kt_centered "Version $KT_VERSION")" "Swedish version line"

# ---- Language from the command line: no question ------------------------------
kt_start SU
kt_wait_row 2 "$(kt_centered "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN")"
kt_expect_eq "$(kt_row 1)" "" "row 1 with the language given"
kt_expect_eq "$(kt_row 3)" "$(kt_centered "Versio $KT_VERSION")" "Finnish version line"

kt_start svenska
kt_wait_row 2 "$(kt_centered "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL")"

# ---- Color, and BW: the title in bright white, or drawn without colors ------
esc=$(printf '\033')
kt_start SU
kt_wait_for "HARJOITTELU"
kt_capture_escapes | sed -n 2p | grep -qE "${esc}\[(97|38;5;231)m(${esc}\[40m)?HARJOITTELU" ||
    kt_fail "the title is not bright white: $(kt_capture_escapes | sed -n 2p | cat -v)"
kt_start SU BW
kt_wait_for "HARJOITTELU"
if kt_capture_escapes | grep -q "${esc}\[[0-9;]*[34][0-9]m"; then
    kt_fail "colors on a monochrome display: $(kt_capture_escapes | sed -n 2p | cat -v)"
fi

kt_pass
