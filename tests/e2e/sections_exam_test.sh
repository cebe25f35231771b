# The examination in sections on the bundled sample, in each language: the
# menu's row, 60 statements on pages of one group each in section order (15
# from the emergency-traffic group, 25 regulations, 20 traffic), answered by
# their known signs with chosen errors, F10, the results with the verdict
# in its color, and the review of exactly the statements not answered
# correctly. In Finnish 45 correct with four errors in section 1 pass; in
# Swedish four wrong signs and one empty box there fail. Then the same
# examination on paper as PDF sheets and template: 60 statements, the
# sections in order, and the rule line.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample
for tool in pdftotext; do
    command -v $tool > /dev/null || kt_fail "$tool is missing (Debian package poppler-utils)"
done
S=$KT_TMP/src
mkdir -p "$S"
for f in RAMAAR RALIIK RABEST RATRAF; do kt_unpack "$KT_BUILD/$f" > "$S/$f.txt"; done
declare -A KT_KNOWN=()

# stable_capture: the screen once two looks 0.1 s apart agree.
STABLE_LAST=
screen_settled() {
    local now
    now=$(kt_capture)
    [ "$now" = "$STABLE_LAST" ] && return 0
    STABLE_LAST=$now
    return 1
}
stable_capture() {
    STABLE_LAST=$'\x01'
    kt_wait_until "$KT_TIMEOUT" screen_settled || kt_fail "the screen did not settle within $KT_TIMEOUT s"
    printf '%s\n' "$STABLE_LAST"
}

# section PART INDEX: the section (1 to 3) of a group.
section() {
    if [ "$1" = 0 ]; then echo 2; elif [ "$2" = $KT_PENALTY_GROUP_INDEX ]; then echo 1; else echo 3; fi
}

# read_page: the texts of the statements on the page shown, in order, into
# PAGE_TEXTS: the row beside each box, the row after its bottom, and the
# rows below down to the next box or an empty row.
read_page() {
    local -a rows
    local r text=
    mapfile -t rows < <(stable_capture)
    PAGE_TEXTS=()
    for ((r = 2; r < 24; r++)); do
        if [ "${rows[r]:0:5}" = "┌───┐" ]; then
            [ -z "$text" ] || PAGE_TEXTS+=("$text")
            text=${rows[r + 1]:6}
            [ -z "${rows[r + 2]:5}" ] || text+=" ${rows[r + 2]:6}"
            r=$((r + 2))
        elif [ -n "$text" ] && [ "${rows[r]:0:6}" = "      " ] && [ -n "${rows[r]:6}" ]; then
            text+=" ${rows[r]:6}"
        else
            [ -z "$text" ] || PAGE_TEXTS+=("$text")
            text=
        fi
    done
    [ -z "$text" ] || PAGE_TEXTS+=("$text")
}

# boxes_are MARKS: the page's answer boxes, top down, show these marks.
boxes_are() {
    [ "$(kt_capture | sed -n 's/^│ \(.\) │.*/\1/p' | tr -d '\n')" = "$1" ]
}

# The known signs of one language's sample; the titles by part and index.
learn_sample() {
    KT_KNOWN=()
    kt_sample_part 0 "$S/$1.txt"
    kt_sample_part 1 "$S/$2.txt"
}

group_heading() {
    local -n titles=KT_TITLE_$1 numbers=KT_NUMBER_$1
    [ -n "${titles[$2]}" ] && printf '%s' "${titles[$2]}" || printf '%s %d' "$3" "${numbers[$2]}"
}

