# The terminal backend's drawing in a real terminal, through a small program
# of its own (terminal_probe): every glyph, the colors of the attribute
# byte, monochrome, and the bottom-right cell without scrolling.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
kt_init "$@"
kt_probe_of_build

# ---- Screen -------------------------------------------------------------------
kt_probe_screen screen
kt_expect_glyph_rows
kt_expect_eq "$(kt_tmux display -p -t kt '#{cursor_x},#{cursor_y},#{cursor_flag}')" "4,11,1" "cursor"
# The colour roles in the order of their table: text, screen, help line,
# error, title, note, statement, correct answer, explanation, part title,
# part list, part warning, part text, wrong sign. Grey on black at the start of a row is
# the terminal's own colours there (-1 -1), later on it 37 40.
kt_role_colors() { kt_styles_of_x "$(kt_capture_escapes | sed -n 13p)" | cut -d' ' -f1-2 | tr '\n' ,; }
ROLES_256="-1 -1,-1 -1,38;5;231 48;5;130,38;5;207 40,38;5;231 40,38;5;87 40,37 40,38;5;87 40,38;5;37 40,"
ROLES_256+="38;5;87 40,38;5;227 40,38;5;207 40,37 40,38;5;207 40,"
ROLES_16="-1 -1,-1 -1,97 43,95 40,97 40,96 40,37 40,96 40,36 40,96 40,93 40,95 40,37 40,95 40,"

# Color: foreground, background, bold for 0x1E 0x4F 0x07 0x70 0x0C 0x02 0x00.
# Where the terminal has 256 colors, the console's own: the nearest of them;
# black, and grey on black, stay the terminal's own (pair 0).
if [ "$(tput -T "$KT_TERM" colors 2> /dev/null)" = 256 ]; then
    kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | cut -d' ' -f1-3 | tr '\n' ,)" \
        "38;5;227 48;5;19 0,38;5;231 48;5;124 0,37 40 0,30 48;5;248 0,38;5;203 40 0,38;5;34 40 0,30 40 0," \
        "colors of the attribute byte, 256 colors"
    kt_expect_eq "$(kt_role_colors)" "$ROLES_256" "colors of the roles, 256 colors"
fi
kt_send Enter
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status of the screen probe"

# A terminal of 16 colors draws its own: bright foregrounds are SGR 90-97.
kt_use_terminal kt-16color "kt-16color|a terminal of 16 colors, colors#16, pairs#256, use=$KT_TERM,"
kt_probe_screen screen
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | cut -d' ' -f1-3 | tr '\n' ,)" \
    "93 44 0,97 41 0,37 40 0,30 47 0,91 40 0,32 40 0,30 40 0," "colors of the attribute byte, 16 colors"
kt_expect_eq "$(kt_role_colors)" "$ROLES_16" "colors of the roles, 16 colors"
kt_send Enter
kt_wait_exit

# Monochrome: bright is bold, a background is reverse, black on black blank.
kt_probe_screen mono
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | tr '\n' ,)" \
    "-1 -1 1 1,-1 -1 1 1,-1 -1 0 0,-1 -1 0 1,-1 -1 1 0,-1 -1 0 0," "monochrome attributes"
kt_send Enter
kt_wait_exit

kt_pass
