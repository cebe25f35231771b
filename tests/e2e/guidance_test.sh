# The guidance viewer: the pages of RAOPAS and RAGUIDE as their text has
# them, the paging keys and their help lines, the way back to the menu, and
# the message for a missing guidance file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/module_lib.sh"
kt_init "$@"

for f in RAMAAR RALIIK RABEST RATRAF RAOPAS RAGUIDE; do
    [ -s "$KT_BUILD/$f" ] || kt_fail "the sample data file $f is not in $KT_BUILD"
done

# split_pages FILE PREFIX: the pages of a guidance text as files PREFIX.1,
# PREFIX.2, ...; prints their number. A line beginning with * ends a page;
# a last page without lines does not count.
split_pages() {
    local line page=1
    : > "$2.1"
    while IFS= read -r line; do
        if [ "${line:0:1}" = "*" ]; then
            page=$((page + 1))
            : > "$2.$page"
        else
            printf '%s\n' "${line:0:80}" >> "$2.$page"
        fi
    done < <(kt_unpack "$1")
    if [ $page -gt 1 ] && [ ! -s "$2.$page" ]; then
        rm -f "$2.$page"
        page=$((page - 1))
    fi
    echo $page
}

# page_screen PREFIX PAGE HELP: the screen of one page: its first 24 lines
# and the help line.
page_screen() {
    local -a lines
    mapfile -t lines < <(head -24 "$1.$2")
    local i
    for ((i = 0; i < 24; i++)); do
        kt_trim "${lines[i]:-}"
        echo
    done
    kt_centered "$3"
}

HELP_FI=("Esc  Paluu valikkoon" "Esc  Paluu valikkoon │ PgDn  Seuraava sivu"
    "Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu"
    "Esc  Paluu valikkoon │ PgUp  Edellinen sivu")
HELP_SV=("ESC  Tillbaka till menyn" "Esc  Tillbaka till menyn │ PgDn  Nästa sida"
    "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"
    "Esc  Tillbaka till menyn │ PgUp Föregående sida")

# help_for PAGE COUNT LANG: the help line of a page: the only page, the
# first of several, one between, the last.
help_for() {
    local -n help=HELP_${3^^}
    if [ "$2" = 1 ]; then echo "${help[0]}"
    elif [ "$1" = 1 ]; then echo "${help[1]}"
    elif [ "$1" -lt "$2" ]; then echo "${help[2]}"
    else echo "${help[3]}"
    fi
}

# expect_page LANG PAGE: waits for that page of the viewer.
expect_page() {
    local -n prefix=PAGES_$1 count=COUNT_$1
    kt_wait_screen "$(page_screen "$prefix" "$2" "$(help_for "$2" "$count" "$1")")"
}

PAGES_fi=$KT_TMP/opas
COUNT_fi=$(split_pages "$KT_BUILD/RAOPAS" "$PAGES_fi")
PAGES_sv=$KT_TMP/guide
COUNT_sv=$(split_pages "$KT_BUILD/RAGUIDE" "$PAGES_sv")

# ---- Finnish: every page forwards, the last one again, back, home --------------
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send O
expect_page fi 1
for ((p = 2; p <= COUNT_fi; p++)); do
    kt_send PgDn
    expect_page fi $p
done
# Past the end, a redraw, a key without a meaning: the last page stays, and
# so PgUp after them leads to the page before it.
kt_send PgDn Enter a
if [ "$COUNT_fi" -gt 1 ]; then
    kt_send PgUp
    expect_page fi $((COUNT_fi - 1))
    kt_send Home
    expect_page fi 1
    kt_send F8  # PgDn by another name
    expect_page fi 2
    kt_send F7
    expect_page fi 1
fi
kt_send Escape
kt_wait_screen "$(kt_menu_screen fi)"

# Again, and out with F3, which leaves like Esc.
kt_send o
expect_page fi 1
kt_send F3
kt_wait_screen "$(kt_menu_screen fi)"

# ---- Swedish: the other file, after the language switch -------------------------
kt_send V
kt_wait_row 25 "$(kt_centered "Enter  Fortsätt")"
kt_send Enter
kt_wait_row 3 "HUVUDMENY"
kt_send I
expect_page sv 1
for ((p = 2; p <= COUNT_sv; p++)); do
    kt_send PgDn
    expect_page sv $p
done
kt_send Escape
kt_wait_screen "$(kt_menu_screen sv)"
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status"

# ---- No guidance file -------------------------------------------------------------
kt_program_in "$KT_TMP/prog" RAMAAR RALIIK
kt_start SU
kt_wait_row 25 "$(kt_centered "Enter  Jatka")" 15
kt_send Enter
kt_wait_row 3 "PÄÄVALIKKO"
kt_send O
kt_wait_screen "Opastustiedosto RAOPAS puuttuu
Asenna ohjelma uudelleen."
# Both lines in light magenta (color 13).
for r in 1 2; do
    kt_capture_escapes | sed -n "${r}p" | grep -qE $'\e\\[(95|38;5;207)m' ||
        kt_fail "row $r of the missing-file message is not light magenta: $(kt_capture_escapes | sed -n "${r}p" | cat -v)"
done
kt_wait_screen "$(kt_menu_screen fi)" 5  # after a pause of 2.5 s
kt_send X
kt_wait_exit
kt_expect_eq "$KT_STATUS" 3 "exit status after the missing guidance"

kt_pass
