# The paper examination on a module of known answers: the dialogue from the
# menu to the files, the statement sheet and the answer template as
# code-page-437 text with CR LF line ends, page headers and a closing form
# feed, the template's boxes on the lines of the sheet's boxes with the
# correct answers in them, and an existing file kept or overwritten on request.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

FX=$KT_TMP/fx
kt_fixture_module "$FX"
KT_PROGRAM=$FX/ktentti
declare -A answer
while read -r id a; do answer[$id]=$a; done < "$FX/answers"

cp437() { printf '%s' "$1" | iconv -f UTF-8 -t CP437; }

# check_pair SHEET TEMPLATE REFERENCE: both files line by line. A sheet line
# "      (  ) text" has the template line "      ( +)" or "( -)" by the correct
# answer of its statement; the second line of a statement (eleven blanks and
# text) has ten blanks in the template, later lines an empty one; every other
# line is the same in both. Pages begin with CR and a form feed and a header
# "Radioamatööritutkinto REFERENCE ... sivu k(N)". With no TEMPLATE, the sheet
# alone.
check_pair() {
    local LC_ALL=C sheet=$1 template=$2 reference=$3
    local -a s t
    mapfile -t s < "$sheet"
    if [ -n "$template" ]; then
        mapfile -t t < "$template"
        [ ${#s[@]} = ${#t[@]} ] || kt_fail "the sheet has ${#s[@]} lines and the template ${#t[@]}"
    fi
    local -a heads=("${s[0]%$'\r'}")
    local -A seen=()
    local i body head tbody thead id previous=other continued=0
    local box_re=$'^      \\(  \\) (V\x84itt\x84m\x84 ([ML][0-9]{5}) .*)$'
    for ((i = 0; i < ${#s[@]} - 1; i++)); do
        body=${s[i]%$'\r'} head=
        if [[ $body == *$'\r\f'* ]]; then head=${body#*$'\r\f'} body=${body%%$'\r\f'*}; heads+=("$head"); fi
        if [ -n "$template" ]; then
            tbody=${t[i]%$'\r'} thead=
            if [[ $tbody == *$'\r\f'* ]]; then thead=${tbody#*$'\r\f'} tbody=${tbody%%$'\r\f'*}; fi
            [ "$thead" = "$head" ] || kt_fail "line $((i + 1)): the template's page header differs from the sheet's"
        fi
        if [[ $body =~ $box_re ]]; then
            id=${BASH_REMATCH[2]}
            [ -n "${answer[$id]:-}" ] || kt_fail "line $((i + 1)) of the sheet: unknown statement $id"
            [ -z "${seen[$id]:-}" ] || kt_fail "statement $id is on the sheet twice"
            seen[$id]=1
            [ -z "$template" ] || [ "$tbody" = "      ( ${answer[$id]})" ] ||
                kt_fail "line $((i + 1)) of the template: \"$tbody\" for statement $id, whose answer is ${answer[$id]}"
            previous=box
        elif [[ $body == "           "[!\ ]* ]]; then
            [ "$previous" != other ] || kt_fail "line $((i + 1)) of the sheet continues no statement"
            if [ -n "$template" ]; then
                if [ $previous = box ]; then
                    [ "$tbody" = "          " ] || kt_fail "line $((i + 1)) of the template is not ten blanks"
                else
                    [ "$tbody" = "" ] || kt_fail "line $((i + 1)) of the template is not empty"
                fi
            fi
            continued=$((continued + 1))
            previous=continuation
        else
            [ -z "$template" ] || [ "$tbody" = "$body" ] ||
                kt_fail "line $((i + 1)) differs: sheet \"$body\", template \"$tbody\""
            previous=other
        fi
    done
    [ "${s[${#s[@]} - 1]}" = $'\f' ] || kt_fail "the sheet does not end with a line end and the form feed"
    [ ${#seen[@]} = 100 ] || kt_fail "the sheet holds ${#seen[@]} statements, not 100"
    [ $continued = "$LONG_STATEMENTS" ] || kt_fail "the sheet has $continued second lines, not $LONG_STATEMENTS"
    local n=${#heads[@]} k expected
    [ $n = "$(tr -cd '\f' < "$sheet" | wc -c)" ] || kt_fail "$n page headers, but a different number of form feeds"
    for ((k = 1; k <= n; k++)); do
        expected=$(printf '%-69s%s' "$(cp437 "      Radioamatööritutkinto $reference")" "sivu $k($n)")
        [ "${heads[k - 1]}" = "$expected" ] || kt_fail "the header of page $k reads \"${heads[k - 1]}\""
    done
    PAGES=$n
}

# Two-line statements of the fixture: every third of each group.
LONG_STATEMENTS=0
for n in "${KT_FIXTURE_SIZES_0[@]}" "${KT_FIXTURE_SIZES_1[@]}"; do LONG_STATEMENTS=$((LONG_STATEMENTS + n / 3)); done

kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"

# ---- The dialogue ----------------------------------------------------------------
kt_send K
kt_wait_row $KT_MENU_PROMPT_ROW "Valinta: K"
kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite:"
kt_type "KOE-1XXXXXXX"  # nine characters are taken, the rest ignored
kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite: KOE-1XXXX"
kt_send BSpace BSpace Left BSpace
kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite: KOE-1"
kt_send Enter
kt_paper_dialogue koe1.txt kaava1.txt

# ---- The two documents ----------------------------------------------------------
kt_expect_eq "$(ls "$KT_CWD" | tr '\n' ' ')" "kaava1.txt koe1.txt " "files in the current directory"
kt_check_document "$KT_CWD/koe1.txt"
kt_check_document "$KT_CWD/kaava1.txt"
check_pair "$KT_TMP/cp437/koe1.txt" "$KT_TMP/cp437/kaava1.txt" KOE-1
[ "$PAGES" -ge 2 ] || kt_fail "100 statements on $PAGES page"
# The first page: the header, the fields for the candidate, the first group.
(
    LC_ALL=C
    mapfile -t s < "$KT_TMP/cp437/koe1.txt"
    expected=("      $(cp437 K-moduli)" ""
        "      $(printf '%32s' '' | tr ' ' _)  $(printf '%30s' '' | tr ' ' _)"
        "      $(printf '%-32s' "Suku- ja etunimet")  Tutkintopaikkakunta" "" ""
        "      *** Luvat ***")
    for ((i = 0; i < ${#expected[@]}; i++)); do
        [ "${s[i + 1]%$'\r'}" = "${expected[i]}" ] || kt_fail "line $((i + 2)) of the sheet reads \"${s[i + 1]}\""
    done
    # Every group's heading once; the emergency-traffic group with its note.
    for title in "${KT_FIXTURE_TITLES_0[@]}" "${KT_FIXTURE_TITLES_1[@]:0:10}" "Väiteryhmä 11"; do
        heading=$(cp437 "      *** $title ***")$'\r'
        [ "$(printf '%s\n' "${s[@]}" | grep -cxF -- "$heading")" = 1 ] || kt_fail "the heading \"$title\" is not on the sheet once"
    done
    for ((i = 0; i < ${#s[@]}; i++)); do
        [ "${s[i]}" = "$(cp437 "      *** Hätäliikenne ***")"$'\r' ] && break
    done
    [ "${s[i + 1]}" = $'\t'"$(cp437 "Tässä ryhmässä virheellinen vastaus antaa miinuspisteen")"$'\r' ] ||
        kt_fail "the first note line of the emergency-traffic group reads \"${s[i + 1]}\""
    [ "${s[i + 2]}" = $'\t'"$(cp437 "ja tyhjä antaa 0 pistettä.")"$'\r' ] ||
        kt_fail "the second note line of the emergency-traffic group reads \"${s[i + 2]}\""
) || exit 1

# ---- An existing file: kept when the answer is no, overwritten on yes ------------
cp "$KT_CWD/koe1.txt" "$KT_TMP/koe1.before"
kt_send K
kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite:"
kt_type KOE-2
kt_send Enter
kt_wait_row $((KT_COMMAND_ROW + 2)) "Arvonko väittämät vai Valitsetko? A/V"
kt_send A
kt_wait_row 8 "Valitut osat:"
kt_type "2,1"  # traffic first; any separator will do
kt_send Enter
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_row 10 "Nimeä tiedosto koetekstille:"
kt_type koe1.txt
kt_send Enter
kt_wait_row 11 "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E"
kt_send E
kt_wait_row 12 "Kirjoittimelle vai Tiedostoksi? K/T"
cmp -s "$KT_CWD/koe1.txt" "$KT_TMP/koe1.before" || kt_fail "koe1.txt changed although it was not to be overwritten"
kt_send T
kt_wait_row 13 "Nimeä tiedosto koetekstille:"
kt_type koe1.txt
kt_send Enter
kt_wait_row 14 "Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E"
kt_send K
kt_wait_row 18 "Koeväittämät ovat nyt tiedostossa $KT_CWD/koe1.txt"
kt_wait_row 19 "Haluatko oikeiden vastausten kaavaimen? K/E"
kt_send E
kt_wait_row 20 "Haluatko väittämät myös ruotsiksi? K/E"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"
kt_check_document "$KT_CWD/koe1.txt"
check_pair "$KT_TMP/cp437/koe1.txt" "" KOE-2
# Traffic was chosen first: its first group heads the sheet.
(
    LC_ALL=C
    mapfile -t s < "$KT_TMP/cp437/koe1.txt"
    [ "${s[7]}" = "      *** Aakkoset ***"$'\r' ] || kt_fail "the second sheet does not begin with the traffic part: \"${s[7]}\""
) || exit 1
kt_expect_eq "$(ls "$KT_CWD" | tr '\n' ' ')" "kaava1.txt koe1.txt " "files after the second examination"

kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"
kt_expect_terminal_restored

kt_pass
