# The paper examination on the bundled sample: an examination drawn from both
# parts written to a file with its answer template. Both documents are read
# back: code page 437 with CR LF, the headers with the reference and the page
# count, the page breaks where the page length puts them, each statement
# found in the sample under its own group's heading, as many of each group
# as the examination draws, and every template box on its statement's line
# holding that statement's correct answer.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample
# The statements as the documents carry them: the packed files are code page
# 437 text, and their last three bytes the end byte and the checksum.
S=$KT_TMP/src
mkdir -p "$S"
declare -A KT_KNOWN=()
for part in 0 1; do
    [ $part = 0 ] && f=RAMAAR || f=RALIIK
    [ "$(tail -c 3 "$KT_BUILD/$f" | head -c 1 | od -An -tx1 | tr -d ' ')" = 1a ] ||
        kt_fail "$f does not end with the end byte and a checksum"
    head -c -3 "$KT_BUILD/$f" > "$S/$f.cp437"
    LC_ALL=C kt_sample_part $part "$S/$f.cp437"
done

REFERENCE_TYPED="NÄYTE-26"
REFERENCE=$'N\x8eYTE-26'  # as the documents hold it
LINES_PER_PAGE=60          # of plain output

# The heading of a group on the sheets, in code page 437.
group_heading() {
    local -n titles=KT_TITLE_$1 numbers=KT_NUMBER_$1
    [ -n "${titles[$2]}" ] && printf '%s' "${titles[$2]}" || printf $'V\x84iteryhm\x84 %d' "${numbers[$2]}"
}

