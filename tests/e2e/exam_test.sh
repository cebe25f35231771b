# A whole examination of both parts on a module of known answers, in Finnish
# and in Swedish: the part choice, every page with its heading and help line,
# every statement answered +, the results with a grade word per group, the
# penalty of the emergency-traffic group and the overall grade, and the
# review of the statements not answered correctly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

FX=$KT_TMP/fx
kt_fixture_module "$FX"
# The same statements serve as the Swedish files.
cp "$FX/RAMAAR" "$FX/RABEST"
cp "$FX/RALIIK" "$FX/RATRAF"
KT_PROGRAM=$FX/ktentti

# The texts of each language, by the same keys.
declare -A FI=(
    [arg]=SU [sheet]=sivu [group]=Väiteryhmä [point]=Kohta [yes]=K
    [help_first]="Enter  Seuraava │ PgDn  Seuraava sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
    [help_middle]="Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"
    [help_last]="Enter  Seuraava │ PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
    [help_very_last]="PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
    [check]=F10
    [help_continue]="Enter  Jatka" [help_review]="Enter  Seuraava │ Esc  Keskeytä"
    [choice]="Moduli koostuu osista

    1. RADIOAMATÖÖRIMÄÄRÄYKSET
    2. RADIOAMATÖÖRILIIKENNE

Valitse osat, jotka haluat nyt käydä läpi, antamalla näiden numerot.

Valitut osat:"
    [total]="Vastasit 80 oikein 100:sta"
    [penalty]="Saat -2 sakkopistettä hätäliikenteen vastauksistasi"
    [overall]="Kokonaisarvio on"
    [question]="Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
    [wrong]="Väite on väärä!"
    [0]=heikko [1]="lisää opiskelua vaativa" [2]=oikeansuuntainen [3]="lähes tyydyttävä"
    [4]=tyydyttävä [5]=hyvä [6]=erinomainen
)
declare -A SV=(
    [arg]=SV [sheet]=sida [group]=Påståendegrupp [point]=Punkt [yes]=J
    [help_first]="Enter  Nästa │ PgDn  Följande sida │ F10/^D  Granska │ Esc  Avbryt"
    [help_middle]="Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10/^D Granska │Esc  Avbryt"
    [help_last]="Enter  Nästa │ PgUp  Föregående sida │ F10/^D  Granska │ Esc  Avbryt"
    [help_very_last]="PgUp  Föregående sida │ F10/^D  Granska │ Esc  Avbryt"
    [check]=C-d  # the second key for F10, which some terminals keep for their menu
    [help_continue]="Enter  Fortsätt" [help_review]="Enter  Nästa │ Esc  Avbryt"
    [choice]="Modulen innehåller delarna

    1. AMATÖRRADIOFÖRESKRIFTER
    2. AMATÖRRADIOTRAFIK

Välj de delar, som Du nu vill gå igenom, genom att ange deras nummer.

Utvalda delar:"
    [total]="Du svarade 80 rätt av 100"
    [penalty]="Du får -2 minuspoänger för dina nödtrafikens svar"
    [overall]="Totalvärdering är"
    [question]="Skall jag visa påståendena, som Du svarade fel? J/N"
    [wrong]="Det stämmer inte!"
    [0]=svagt [1]="mera studier fordras" [2]="Du är på rätt väg" [3]="nästan nöjesaktigt"
    [4]=nöjaktigt [5]=bra [6]=utmärkt
)

# Answering + everywhere: the grade (0 weakest to 6 best) of every group.
# Score and maximum, grade = (10 × score + maximum / 2) / maximum − 4:
# 4/5 → 4, 2/2 → 6, 1/2 → 1, 5/8 → 2, 0/5 → 0, 7/8 → 5, 4/6 → 3, 2/3 → 3;
# the emergency-traffic group: 4 right, 2 wrong, so 4 − 2 = 2 of 6 → 0.
GRADES_0=(4 6 1 2 0 5 6 0 3 6 3 6 6)
GRADES_1=(6 6 6 1 6 6 0 4 6 6 6)
OVERALL=4  # 78 of 100, from 80 right and the penalty of 2

# The pages of the examination, one entry per page: the group's title (empty
# when it has none), its number, and the letter of its part. A group whose
# statements need more than the 22 rows of a page takes two.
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
        entry="${titles[g]}|$((g + 1))|$letter"
        pages+=("$entry")
        [ $rows -le 22 ] || pages+=("$entry")
    done
    unset -n titles sizes
done

