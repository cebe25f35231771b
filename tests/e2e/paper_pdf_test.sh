# PDF paper examinations on the bundled sample: a drawn examination written
# as koe.PDF and kaava.pdf, and again in Swedish. Each file passes qpdf's
# check, pdftoppm renders each of its pages, and its fonts are Courier and
# Symbol, not embedded. Read back by pdftotext at the font's pitch, each page
# has its header with the reference and "sivu k(n)", each statement is one
# of the sample's, each template box holds its statement's answer on the
# sheet's line, and the Finnish and Swedish sheets hold the same statements
# in the same order, set in the same size on the same grid.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

kt_expect_sample
for tool in qpdf pdftotext pdftoppm pdfinfo pdffonts; do
    command -v $tool > /dev/null || kt_fail "$tool is missing (Debian packages qpdf, poppler-utils)"
done

kt_paper_start "NÄYTE-26"
kt_type "1 2"
kt_send Enter
# Ctrl-W first: a PDF takes the plain layout all the same, and says so.
kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send C-w
kt_wait_row 11 "Nimeä tiedosto koetekstille:"
kt_type koe.PDF
kt_send Enter
kt_wait_row 12 "PDF-tiedosto tehdään tavallisella asettelulla"
kt_wait_row 16 "Koeväittämät ovat nyt tiedostossa $KT_CWD/koe.PDF"
kt_wait_row 17 "Haluatko oikeiden vastausten kaavaimen? K/E"
kt_send K
kt_wait_row 18 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_row 19 "Nimeä tiedosto kaavaintekstille:"
kt_type kaava.pdf
kt_send Enter
kt_wait_row 23 "Kaavain on nyt tiedostossa $KT_CWD/kaava.pdf"
kt_wait_row 24 "Haluatko väittämät myös ruotsiksi? K/E"
kt_send K
kt_wait_row 25 "$(kt_centered "Enter  Jatka")"
kt_send Enter
kt_wait_row 1 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_row 2 "Nimeä tiedosto koetekstille:"
kt_type sv.pdf
kt_send Enter
kt_wait_row 6 "Koeväittämät ovat nyt tiedostossa $KT_CWD/sv.pdf"
kt_send K
kt_wait_row 8 "Kirjoittimelle vai Tiedostoksi? K/T"
kt_send T
kt_wait_row 9 "Nimeä tiedosto kaavaintekstille:"
kt_type svkaava.pdf
kt_send Enter
kt_wait_for "Tutkinto muodostuu väittämistä"  # the user's module again
kt_wait_row 25 "$(kt_centered "Enter  Jatka")"
kt_send Enter
kt_wait_screen "$(kt_menu_screen fi)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"

# Each statement of the sample by its text: its place in the files and its answer.
declare -A PLACE=() SIGN=()
read_statements() {
    local language=$1 part=0 f g marker text n
    shift
    for f in "$@"; do
        n=0
        while IFS=$'\t' read -r g marker text; do
            [ "$marker" = "*" ] && continue
            n=$((n + 1))
            PLACE[$language:$text]=$part.$n SIGN[$language:$text]=$marker
        done < <(head -c -3 "$KT_BUILD/$f" | iconv -f CP437 -t UTF-8 | kt_statements)
        part=$((part + 1))
    done
}
read_statements fi RAMAAR RALIIK
read_statements sv RABEST RATRAF

