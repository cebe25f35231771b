# A whole examination of both parts on the bundled sample, in Finnish: every
# page answered + however many statements it holds, the results with a grade
# word per group worked out from the statements the review then shows (every
# one of them, in order, is a statement whose correct answer is -), the
# total line and the overall grade.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample
S=$KT_TMP/src
mkdir -p "$S"
declare -A KT_KNOWN=()
kt_unpack "$KT_BUILD/RAMAAR" > "$S/RAMAAR.txt"
kt_unpack "$KT_BUILD/RALIIK" > "$S/RALIIK.txt"
kt_sample_part 0 "$S/RAMAAR.txt"
kt_sample_part 1 "$S/RALIIK.txt"

HELP_FIRST="Enter  Seuraava │ PgDn  Seuraava sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
HELP_MIDDLE="Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"
HELP_LAST="Enter  Seuraava │ PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
HELP_VERY_LAST="PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"
HELP_REVIEW="Enter  Seuraava │ Esc  Keskeytä"
GRADES=(heikko "lisää opiskelua vaativa" oikeansuuntainen "lähes tyydyttävä" tyydyttävä hyvä erinomainen)
QUESTION="Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"

# stable_capture: the screen once two looks 0.1 s apart agree, so that a
# screen still being drawn is not read.
STABLE_LAST=
screen_settled() {
    local now
    now=$(kt_capture)
    [ "$now" = "$STABLE_LAST" ] && return 0
    STABLE_LAST=$now
    return 1
}
stable_capture() {
    STABLE_LAST=$'\x01'  # no screen: the first look only records
    kt_wait_until "$KT_TIMEOUT" screen_settled || kt_fail "the screen did not settle within $KT_TIMEOUT s"
    printf '%s\n' "$STABLE_LAST"
}

# The heading a group's pages carry.
group_heading() {
    local -n titles=KT_TITLE_$1 numbers=KT_NUMBER_$1
    [ -n "${titles[$2]}" ] && printf '%s' "${titles[$2]}" || printf 'Väiteryhmä %d' "${numbers[$2]}"
}

kt_start SU
kt_wait_screen "$(kt_load_screen fi "$S/RAMAAR.txt" "$S/RALIIK.txt")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send T
kt_wait_row 8 "Valitut osat:"
kt_type "1 2"
kt_send Enter

