# A whole examination of both parts on a module of known answers: the part
# choice, every page with its heading and help line, every statement answered
# +, the results with a grade word per group, the penalty of the
# emergency-traffic group and the overall grade, and the review of the
# statements not answered correctly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

FX=$KT_TMP/fx
kt_fixture_module "$FX"
KT_PROGRAM=$FX/ktentti

HELP_FIRST="Enter  Seuraava │ PgDn  Seuraava sivu │ F10  Tarkasta │ Esc  Keskeytä"
HELP_MIDDLE="Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"
HELP_LAST="Enter  Seuraava │ PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"
HELP_VERY_LAST="PgUp  Edellinen sivu │ F10  Tarkasta │ Esc  Keskeytä"

# The pages of the examination, one entry per page: the group's title (or
# "Väiteryhmä N") and the letter and number that its statements carry. A
# group whose statements need more than the 22 rows of a page takes two.
pages=()
for part in 0 1; do
    declare -n titles=KT_FIXTURE_TITLES_$part sizes=KT_FIXTURE_SIZES_$part
    [ $part = 0 ] && letter=M || letter=L
    for ((g = 0; g < ${#sizes[@]}; g++)); do
        rows=0
        for ((s = 1; s <= sizes[g]; s++)); do
            lines=$((1 + (s % 3 == 0) + (s % 2)))  # text lines and explanation
            rows=$((rows + (lines + 1 > 3 ? lines + 1 : 3)))
        done
        title=${titles[g]:-"Väiteryhmä $((g + 1))"}
        entry="$title|$letter$(printf '%02d' $((g + 1)))"
        pages+=("$entry")
        [ $rows -le 22 ] || pages+=("$entry")
    done
    unset -n titles sizes
done

kt_start SU
kt_wait_screen "$(kt_load_screen fi "$FX/RAMAAR.txt" "$FX/RALIIK.txt")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send T
kt_wait_screen "Moduli koostuu osista

    1. RADIOAMATÖÖRIMÄÄRÄYKSET
    2. RADIOAMATÖÖRILIIKENNE

Valitse osat, jotka haluat nyt käydä läpi, antamalla näiden numerot.

Valitut osat:"
kt_type "1 2"
kt_send Enter

# ---- Every page: heading, help line, unanswered boxes; then + everywhere ------
count=${#pages[@]}
for ((k = 1; k <= count; k++)); do
    title=${pages[k - 1]%|*}
    prefix=${pages[k - 1]#*|}
    kt_wait_row 1 "$(kt_centred "     *** $title, sivu $k ***")"
    if [ $k = 1 ]; then help=$HELP_FIRST; elif [ $k -lt $count ]; then help=$HELP_MIDDLE; else help=$HELP_LAST; fi
    kt_wait_row 25 "$(kt_centred "$help")"
    kt_expect_eq "$(kt_row 2)" "" "row 2 of page $k"
    kt_expect_eq "$(kt_row 3)" "┌───┐" "row 3 of page $k"
    [[ $(kt_row 4) == "│ ? │ Väittämä $prefix"* ]] || kt_fail "row 4 of page $k is not an unanswered statement of group $prefix"
    # Taken answers move on; on the page's last statement they stay there.
    kt_type "++++++++"
    tries=0
    while kt_capture | grep -qF "│ ? │"; do
        tries=$((tries + 1))
        [ $tries -le 50 ] || kt_fail "page $k still has unanswered statements"
        sleep 0.1
    done
    [ "$(kt_capture | grep -cF "│ + │")" -gt 0 ] || kt_fail "page $k shows no + in its boxes"
    [ $k = $count ] || kt_send PgDn
done
# The cursor is on the very last statement of the examination.
kt_wait_row 25 "$(kt_centred "$HELP_VERY_LAST")"

# ---- Results ----------------------------------------------------------------------
kt_send F10
kt_wait_for "Kokonaisarvio on"
r0=$(kt_capture | grep -n "^Luvat: " | head -1 | cut -d: -f1)
[ -n "$r0" ] || kt_fail "no results line for the first group"
[ "$r0" -le 6 ] || kt_fail "the results begin on row $r0, too low for the screen"
left=("Luvat: tyydyttävä" "Sopimukset: erinomainen" "Palvelu: lisää opiskelua vaativa"
    "Tunnukset: oikeansuuntainen" "Tunnistus: heikko" "Liikenne: hyvä" "Viestit: erinomainen"
    "Ulkomailla: heikko" "Häiriöt: lähes tyydyttävä" "Laitteet: erinomainen"
    "Valvonta: lähes tyydyttävä" "Taajuudet: erinomainen" "Vastuu: erinomainen")
right=("Aakkoset: erinomainen" "Aika: erinomainen" "Raportit: erinomainen"
    "Yhteys: lisää opiskelua vaativa" "Q-lyhenteet: erinomainen" "Lyhenteet: erinomainen"
    "Hätäliikenne: heikko" "Toistimet: tyydyttävä" "Kaistat: erinomainen"
    "Kilpailut: erinomainen" "Kohta 11: erinomainen")
expected=$(
    for ((i = 0; i < 13; i++)); do
        kt_trim "$(kt_pad "${left[i]}" 40)${right[i]:-}"
        echo
    done
    echo
    echo
    echo "Vastasit 80 oikein 100:sta"
    echo "Saat -2 sakkopistettä hätäliikenteen vastauksistasi"
    echo
    echo "Kokonaisarvio on tyydyttävä"
    for ((r = r0 + 19; r <= 24; r++)); do echo; done
    kt_centred "Enter  Jatka"
)
kt_expect_eq "$(kt_capture | sed -n "$r0,25p")" "$expected" "results from row $r0"

# ---- Review -------------------------------------------------------------------------
kt_send Enter
kt_wait_row $((r0 + 19)) "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
kt_expect_eq "$(kt_row 25)" "" "help line at the review question"
kt_send K
review_screen() {  # statement text, explanation
    printf '┌───┐\n│ - │ %s\n└───┘\n\n      %s\n' "$1" "$2"
    for ((r = 6; r <= 24; r++)); do echo; done
    kt_centred "Enter  Seuraava │ Esc  Keskeytä"
}
# The first statement not answered correctly, in selection order: the one
# wrong statement of the first group, with its explanation.
kt_wait_screen "$(review_screen "Väittämä M01005 on väärä." "Selitys M01005.")"
# The correct answer and the statement in light cyan (colour 11), the
# explanation in cyan (colour 3).
E=$'\e'
SGR="$E\\[[0-9;]*m"
kt_capture_escapes | sed -n 2p | grep -qE "$E\\[(96|38;5;14)m($SGR)*│ - │" ||
    kt_fail "the box of the reviewed statement is not light cyan: $(kt_capture_escapes | sed -n 2p | cat -v)"
kt_capture_escapes | sed -n 2p | grep -qE "$E\\[(96|38;5;14)m($SGR)*Väittämä M01005" ||
    kt_fail "the reviewed statement is not light cyan: $(kt_capture_escapes | sed -n 2p | cat -v)"
kt_capture_escapes | sed -n 5p | grep -qE "$E\\[(36|38;5;6)m($SGR)*Selitys M01005" ||
    kt_fail "the explanation is not cyan: $(kt_capture_escapes | sed -n 5p | cat -v)"
# Enter: the next one, of the third group, which has no explanation.
kt_send Enter
kt_wait_screen "$(review_screen "Väittämä M03002 on väärä." "Väite on väärä!")"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"
kt_expect_terminal_restored

kt_pass