# run_language LANG: one examination on the screen.
run_language() {
    local -A t
    if [ "$1" = fi ]; then
        learn_sample RAMAAR RALIIK
        t=([arg]=SU [where]=R [yes]=K [page]=sivu [answered]=vastattu [group]=Väiteryhmä [heading]="Tuloksesi osa osalta"
            [correct]=oikein [errors]=virheitä [allowed]=sallitaan [total]=Yhteensä [needed]=vaaditaan
            [note]="Vastaamatta jätetty väittämä on virhe." [passed]=HYVÄKSYTTY [failed]=HYLÄTTY
            [reason1]="alle 45 oikein" [reason2]="yli neljä virhettä hätäliikenne- ja turvallisuusosassa"
            [question]="Ruudulle vai Paperille? R/P"
            [review]="Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"
            [review_help]="Enter  Seuraava │ Esc  Keskeytä" [continue]="Enter  Jatka")
        local names=("Hätäliikenne ja turvallisuus" "Lait ja määräykset" "Radioamatööriliikenne")
        local safety_wrong=4 safety_empty=0 others_wrong=11
    else
        learn_sample RABEST RATRAF
        t=([arg]=SV [where]=S [yes]=J [page]=sida [answered]=besvarade [one_open]="1 påstående obesvarat. Granskar jag? J/N" [group]=Påståendegrupp [heading]="Ditt resultat del för del"
            [correct]=rätt [errors]=fel [allowed]=tillåtet [total]=Sammanlagt [needed]=krävs
            [note]="Ett obesvarat påstående är ett fel." [passed]=GODKÄND [failed]=UNDERKÄND
            [reason1]="färre än 45 rätt" [reason2]="fler än fyra fel i delen om nödtrafik och säkerhet"
            [question]="På skärmen eller på Papper? S/P"
            [review]="Skall jag visa påståendena, som Du svarade fel? J/N"
            [review_help]="Enter  Nästa │ Esc  Avbryt" [continue]="Enter  Fortsätt")
        local names=("Nödtrafik och säkerhet" "Lagar och föreskrifter" "Amatörradiotrafik")
        local safety_wrong=4 safety_empty=1 others_wrong=0
    fi

    kt_start "${t[arg]}"
    kt_wait_row 25 "$(kt_centered "${t[continue]}")" 15
    kt_send Enter
    kt_wait_screen "$(kt_menu_screen "$1")"
    kt_send N
    kt_wait_row $KT_COMMAND_ROW "${t[question]}"
    kt_send "${t[where]}"

    # ---- Every page: each statement by its known sign, or not --------------------
    local heading_re="^ *\\*\\*\\* (.*), ${t[page]} ([0-9]+), ${t[answered]} ([0-9]+)/60 \\*\\*\\*\$"
    local page=0 count=0 answered=0 previous_section=1 k text part index sign s marks keys
    local -a sizes=(0 0 0 0) errors=()
    local -A done_in=()
    while [ $count -lt 60 ]; do
        page=$((page + 1))
        [ $page -le 60 ] || kt_fail "more pages than statements"
        kt_wait_until "$KT_TIMEOUT" eval '[[ $(kt_row 1) =~ $heading_re ]] && [ "${BASH_REMATCH[2]}" = $page ]' ||
            kt_fail "page $page did not appear within $KT_TIMEOUT s"
        [[ $(kt_row 1) =~ $heading_re ]]
        local title=${BASH_REMATCH[1]}
        kt_expect_eq "${BASH_REMATCH[3]}" $answered "answers counted on page $page"
        read_page
        [ ${#PAGE_TEXTS[@]} -ge 1 ] || kt_fail "page $page shows no statement"
        marks= keys=()
        for text in "${PAGE_TEXTS[@]}"; do
            [ -n "${KT_KNOWN[$text]:-}" ] || kt_fail "page $page shows a statement not in the sample: \"$text\""
            read -r part index sign <<< "${KT_KNOWN[$text]}"
            [ -z "${done_in[$text]:-}" ] || kt_fail "\"$text\" drawn twice"
            done_in[$text]=1
            kt_expect_eq "$title" "$(group_heading $part $index "${t[group]}")" "heading of page $page"
            s=$(section $part $index)
            [ $s -ge $previous_section ] || kt_fail "page $page: section $s after section $previous_section"
            previous_section=$s
            count=$((count + 1))
            sizes[s]=$((sizes[s] + 1))
            wrong=${sign/+/x}
            wrong=${wrong/-/+}
            wrong=${wrong/x/-}
            if [ $s = 1 ] && [ ${sizes[1]} -le $safety_wrong ] ||
                { [ $s != 1 ] && [ $((sizes[2] + sizes[3])) -le $others_wrong ]; }; then
                keys+=("$wrong") marks+=$wrong errors+=("$text")
            elif [ $s = 1 ] && [ ${sizes[1]} -le $((safety_wrong + safety_empty)) ]; then
                keys+=(Down) marks+="?" errors+=("$text")
            else
                keys+=("$sign") marks+=$sign
            fi
        done
        kt_send -- "${keys[@]}"
        kt_wait_until "$KT_TIMEOUT" boxes_are "$marks" || kt_fail "page $page did not show the answers $marks"
        local given=${marks//\?/}
        answered=$((answered + ${#given}))
        [ $count -lt 60 ] && kt_send PgDn
    done
    kt_expect_eq "${sizes[1]} ${sizes[2]} ${sizes[3]}" "15 25 20" "statements per section"

    # ---- Results ----------------------------------------------------------------
    kt_send F10
    # An empty box is asked about first.
    if [ $safety_empty -gt 0 ]; then
        kt_wait_row 25 "${t[one_open]}"
        kt_send "${t[yes]}"
    fi
    kt_wait_row 1 "${t[heading]}"
    local -a shown
    mapfile -t shown < <(stable_capture)
    local -a wrong_in=(0 0 0 0)
    for text in "${errors[@]}"; do
        read -r part index sign <<< "${KT_KNOWN[$text]}"
        s=$(section $part $index)
        wrong_in[s]=$((wrong_in[s] + 1))
    done
    local right=$((60 - ${#errors[@]}))
    local -a expected=("${t[heading]}" "")
    for s in 1 2 3; do
        local line
        line="$s. $(kt_pad "${names[s - 1]}" 28)  $(printf '%2d / %2d' $((sizes[s] - wrong_in[s])) ${sizes[s]}) ${t[correct]}"
        [ $s != 1 ] || line+="   ${t[errors]} ${wrong_in[1]}, ${t[allowed]} 4"
        expected+=("$line")
    done
    expected+=("" "$(kt_pad "${t[total]}" 31)  $(printf '%2d / 60' $right) ${t[correct]}   ${t[needed]} 45" ""
        "${t[note]}" "")
    local verdict_color
    if [ $right -ge 45 ] && [ ${wrong_in[1]} -le 4 ]; then
        expected+=("${t[passed]}") verdict_color="97|38;5;231"
    else
        expected+=("${t[failed]}") verdict_color="95|38;5;207"
        [ $right -ge 45 ] || expected+=("   ${t[reason1]}")
        [ ${wrong_in[1]} -le 4 ] || expected+=("   ${t[reason2]}")
    fi
    expected+=("")
    kt_expect_eq "$(printf '%s\n' "${shown[@]:0:${#expected[@]}}")" "$(printf '%s\n' "${expected[@]}")" "the results"
    local E=$'\e'
    kt_capture_escapes | sed -n 11p | grep -qE "$E\\[($verdict_color)m" ||
        kt_fail "the verdict is not in its color: $(kt_capture_escapes | sed -n 11p | cat -v)"
    kt_expect_eq "$(kt_row 25)" "$(kt_centered "${t[continue]}")" "help line of the results"

    # ---- Review: the statements not answered correctly, in order -----------------
    kt_send Enter
    kt_wait_for "${t[review]}"
    kt_send "${t[yes]}"
    local menu
    menu=$(kt_menu_screen "$1")
    local -a rows
    for ((k = 0; k < ${#errors[@]}; k++)); do
        kt_wait_until "$KT_TIMEOUT" eval '[ "$(kt_row 25)" = "$(kt_centered "${t[review_help]}")" ]' ||
            kt_fail "review screen $((k + 1)) did not appear"
        mapfile -t rows < <(stable_capture)
        text=${rows[1]:6}
        [ -z "${rows[2]:5}" ] || text+=" ${rows[2]:6}"
        local r
        for ((r = 3; r < 24 && ${#rows[r]} > 0; r++)); do text+=" ${rows[r]:6}"; done
        kt_expect_eq "$text" "${errors[k]}" "review screen $((k + 1))"
        read -r part index sign <<< "${KT_KNOWN[$text]}"
        kt_expect_eq "${rows[1]:0:5}" "│ $sign │" "the correct answer on review screen $((k + 1))"
        kt_send Enter
        kt_wait_until "$KT_TIMEOUT" eval '[ "$(kt_capture)" != "$(printf "%s\n" "${rows[@]}")" ]' ||
            kt_fail "the review did not go on after screen $((k + 1))"
    done
    kt_wait_screen "$menu"
    kt_send X
    kt_wait_exit
    kt_expect_eq "$KT_STATUS" 3 "exit status"
    kt_expect_terminal_restored
}

run_language fi
run_language sv

# ---- On paper: PDF sheets and template of the same kind of draw ------------------
learn_sample RAMAAR RALIIK
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send N
kt_wait_row $KT_COMMAND_ROW "Ruudulle vai Paperille? R/P"
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"
kt_send N
kt_wait_row $KT_COMMAND_ROW "Ruudulle vai Paperille? R/P"
kt_send P
kt_wait_row $((KT_COMMAND_ROW + 1)) "Tutkinnon viite:"
kt_type "N-60"
kt_send Enter
kt_wait_row 1 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_for "Nimeä tiedosto koetekstille:"
kt_type n.pdf
kt_send Enter
kt_wait_for "Koeväittämät ovat nyt tiedostossa $KT_CWD/n.pdf"
kt_wait_for "Haluatko oikeiden vastausten kaavaimen? K/E"
kt_send K
kt_wait_for "Kirjoittimelle vai Tiedostoksi? K/T  T"
kt_wait_until "$KT_TIMEOUT" eval '[ "$(kt_capture | grep -c "^Kirjoittimelle vai Tiedostoksi? K/T")" = 2 ]' ||
    kt_fail "no destination question for the template"
kt_send T
kt_wait_for "Nimeä tiedosto kaavaintekstille:"
kt_type kaava.pdf
kt_send Enter
kt_wait_for "Kaavain on nyt tiedostossa $KT_CWD/kaava.pdf"
kt_wait_for "Haluatko väittämät myös ruotsiksi? K/E"
kt_send E
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit

# pdf_text FILE: its text, runs of blanks made one.
pdf_text() {
    pdftotext -layout "$KT_CWD/$1" - | tr -s ' ' || kt_fail "pdftotext could not read $1"
}
RULE="Hyväksytty: vähintään 45 oikein ja hätäliikenneosassa enintään 4 virhettä"
sheet=$(pdf_text n.pdf)
form=$(pdf_text kaava.pdf)
kt_expect_eq "$(grep -cE '^ ?\( ?\) ' <<< "$sheet")" 60 "statements on the sheets"
kt_expect_eq "$(grep -cE '^ ?\( ?[-+]\)' <<< "$form")" 60 "answers on the template"
kt_expect_eq "$(grep -cF -- "$RULE" <<< "$sheet")" 1 "the rule line on the sheets"
kt_expect_eq "$(grep -cF -- "$RULE" <<< "$form")" 1 "the rule line on the template"
kt_expect_eq "$(tr -d '\f' <<< "$sheet" | grep -v '^ *$' | tail -1 | sed 's/^ //')" "$RULE" "the sheets' last line"
! grep -qF "miinuspisteen" <<< "$sheet" || kt_fail "the sheets carry the penalty note"
# The group headings in section order, the emergency-traffic group first.
declare -A SECTION_OF=()
for part in 0 1; do
    declare -n titles=KT_TITLE_$part
    for ((g = 0; g < ${#titles[@]}; g++)); do
        SECTION_OF[$(group_heading $part $g Väiteryhmä)]=$(section $part $g)
    done
    unset -n titles
done
previous=0 first=
while IFS= read -r heading; do
    s=${SECTION_OF[$heading]:-}
    [ -n "$s" ] || kt_fail "the sheets have a heading not of the sample: \"$heading\""
    [ -n "$first" ] || first=$s
    [ "$s" -ge $previous ] || kt_fail "the heading \"$heading\" of section $s follows section $previous"
    previous=$s
done < <(sed -n 's/^ *\*\*\* \(.*\) \*\*\*$/\1/p' <<< "$sheet")
kt_expect_eq "$first" 1 "the section of the sheets' first group"

kt_pass