# ---- Every page: + on each of its statements, then the next page --------------
# How many statements a page holds is read from its boxes; the last page is the
# one whose last statement is the examination's last (its own help line).
heading_re='^ *\*\*\* (.*), sivu ([0-9]+) \*\*\*$'
page_shown() { [[ $(kt_row 1) =~ $heading_re ]] && [ "${BASH_REMATCH[2]}" = $page ]; }
help_shown() {  # one of the lines in helps
    local h row
    row=$(kt_row 25)
    for h in "${helps[@]}"; do [ "$row" = "$(kt_centered "$h")" ] && return 0; done
    return 1
}
page=0 answered=0
headings=()
while :; do
    page=$((page + 1))
    [ $page -le 100 ] || kt_fail "more than 100 pages"
    kt_wait_until "$KT_TIMEOUT" page_shown || kt_fail "page $page did not appear within $KT_TIMEOUT s"
    [[ $(kt_row 1) =~ $heading_re ]]
    title=${BASH_REMATCH[1]}
    kt_expect_eq "$(kt_row 1)" "$(kt_centered "     *** $title, sivu $page ***")" "heading of page $page"
    if [ $page = 1 ]; then helps=("$HELP_FIRST"); else helps=("$HELP_MIDDLE" "$HELP_LAST" "$HELP_VERY_LAST"); fi
    kt_wait_until "$KT_TIMEOUT" help_shown || kt_fail "page $page did not show its help line within $KT_TIMEOUT s"
    help=$(kt_row 25)
    kt_expect_eq "$(kt_row 3)" "┌───┐" "row 3 of page $page"
    [[ $(kt_row 4) == "│ ? │ "?* ]] || kt_fail "row 4 of page $page is not an unanswered statement"
    if [ ${#headings[@]} = 0 ] || [ "${headings[-1]}" != "$title" ]; then headings+=("$title"); fi
    # No page holds more than seven statements; the signs after its last stay there.
    kt_type "++++++++"
    kt_wait_until "$KT_TIMEOUT" kt_all_answered || kt_fail "page $page kept unanswered statements within $KT_TIMEOUT s"
    boxes=$(kt_capture | grep -c "^│ + │ ")
    [ "$boxes" -ge 1 ] && [ "$boxes" -le 7 ] || kt_fail "page $page shows $boxes answered statements"
    answered=$((answered + boxes))
    if [ "$help" = "$(kt_centered "$HELP_LAST")" ] || [ "$help" = "$(kt_centered "$HELP_VERY_LAST")" ]; then
        kt_wait_row 25 "$(kt_centered "$HELP_VERY_LAST")"
        break
    fi
    kt_expect_eq "$(kt_row 25)" "$help" "help line on the last statement of page $page"
    kt_send PgDn
done
kt_expect_eq "$answered" 100 "statements answered"
expected=()
for part in 0 1; do
    declare -n sizes=KT_SIZE_$part
    for ((g = 0; g < ${#sizes[@]}; g++)); do expected+=("$(group_heading $part $g)"); done
    unset -n sizes
done
kt_expect_eq "$(printf '%s|' "${headings[@]}")" "$(printf '%s|' "${expected[@]}")" "the groups of the pages, in order"

# ---- Results --------------------------------------------------------------------
kt_send F10
kt_wait_for "Kokonaisarvio on"
mapfile -t results < <(stable_capture)
total_row=
for ((r = 0; r < ${#results[@]}; r++)); do
    [[ ${results[r]} =~ ^Vastasit\ ([0-9]+)\ oikein\ 100:sta$ ]] && { total_row=$r; break; }
done
[ -n "$total_row" ] || kt_fail "no total line \"Vastasit N oikein 100:sta\""
right=${BASH_REMATCH[1]}
[ "$right" -le 100 ] || kt_fail "$right of 100 answered correctly"
kt_expect_eq "$(kt_row 25)" "$(kt_centered "Enter  Jatka")" "help line of the results"

# ---- Review: every statement not answered correctly, to the last -----------------
kt_send Enter
kt_wait_for "$QUESTION"
menu=$(kt_menu_screen fi)
# The next screen: the review's next statement, or the menu after the last.
review_went_on() {
    local now
    now=$(kt_capture)
    [ "$now" != "$previous" ] && { [ "$now" = "$menu" ] || [ "$(sed -n 25p <<< "$now")" = "$(kt_centered "$HELP_REVIEW")" ]; }
}
declare -A wrong=()
reviewed=0 order=-1
previous=$(stable_capture)
kt_send K
while :; do
    kt_wait_until "$KT_TIMEOUT" review_went_on || kt_fail "the review did not go on within $KT_TIMEOUT s"
    previous=$(stable_capture)
    [ "$previous" != "$menu" ] || break
    mapfile -t rows <<< "$previous"
    [ "${rows[0]}" = "┌───┐" ] && [[ ${rows[1]} == "│ - │ "?* ]] ||
        kt_fail "review screen $((reviewed + 1)) does not show a statement whose correct answer is -"
    kt_expect_eq "${rows[24]}" "$(kt_centered "$HELP_REVIEW")" "help line of the review"
    # The statement's text lines: row 2 beside the box, row 3 after its
    # bottom, then the rows down to the empty one before the explanation.
    text=${rows[1]:6}
    [ "${rows[2]:0:5}" = "└───┘" ] || kt_fail "review screen $((reviewed + 1)): no box under the statement"
    [ -z "${rows[2]:5}" ] || text+=" ${rows[2]:6}"
    for ((r = 3; r < 24 && ${#rows[r]} > 0; r++)); do text+=" ${rows[r]:6}"; done
    [ -n "${KT_KNOWN[$text]:-}" ] || kt_fail "review screen $((reviewed + 1)) shows no statement of the sample: \"$text\""
    read -r part index sign <<< "${KT_KNOWN[$text]}"
    kt_expect_eq "$sign" - "correct answer of the reviewed \"$text\""
    [ $((part * 100 + index)) -ge $order ] || kt_fail "the review is not in the order of the examination at \"$text\""
    order=$((part * 100 + index))
    wrong[$part,$index]=$((${wrong[$part,$index]:-0} + 1))
    reviewed=$((reviewed + 1))
    [ $reviewed -le 100 ] || kt_fail "the review shows more than 100 statements"
    if [ $reviewed = 1 ]; then
        # The correct answer and the statement in light cyan (color 11).
        E=$'\e'
        SGR="$E\\[[0-9;]*m"
        kt_capture_escapes | sed -n 2p | grep -qE "$E\\[(96|38;5;87)m($SGR)*│ - │" ||
            kt_fail "the box of the reviewed statement is not light cyan: $(kt_capture_escapes | sed -n 2p | cat -v)"
    fi
    kt_send Enter
done
kt_expect_eq "$reviewed" $((100 - right)) "statements reviewed, against the total line"

# ---- The results, as the reviewed statements give them --------------------------
penalty=${wrong[1,$KT_PENALTY_GROUP_INDEX]:-0}
total=0
for part in 0 1; do
    declare -n sizes=KT_SIZE_$part draws=KT_EXAM_DRAWS_$part numbers=KT_NUMBER_$part titles=KT_TITLE_$part
    column=()
    for ((g = 0; g < ${#sizes[@]}; g++)); do
        drawn=$((draws[g] < sizes[g] ? draws[g] : sizes[g]))
        missed=${wrong[$part,$g]:-0}
        score=$((drawn - missed))
        [ $part = 0 ] || [ $g != $KT_PENALTY_GROUP_INDEX ] || score=$((score - missed))
        total=$((total + score))
        label=${titles[g]}
        [ -n "$label" ] || label=$(printf 'Kohta %2d' "${numbers[g]}")
        if [ "$drawn" = 0 ]; then
            word=-
        else
            word=${GRADES[$(kt_grade $score "$drawn")]}
            width=$((38 - ${#label}))
            [ $width -lt 0 ] || [ ${#word} -le $width ] || word=${word% *}
        fi
        column+=("$label: $word")
    done
    # The column as shown: its half of each row above the total line; the
    # heading over the columns, where the program shows one, aside.
    shown=()
    for ((r = 0; r < total_row; r++)); do
        cell=$(kt_trim "${results[r]:$((part * 40)):40}")
        [ -z "$cell" ] || [ "$cell" = "Tuloksesi on kohta kohdalta" ] || shown+=("$cell")
    done
    kt_expect_eq "$(printf '%s\n' "${shown[@]}")" "$(printf '%s\n' "${column[@]}")" "results of part $((part + 1))"
    unset -n sizes draws numbers titles
done
kt_expect_eq "${results[total_row - 1]}|${results[total_row - 2]}" "|" "the two rows above the total line"
next=$((total_row + 1))
if [ "$penalty" != 0 ]; then
    kt_expect_eq "${results[next]}" "Saat -$penalty sakkopistettä hätäliikenteen vastauksistasi" "penalty line"
    next=$((next + 1))
fi
kt_expect_eq "${results[next]}" "" "row under the total"
kt_expect_eq "${results[next + 1]}" "Kokonaisarvio on ${GRADES[$(kt_grade $total 100)]}" "overall grade"

kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"
kt_expect_terminal_restored

kt_pass
