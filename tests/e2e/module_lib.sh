# What the end-to-end tests know about modules: the load screen that a set
# of statement files gives, worked out from their text, and a small module
# of known answers for the examination and the paper examination.
# Sourced after lib.sh and kt_init.

export LC_ALL=C.UTF-8  # lengths below count characters, not bytes

# kt_pad TEXT WIDTH: TEXT with blanks up to WIDTH characters.
kt_pad() {
    local n=$(($2 - ${#1}))
    [ $n -gt 0 ] || n=0
    printf '%s%*s' "$1" $n ''
}

# kt_all_answered: no answer box on the page shows '?' any longer.
kt_all_answered() { ! kt_capture | grep -qF "│ ? │"; }

# kt_trim TEXT: TEXT without its trailing blanks, as a captured row reads.
kt_trim() {
    local s=$1
    printf '%s' "${s%"${s##*[! ]}"}"
}

# kt_centered_in WIDTH TEXT: TEXT centered over WIDTH columns.
kt_centered_in() {
    if [ ${#2} -ge "$1" ]; then
        printf '%s' "$2"
    else
        printf '%*s%s' $((($1 - ${#2}) / 2)) '' "$2"
    fi
}

# kt_unpack FILE: the text of a packed data file, as UTF-8.
kt_unpack() {
    "$KT_BUILD/ktentti-data" unpack "$1" 2> /dev/null || kt_fail "ktentti-data could not unpack $1"
}

# kt_module_groups SOURCE: the groups of a statement file's text in file
# order, one line each: group number, tab, statement count, tab, title.
kt_module_groups() {
    local re='^[[:space:]]*([0-9]{5})[TPY]*[[:space:]]+([-+*])[[:space:]]*(.*[^[:space:]])'
    local -a numbers=() counts=() titles=()
    local n=-1 line g i
    {
        IFS= read -r line  # the identification line
        while IFS= read -r line; do
            [[ $line =~ $re ]] || continue
            g=$((10#${BASH_REMATCH[1]:0:2}))
            if [ $n -lt 0 ] || [ "${numbers[n]}" != "$g" ]; then
                n=$((n + 1))
                numbers[n]=$g
                counts[n]=0
                titles[n]=
            fi
            if [ "${BASH_REMATCH[2]}" = "*" ]; then
                titles[n]=${BASH_REMATCH[3]}
            else
                counts[n]=$((counts[n] + 1))
            fi
        done
    } < "$1"
    for ((i = 0; i <= n; i++)); do
        printf '%s\t%s\t%s\n' "${numbers[i]}" "${counts[i]}" "${titles[i]}"
    done
}

# kt_identifier SOURCE: the part identifier of a statement file's text.
kt_identifier() {
    local line
    IFS= read -r line < "$1"
    line=${line:0:30}
    printf '%s' "${line%%\"*}"
}

# kt_load_window LANG PART SOURCE NAME: the 20 rows of one part's window on
# the load screen (LANG fi or sv); SOURCE empty when the file NAME is missing.
kt_load_window() {
    local lang=$1 part=$2 source=$3 name=$4
    local -a rows=()
    local title header total number count t column
    if [ "$lang" = fi ]; then
        [ "$part" = 0 ] && title=RADIOAMATÖÖRIMÄÄRÄYKSET || title=RADIOAMATÖÖRILIIKENNE
        header="Väiteryhmä         Väitteitä" total="Yhteensä  "
        [ -n "$source" ] || rows+=("Tiedosto '$name' on kateissa")
    else
        [ "$part" = 0 ] && title=AMATÖRRADIOFÖRESKRIFTER || title=AMATÖRRADIOTRAFIK
        header="Påståendegrupp     Påståenden" total="Sammanlagt"
        [ -n "$source" ] || rows+=("Filen '$name' finns ej")
    fi
    if [ -n "$source" ]; then
        rows+=("$(kt_centered_in 40 "$title $(kt_identifier "$source")")" "" "          $header" "")
        local sum=0 groups=0
        while IFS=$'\t' read -r number count t; do
            if [ -z "$t" ]; then
                column=$(printf '%10s%17d     ' '' "$number")
            elif [ ${#t} -le 21 ]; then
                column="          $(kt_pad "$t" 21) "
            elif [ ${#t} -le 31 ]; then
                column="$(printf '%*s' $((31 - ${#t})) '')$t "
            else
                column="${t:0:31} "
            fi
            rows+=("$column$(printf '%6d' "$count")")
            sum=$((sum + count))
            groups=$((groups + 1))
        done < <(kt_module_groups "$source")
        [ $groups -le 14 ] || kt_fail "$source: more groups than this expectation handles"
        # With 14 groups the empty row under the title goes to make room.
        [ $groups -lt 14 ] || unset 'rows[1]'
        rows+=("          ----------------------------" "          $total            $(printf '%6d' $sum)")
    fi
    local i
    for ((i = ${#rows[@]}; i < 20; i++)); do rows+=(""); done
    printf '%s\n' "${rows[@]}"
}

# kt_load_screen LANG SOURCE0 SOURCE1: the whole load screen once both parts
# are read (an empty SOURCE for a missing file), with the closing help line.
kt_load_screen() {
    local lang=$1 left right
    local -a l r
    if [ "$lang" = fi ]; then
        kt_centered "Tutkinto muodostuu väittämistä, joihin vastaat"; echo
        kt_centered "joko + (väittämä on oikea) tai - (väittämä on virheellinen)."; echo
        echo
        echo "$(kt_centered "Väittämät ja oikeina kelpuutettavat vastaukset perustuvat julkaisu")ihin"
        mapfile -t l < <(kt_load_window fi 0 "$2" RAMAAR)
        mapfile -t r < <(kt_load_window fi 1 "$3" RALIIK)
    else
        kt_centered "Provet är uppbyggt av påståenden, som Du skall svara"; echo
        kt_centered "antingen + (påståendet är riktigt) eller - (påståendet är felaktigt)."; echo
        echo
        echo "$(kt_centered "Påståenden och svar, som godkänns som riktiga, är baserade på publikatione")rna"
        mapfile -t l < <(kt_load_window sv 0 "$2" RABEST)
        mapfile -t r < <(kt_load_window sv 1 "$3" RATRAF)
    fi
    local i
    for ((i = 0; i < 20; i++)); do
        kt_trim "$(kt_pad "${l[i]}" 40)${r[i]}"
        echo
    done
    if [ "$lang" = fi ]; then kt_centered "Enter  Jatka"; else kt_centered "Enter  Fortsätt"; fi
    echo
}

# The menus in their sorted order, and the screen each gives.
KT_MENU_FI=("H  Harjoittele heikkoja kohtia" "J  Jokainen väittämä kertaalleen" "K  Koesarja paperille"
    "N  Tutkinto nykymuodossa (60 väittämää)" "O  Opastus"
    "S  Satunnaista selailua" "T  Tentti" "V  Välj svenska språket" "X  Lopeta")
KT_MENU_SV=("B  Bläddra på slump" "E  Examen på papper" "F  Öva på svaga punkter" "I  Information"
    "N  Examen i nuvarande form (60 påståenden)"
    "S  Suomenkieliset tekstit" "T  Tentamen" "V  Varje påstående en gång" "X  Sluta")
# The rows below the menu: its prompt, and the first question of a command.
KT_MENU_PROMPT_ROW=$((5 + ${#KT_MENU_FI[@]} + 1))
KT_COMMAND_ROW=$((KT_MENU_PROMPT_ROW + 1))

kt_menu_screen() {
    local line
    echo
    echo
    if [ "$1" = fi ]; then
        echo "PÄÄVALIKKO"
        echo
        for line in "${KT_MENU_FI[@]}"; do echo "   $line"; done
        echo
        echo "Valinta:"
    else
        echo "HUVUDMENY"
        echo
        for line in "${KT_MENU_SV[@]}"; do echo "   $line"; done
        echo
        echo "Val:"
    fi
}

# ---- A module of known answers -------------------------------------------------
# Every group holds exactly as many statements as the examination draws from
# it, so an examination of both parts holds every statement, 100 in all.
# Per group: title (empty: none), statements, how many of them are wrong (the
# last ones of the group).
KT_FIXTURE_TITLES_0=(Luvat Sopimukset Palvelu Tunnukset Tunnistus Liikenne Viestit
    Ulkomailla Häiriöt Laitteet Valvonta Taajuudet Vastuu)
KT_FIXTURE_SIZES_0=(5 2 2 8 5 8 2 1 6 5 3 2 1)
KT_FIXTURE_WRONG_0=(1 0 1 3 5 1 0 1 2 0 1 0 0)
KT_FIXTURE_TITLES_1=(Aakkoset Aika Raportit Yhteys Q-lyhenteet Lyhenteet Hätäliikenne
    Toistimet Kaistat Kilpailut "")
KT_FIXTURE_SIZES_1=(6 1 3 4 6 6 6 4 5 5 4)
KT_FIXTURE_WRONG_1=(0 0 0 2 0 0 2 1 0 0 0)

# kt_fixture_source PART: the text of the part's statement file. Statement s
# of group number g reads "Väittämä MGGSSS ..." (L for the traffic part);
# every third one runs over two lines, the odd ones have an explanation
# "Selitys MGGSSS.".
kt_fixture_source() {
    local part=$1 letter g s id size wrong title
    local -n titles=KT_FIXTURE_TITLES_$part sizes=KT_FIXTURE_SIZES_$part wrongs=KT_FIXTURE_WRONG_$part
    [ "$part" = 0 ] && letter=M || letter=L
    echo "E2E-$letter\"testi 1"
    for ((g = 1; g <= ${#sizes[@]}; g++)); do
        size=${sizes[g - 1]} wrong=${wrongs[g - 1]} title=${titles[g - 1]}
        [ -z "$title" ] || printf '%02d000 * %s\n' $g "$title"
        for ((s = 1; s <= size; s++)); do
            id=$(printf '%02d%03d' $g $s)
            if [ $s -gt $((size - wrong)) ]; then
                printf '%s - Väittämä %s%s on väärä' "$id" $letter "$id"
            else
                printf '%s + Väittämä %s%s pitää paikkansa' "$id" $letter "$id"
            fi
            if [ $((s % 3)) = 0 ]; then
                printf ',\nja sen teksti on niin pitkä, että se jatkuu toiselle riville.\n'
            else
                printf '.\n'
            fi
            [ $((s % 2)) = 0 ] || printf '%s ! Selitys %s%s.\n' "$id" $letter "$id"
        done
    done
}

# kt_fixture_module DIR: the module packed into DIR with a copy of the
# program beside it, and DIR/answers: "MGGSSS +" or "... -" per statement.
kt_fixture_module() {
    local dir=$1
    mkdir -p "$dir"
    kt_fixture_source 0 > "$dir/RAMAAR.txt"
    kt_fixture_source 1 > "$dir/RALIIK.txt"
    kt_pack "$dir/RAMAAR.txt" "$dir/RAMAAR"
    kt_pack "$dir/RALIIK.txt" "$dir/RALIIK"
    sed -nE 's/^[0-9]{5} ([-+]) Väittämä ([ML][0-9]{5}) .*/\2 \1/p' "$dir/RAMAAR.txt" "$dir/RALIIK.txt" > "$dir/answers"
    cp "$KT_BIN" "$dir/ktentti"
}

# ---- Paper documents ---------------------------------------------------------
# kt_check_document FILE: the bytes of a paper document: UTF-8 with ä and ö,
# every character one that code page 437 has, every line end CR LF, a CR
# otherwise only before a form feed, and a form feed at the end. Its text in
# code page 437, as the program holds it, goes to $KT_TMP/cp437/NAME.
kt_check_document() {
    local LC_ALL=C f=$1
    [ -s "$f" ] || kt_fail "$f was not written"
    [ "$(tail -c 1 "$f" | od -An -tx1 | tr -d ' ')" = 0c ] || kt_fail "$f does not end with a form feed"
    [ "$(tail -c 3 "$f" | od -An -tx1 | tr -d ' ')" = 0d0a0c ] || kt_fail "$f does not end with CR LF and the form feed"
    mkdir -p "$KT_TMP/cp437"
    iconv -f UTF-8 -t CP437 "$f" > "$KT_TMP/cp437/$(basename "$f")" ||
        kt_fail "$f is not UTF-8 of code page 437 characters"
    grep -q $'\xc3\xa4' "$f" || kt_fail "$f holds no UTF-8 ä"
    grep -q $'\xc3\xb6' "$f" || kt_fail "$f holds no UTF-8 ö"
    local -a lines
    mapfile -t lines < "$f"
    local i
    for ((i = 0; i < ${#lines[@]} - 1; i++)); do
        [[ ${lines[i]} == *$'\r' ]] || kt_fail "line $((i + 1)) of $f does not end with CR LF"
    done
    local crs lfs
    crs=$(tr -cd '\r' < "$f" | wc -c)
    lfs=$(tr -cd '\n' < "$f" | wc -c)
    [ $((crs - lfs)) = $(($(tr -cd '\f' < "$f" | wc -c) - 1)) ] || kt_fail "$f has a CR that neither ends a line nor begins a page"
}

# ---- The bundled sample -------------------------------------------------------
KT_SAMPLE_FILES=(RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE)

# The statements an examination draws from each group, by part.
KT_EXAM_DRAWS_0=(5 2 2 8 5 8 2 1 6 5 3 2 1 0 0)
KT_EXAM_DRAWS_1=(6 1 3 4 6 6 6 4 5 5 4 0 0 0 0)
KT_PENALTY_GROUP_INDEX=6  # of the traffic part: a wrong sign there costs a point

# kt_expect_sample: the build has put the packed sample beside the program.
kt_expect_sample() {
    local f
    for f in "${KT_SAMPLE_FILES[@]}"; do
        [ -s "$KT_BUILD/$f" ] || kt_fail "the sample data file $f is not in $KT_BUILD"
    done
}

# One item of kt_statements, read from its variables.
_kt_statement_out() {
    [ -n "$marker" ] && [ "$marker" != "!" ] || return 0
    local -a words
    read -ra words <<< "$text"
    printf '%d\t%s\t%s\n' $((10#${group:0:2})) "$marker" "${words[*]}"
}

# kt_statements: the group titles and statements of a statement file's text
# on standard input (UTF-8, or code page 437 under LC_ALL=C), one line each
# in file order: group number, tab, marker (* for a title, + or - for a
# statement), tab, its text with the lines joined and every run of blanks
# made one blank, as a sheet or a screen shows it. Explanations are left out.
# The joining knows no hyphen rule, so an item line that ends in a hyphen
# stops the test rather than give a wrong text.
kt_statements() {
    local re='^[[:space:]]*([0-9]{5})[TPY]*[[:space:]]+([-+*!])[[:space:]]*(.*)$'
    local line group= marker= text= hyphen=0
    IFS= read -r line  # the identification line
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ $line =~ $re ]]; then
            _kt_statement_out
            group=${BASH_REMATCH[1]} marker=${BASH_REMATCH[2]} text=${BASH_REMATCH[3]}
        elif [[ $line == *[![:space:]]* ]]; then
            [ "$hyphen" = 0 ] || kt_fail "a line of the sample ends in a hyphen; this expectation cannot join it"
            text+=" $line"
        else
            continue
        fi
        [[ $marker == "!" || $line != *- ]] && hyphen=0 || hyphen=1
    done
    _kt_statement_out
}

# kt_sample_part PART TEXT: reads the statements of one part of the sample
# from TEXT, the text of its file as kt_statements takes it, into global
# tables, by position in the file (KT_KNOWN must be declared with declare -A):
#   KT_TITLE_<part>[i]   the title of group index i ("" when it has none)
#   KT_NUMBER_<part>[i]  its group number
#   KT_SIZE_<part>[i]    its number of statements
#   KT_KNOWN[text]       "part index sign" of every statement, by its text
# A text that two statements share stops the test: it could not be told apart.
kt_sample_part() {
    local part=$1 g marker text index=-1 previous=
    local -n titles=KT_TITLE_$part numbers=KT_NUMBER_$part sizes=KT_SIZE_$part
    titles=() numbers=() sizes=()
    while IFS=$'\t' read -r g marker text; do
        if [ "$g" != "$previous" ]; then
            index=$((index + 1)) previous=$g
            titles[index]= numbers[index]=$g sizes[index]=0
        fi
        if [ "$marker" = "*" ]; then
            titles[index]=$text
        else
            [ -z "${KT_KNOWN[$text]:-}" ] || kt_fail "two statements of the sample read \"$text\""
            KT_KNOWN[$text]="$part $index $marker"
            sizes[index]=$((sizes[index] + 1))
        fi
    done < <(kt_statements < "$2")
    [ $index -ge 0 ] || kt_fail "no statements in part $part of the sample"
}

# kt_grade SCORE MAXIMUM: the grade, 0 (weakest) to 6, of a score.
kt_grade() {
    local g=$((($1 * 10 + $2 / 2) / $2 - 4))
    [ $g -ge 0 ] || g=0
    echo $g
}

# kt_paper_reference REFERENCE: the program started in Finnish, through the
# menu's paper examination to its reference, typed (it shows as typed) and
# taken with Enter.
kt_paper_reference() {
    kt_start SU
    kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
    kt_send Enter
    kt_wait_screen "$(kt_menu_screen fi)"
    kt_send K
    kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite:"
    kt_type "$1"
    kt_wait_row $KT_COMMAND_ROW "Tutkinnon viite: $1"
    kt_send Enter
}

# kt_paper_start REFERENCE: on from kt_paper_reference to a drawn
# examination's parts question.
kt_paper_start() {
    kt_paper_reference "$1"
    kt_wait_row $((KT_COMMAND_ROW + 2)) "Arvonko väittämät vai Valitsetko? A/V"
    kt_send A
    kt_wait_row 8 "Valitut osat:"
}

# kt_paper_dialogue SHEET TEMPLATE: from the draw-or-choose question on, a
# drawn examination of both parts to the file SHEET and its template to the
# file TEMPLATE, no other language, back at the Finnish menu.
kt_paper_dialogue() {
    kt_wait_row $((KT_COMMAND_ROW + 2)) "Arvonko väittämät vai Valitsetko? A/V"
    kt_send A
    kt_wait_row 8 "Valitut osat:"
    kt_type "1 2"
    kt_send Enter
    kt_wait_row 9 "Kirjoittimelle vai Tiedostoksi? K/T"
    kt_send T
    kt_wait_row 10 "Nimeä tiedosto koetekstille:"
    kt_type "$1"
    kt_send Enter
    kt_wait_row 15 "Haluatko oikeiden vastausten kaavaimen? K/E"
    kt_send K
    kt_wait_row 16 "Kirjoittimelle vai Tiedostoksi? K/T"
    kt_send T
    kt_wait_row 17 "Nimeä tiedosto kaavaintekstille:"
    kt_type "$2"
    kt_send Enter
    kt_wait_screen "Moduli koostuu osista

    1. RADIOAMATÖÖRIMÄÄRÄYKSET
    2. RADIOAMATÖÖRILIIKENNE

Valitse osat, jotka haluat nyt käydä läpi, antamalla näiden numerot.

Valitut osat: 1 2
Kirjoittimelle vai Tiedostoksi? K/T  T
Nimeä tiedosto koetekstille: $1

Kirjoitan koeväittämät tiedostoon $1

Koeväittämät ovat nyt tiedostossa $KT_CWD/$1
Haluatko oikeiden vastausten kaavaimen? K/E  K
Kirjoittimelle vai Tiedostoksi? K/T  T
Nimeä tiedosto kaavaintekstille: $2

Kirjoitan kaavaimen tiedostoon $2

Kaavain on nyt tiedostossa $KT_CWD/$2
Haluatko väittämät myös ruotsiksi? K/E"
    kt_send E
    kt_wait_screen "$(kt_menu_screen fi)"
}