# run_exam LANG: the whole examination and its review, then quit.
run_exam() {
    local -n t=${1^^}
    kt_start "${t[arg]}"
    if [ "$1" = fi ]; then
        kt_wait_screen "$(kt_load_screen fi "$FX/RAMAAR.txt" "$FX/RALIIK.txt")" 15
    else
        kt_wait_screen "$(kt_load_screen sv "$FX/RAMAAR.txt" "$FX/RALIIK.txt")" 15
    fi
    kt_send Enter
    kt_wait_screen "$(kt_menu_screen "$1")"
    kt_send T
    kt_wait_screen "${t[choice]}"
    kt_type "1 2"
    kt_send Enter

    # ---- Every page: heading, help line, unanswered boxes; then + everywhere ----
    local count=${#pages[@]} k title number letter help
    for ((k = 1; k <= count; k++)); do
        IFS='|' read -r title number letter <<< "${pages[k - 1]}"
        [ -n "$title" ] || title="${t[group]} $number"
        kt_wait_row 1 "$(kt_centered "     *** $title, ${t[sheet]} $k ***")"
        if [ $k = 1 ]; then help=${t[help_first]}; elif [ $k -lt $count ]; then help=${t[help_middle]}; else help=${t[help_last]}; fi
        kt_wait_row 25 "$(kt_centered "$help")"
        kt_expect_eq "$(kt_row 2)" "" "row 2 of page $k"
        kt_expect_eq "$(kt_row 3)" "┌───┐" "row 3 of page $k"
        [[ $(kt_row 4) == "│ ? │ Väittämä $letter$(printf '%02d' "$number")"* ]] ||
            kt_fail "row 4 of page $k is not an unanswered statement of group $number"
        # Taken answers move on; on the page's last statement they stay there.
        kt_type "++++++++"
        kt_wait_until 5 kt_all_answered || kt_fail "page $k still has unanswered statements"
        [ "$(kt_capture | grep -cF "│ + │")" -gt 0 ] || kt_fail "page $k shows no + in its boxes"
        [ $k = $count ] || kt_send PgDn
    done
    # The cursor is on the very last statement of the examination.
    kt_wait_row 25 "$(kt_centered "${t[help_very_last]}")"

    # ---- Results ------------------------------------------------------------------
    kt_send "${t[check]}"
    kt_wait_for "${t[overall]}"
    local r0 r i
    r0=$(kt_capture | grep -n "^${KT_FIXTURE_TITLES_0[0]}: " | head -1 | cut -d: -f1)
    [ -n "$r0" ] || kt_fail "no results line for the first group"
    [ "$r0" -le 6 ] || kt_fail "the results begin on row $r0, too low for the screen"
    local expected left right
    expected=$(
        for ((i = 0; i < 13; i++)); do
            left="${KT_FIXTURE_TITLES_0[i]}: ${t[${GRADES_0[i]}]}"
            right=
            if [ $i -lt ${#GRADES_1[@]} ]; then
                title=${KT_FIXTURE_TITLES_1[i]}
                [ -n "$title" ] || title=$(printf '%s %2d' "${t[point]}" $((i + 1)))
                right="$title: ${t[${GRADES_1[i]}]}"
            fi
            kt_trim "$(kt_pad "$left" 40)$right"
            echo
        done
        echo
        echo
        echo "${t[total]}"
        echo "${t[penalty]}"
        echo
        echo "${t[overall]} ${t[$OVERALL]}"
        for ((r = r0 + 19; r <= 24; r++)); do echo; done
        kt_centered "${t[help_continue]}"
    )
    kt_expect_eq "$(kt_capture | sed -n "$r0,25p")" "$expected" "results from row $r0"

    # ---- Review ---------------------------------------------------------------------
    kt_send Enter
    kt_wait_row $((r0 + 19)) "${t[question]}"
    kt_expect_eq "$(kt_row 25)" "" "help line at the review question"
    kt_send "${t[yes],,}"  # in lower case, as good as upper case
    review_screen() {  # statement text, explanation
        printf '┌───┐\n│ - │ %s\n└───┘\n\n      %s\n' "$1" "$2"
        for ((r = 6; r <= 24; r++)); do echo; done
        kt_centered "${t[help_review]}"
    }
    # The first statement not answered correctly, in selection order: the one
    # wrong statement of the first group, with its explanation.
    kt_wait_screen "$(review_screen "Väittämä M01005 on väärä." "Selitys M01005.")"
    # The correct answer and the statement in light cyan (color 11), the
    # explanation in cyan (color 3).
    local E=$'\e' SGR
    SGR="$E\\[[0-9;]*m"
    kt_capture_escapes | sed -n 2p | grep -qE "$E\\[(96|38;5;87)m($SGR)*│ - │" ||
        kt_fail "the box of the reviewed statement is not light cyan: $(kt_capture_escapes | sed -n 2p | cat -v)"
    kt_capture_escapes | sed -n 2p | grep -qE "$E\\[(96|38;5;87)m($SGR)*Väittämä M01005" ||
        kt_fail "the reviewed statement is not light cyan: $(kt_capture_escapes | sed -n 2p | cat -v)"
    kt_capture_escapes | sed -n 5p | grep -qE "$E\\[(36|38;5;37)m($SGR)*Selitys M01005" ||
        kt_fail "the explanation is not cyan: $(kt_capture_escapes | sed -n 5p | cat -v)"
    # Enter: the next one, of the third group, which has no explanation.
    kt_send Enter
    kt_wait_screen "$(review_screen "Väittämä M03002 on väärä." "${t[wrong]}")"
    kt_send Escape
    kt_wait_screen "$(kt_menu_screen "$1")"
    kt_send X
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 3 "exit status"
    kt_expect_terminal_restored
}

run_exam fi
run_exam sv

kt_pass