# check_sample_pair SHEET TEMPLATE: both documents line by line. Each
# statement of the sheet is its box line "      (  ) text" and the lines of
# eleven blanks and text after it; it must be a statement of the sample, of
# the group whose heading stands above it, and the template holds
# "      ( +)" or "( -)" on its first line by its correct answer, ten blanks
# on its second, nothing on later ones; every other line is the same in
# both. Sets PAGES.
check_sample_pair() {
    local LC_ALL=C sheet=$1 template=$2
    local -a s t
    mapfile -t s < "$sheet"
    mapfile -t t < "$template"
    [ ${#s[@]} = ${#t[@]} ] || kt_fail "the sheet has ${#s[@]} lines and the template ${#t[@]}"
    [ "${s[-1]}" = $'\f' ] || kt_fail "the sheet does not end with a line end and the form feed"
    local -a heads=("${s[0]%$'\r'}") kinds=() lines=() breaks=()
    local -A seen=() drawn=()
    local i body head tbody thead text= sign= heading= part index known_sign order=-1 broken=1
    local box_re='^      \(  \) (.+)$' heading_re='^      \*\*\* (.+) \*\*\*$'
    # A statement is complete when a line that does not continue it comes.
    finish_statement() {
        [ -n "$text" ] || return 0
        [ -n "${KT_KNOWN[$text]:-}" ] || kt_fail "the sheet holds a statement that is not in the sample: \"$text\""
        [ -z "${seen[$text]:-}" ] || kt_fail "the statement \"$text\" is on the sheet twice"
        seen[$text]=1
        read -r part index known_sign <<< "${KT_KNOWN[$text]}"
        [ "$sign" = "$known_sign" ] || kt_fail "the template has $sign for \"$text\", whose correct answer is $known_sign"
        [ "$heading" = "$(group_heading $part $index)" ] || kt_fail "\"$text\" stands under the heading \"$heading\""
        [ $((part * 100 + index)) -ge $order ] || kt_fail "\"$text\" is out of the order of the parts and groups"
        order=$((part * 100 + index))
        drawn[$part,$index]=$((${drawn[$part,$index]:-0} + 1))
        text=
    }
    for ((i = 0; i < ${#s[@]} - 1; i++)); do
        body=${s[i]%$'\r'} head=
        if [[ $body == *$'\r\f'* ]]; then head=${body#*$'\r\f'} body=${body%%$'\r\f'*}; heads+=("$head"); fi
        tbody=${t[i]%$'\r'} thead=
        if [[ $tbody == *$'\r\f'* ]]; then thead=${tbody#*$'\r\f'} tbody=${tbody%%$'\r\f'*}; fi
        [ "$thead" = "$head" ] || kt_fail "line $((i + 1)): the template's page header differs from the sheet's"
        if [[ $body == "           "[!\ ]* ]]; then
            [ -n "$text" ] || kt_fail "line $((i + 1)) of the sheet continues no statement"
            if [ ${lines[-1]} = 1 ]; then
                [ "$tbody" = "          " ] || kt_fail "line $((i + 1)) of the template is not ten blanks"
            else
                [ "$tbody" = "" ] || kt_fail "line $((i + 1)) of the template is not empty"
            fi
            text+=" ${body:11}"
            lines[-1]=$((lines[-1] + 1))
        else
            finish_statement
            if [[ $body =~ $box_re ]]; then
                text=${BASH_REMATCH[1]}
                [[ $tbody =~ ^\ {6}\(\ ([-+])\)$ ]] || kt_fail "line $((i + 1)) of the template: \"$tbody\" by a statement's box"
                sign=${BASH_REMATCH[1]}
                kinds+=(statement) lines+=(1) breaks+=($broken) broken=0
            else
                [ "$tbody" = "$body" ] || kt_fail "line $((i + 1)) differs: sheet \"$body\", template \"$tbody\""
                if [[ $body =~ $heading_re ]]; then
                    heading=${BASH_REMATCH[1]}
                    [ "${s[i - 1]}" = $'\r' ] || kt_fail "no empty line before the heading on line $((i + 1))"
                    # The traffic group whose wrong answers cost a point has its note.
                    if [ "$heading" = "$(group_heading 1 $KT_PENALTY_GROUP_INDEX)" ]; then
                        [ "${s[i + 1]}" = $'\tT\x84ss\x84 ryhm\x84ss\x84 virheellinen vastaus antaa miinuspisteen\r' ] &&
                            [ "${s[i + 2]}" = $'\tja tyhj\x84 antaa 0 pistett\x84.\r' ] ||
                            kt_fail "the heading \"$heading\" is not followed by its note"
                        kinds+=(noted)
                    else
                        kinds+=(group)
                    fi
                    lines+=(0) breaks+=($broken) broken=0
                fi
            fi
        fi
        [ -z "$head" ] || broken=1
    done
    finish_statement
    [ ${#seen[@]} = 100 ] || kt_fail "the sheet holds ${#seen[@]} statements, not 100"
    local -n sizes0=KT_SIZE_0 sizes1=KT_SIZE_1 draws0=KT_EXAM_DRAWS_0 draws1=KT_EXAM_DRAWS_1
    local g want
    for ((g = 0; g < ${#sizes0[@]}; g++)); do
        want=$((draws0[g] < sizes0[g] ? draws0[g] : sizes0[g]))
        [ "${drawn[0,$g]:-0}" = $want ] || kt_fail "group index $g of the regulations has ${drawn[0,$g]:-0} statements, not $want"
    done
    for ((g = 0; g < ${#sizes1[@]}; g++)); do
        want=$((draws1[g] < sizes1[g] ? draws1[g] : sizes1[g]))
        [ "${drawn[1,$g]:-0}" = $want ] || kt_fail "group index $g of the traffic part has ${drawn[1,$g]:-0} statements, not $want"
    done
    # The page breaks: a group begins a page when it would start on line 55
    # or later, a statement when it would start on line 60 or later; the header
    # takes 6 lines on the first page and 2 on the others.
    local k count=$LINES_PER_PAGE page=0 expected
    for ((k = 0; k < ${#kinds[@]}; k++)); do
        if [ "${kinds[k]}" = statement ]; then
            expected=$((count >= LINES_PER_PAGE))
        else
            expected=$((count >= LINES_PER_PAGE - 5))
        fi
        [ "$expected" = "${breaks[k]}" ] ||
            kt_fail "item $((k + 1)) of the sheet (a ${kinds[k]}, on page $page at line $count): page break ${breaks[k]}, expected $expected"
        if [ "$expected" = 1 ]; then
            page=$((page + 1))
            [ $page = 1 ] && count=6 || count=2
        fi
        case ${kinds[k]} in
            statement) count=$((count + lines[k])) ;;
            group) count=$((count + 2)) ;;
            noted) count=$((count + 4)) ;;
        esac
    done
    local n=${#heads[@]}
    [ $n = $page ] || kt_fail "$n page headers for $page pages"
    [ $n = "$(tr -cd '\f' < "$sheet" | wc -c)" ] || kt_fail "$n page headers, but a different number of form feeds"
    for ((k = 1; k <= n; k++)); do
        expected=$(printf '%-69s%s' $'      Radioamat\x94\x94ritutkinto '"$REFERENCE" "sivu $k($n)")
        [ "${heads[k - 1]}" = "$expected" ] || kt_fail "the header of page $k reads \"${heads[k - 1]}\""
    done
    # The first page: under the header the fields for the candidate.
    expected="      K-moduli||      $(printf '%32s' '' | tr ' ' _)  $(printf '%30s' '' | tr ' ' _)|      $(printf '%-32s' "Suku- ja etunimet")  Tutkintopaikkakunta||"
    [ "$(printf '%s|' "${s[@]:1:6}" | tr -d '\r')" = "$expected|" ] || kt_fail "the first page's header is not as expected"
    PAGES=$n
}

kt_paper_reference "$REFERENCE_TYPED"
kt_paper_dialogue naytekoe.txt naytekaava.txt
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"
kt_expect_terminal_restored

kt_expect_eq "$(ls "$KT_CWD" | tr '\n' ' ')" "naytekaava.txt naytekoe.txt " "files in the current directory"
kt_check_document "$KT_CWD/naytekoe.txt"
kt_check_document "$KT_CWD/naytekaava.txt"
check_sample_pair "$KT_TMP/cp437/naytekoe.txt" "$KT_TMP/cp437/naytekaava.txt"
[ "$PAGES" -ge 2 ] || kt_fail "100 statements of the sample on $PAGES page"

kt_pass