# check_pdf FILE: valid, every page rendered, the fonts not embedded; its
# pages as text into PAGE_TEXT (the common left margin of each page taken
# away, one element per page).
check_pdf() {
    local f=$KT_CWD/$1 pages size pitch
    qpdf --check "$f" > "$KT_TMP/qpdf.out" 2>&1 || kt_fail "qpdf --check $1: $(cat "$KT_TMP/qpdf.out")"
    pages=$(pdfinfo "$f" | sed -n 's/^Pages: *//p')
    [ "$pages" -ge 2 ] || kt_fail "$1 has $pages pages"
    rm -rf "$KT_TMP/png" && mkdir "$KT_TMP/png"
    pdftoppm -r 20 -png "$f" "$KT_TMP/png/p" || kt_fail "pdftoppm could not render $1"
    [ "$(find "$KT_TMP/png" -name '*.png' -size +100c | wc -l)" = "$pages" ] || kt_fail "pdftoppm rendered not all $pages pages of $1"
    pdffonts "$f" | grep -q '^Courier  .* WinAnsi  *no ' || kt_fail "$1 does not use Courier in WinAnsi, not embedded"
    size=$(LC_ALL=C grep -a -m1 -o '/F1 [0-9.]* Tf' "$f" | cut -d' ' -f2)
    SIZES+=("$size")
    pitch=$(LC_ALL=C awk -v s="$size" 'BEGIN { printf "%.4f", s * 0.6 }')
    mapfile -d $'\f' -t PAGE_TEXT < <(pdftotext -layout -fixed "$pitch" "$f" - |
        awk 'BEGIN { RS = "\f" } NF { n = split($0, l, "\n"); m = 1000
               for (i = 1; i <= n; i++) if (l[i] ~ /[^ ]/) { match(l[i], /^ */); if (RLENGTH < m) m = RLENGTH }
               for (i = 1; i <= n; i++) { s = substr(l[i], m + 1); sub(/ +$/, "", s); print s }
               printf "\f" }')
    [ ${#PAGE_TEXT[@]} = "$pages" ] || kt_fail "pdftotext gave ${#PAGE_TEXT[@]} pages of $1's $pages"
}

# read_sheet FILE LANGUAGE TITLE PAGE_WORD: checks the headers and lists the
# statements by their places in the sample in STATEMENTS, and their answers
# as "page:line:sign" in ANSWERS.
read_sheet() {
    local language=$2 title=$3 word=$4 k i n text= at= expected
    check_pdf "$1"
    STATEMENTS=() ANSWERS=()
    n=${#PAGE_TEXT[@]}
    finish() {
        [ -n "$text" ] || return 0
        [ -n "${PLACE[$language:$text]:-}" ] || kt_fail "$1 holds a statement not in the sample: \"$text\""
        STATEMENTS+=("${PLACE[$language:$text]}") ANSWERS+=("$at:${SIGN[$language:$text]}")
        text=
    }
    for ((k = 0; k < n; k++)); do
        mapfile -t lines <<< "${PAGE_TEXT[k]}"
        expected="$title NÄYTE-26"  # the page word from column 64 (70 in the file)
        expected=$(printf '%s%*s%s' "$expected" $((63 - ${#expected})) '' "$word $((k + 1))($n)")
        [ "${lines[0]}" = "$expected" ] || kt_fail "page $((k + 1)) of $1 begins \"${lines[0]}\""
        for ((i = 0; i < ${#lines[@]}; i++)); do
            if [[ ${lines[i]} == "     "[!\ ]* ]] && [ -n "$text" ]; then
                text+=" ${lines[i]:5}"
            else
                finish "$1"
                [[ ${lines[i]} == "(  ) "* ]] && text=${lines[i]:5} at=$((k + 1)):$i
            fi
        done
        finish "$1"
    done
    [ ${#STATEMENTS[@]} = 100 ] || kt_fail "$1 holds ${#STATEMENTS[@]} statements, not 100"
}

# check_template FILE: a box with the answer on each statement's first line.
check_template() {
    local entry page line sign
    check_pdf "$1"
    for entry in "${ANSWERS[@]}"; do
        IFS=: read -r page line sign <<< "$entry"
        mapfile -t lines <<< "${PAGE_TEXT[page - 1]}"
        [ "${lines[line]}" = "( $sign)" ] || kt_fail "line $line of page $page of $1 reads \"${lines[line]}\", not \"( $sign)\""
    done
}

SIZES=()
read_sheet koe.PDF fi "Radioamatööritutkinto" sivu
FINNISH=("${STATEMENTS[@]}")
check_template kaava.pdf
read_sheet sv.pdf sv "Radioamatörexam" sida
check_template svkaava.pdf
# The same statements in the same order, on pages set alike: where the two
# languages' texts take as many lines, a statement stands on the same spot.
kt_expect_eq "${STATEMENTS[*]}" "${FINNISH[*]}" "the Swedish sheet's statements"
kt_expect_eq "${SIZES[*]}" "${SIZES[0]} ${SIZES[0]} ${SIZES[0]} ${SIZES[0]}" "the type sizes of the four documents"

kt_pass
