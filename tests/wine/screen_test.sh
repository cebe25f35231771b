# The Windows console backend's drawing, through the Windows build's
# terminal_probe under wine: every glyph of code page 437 as UTF-16, the
# attribute byte passed to the console as it is, the bottom-right cell
# without scrolling, and the cursor where the program left it.
#     bash screen_test.sh PATH-TO-TERMINAL_PROBE.EXE LINUX-BUILD-DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/probe.sh"
kt_init "$@"
kt_probe_under_wine

kt_probe_screen screen
kt_expect_glyph_rows
kt_expect_eq "$(kt_tmux display -p -t kt '#{cursor_x},#{cursor_y}')" "4,11" "cursor"
# 0x1E 0x4F 0x07 0x70 0x0C 0x02 0x00; wine writes grey on black (0x07) as
# the terminal's default colors.
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | cut -d' ' -f1-2 | tr '\n' ,)" \
    "93 44,97 41,-1 -1,30 47,91 40,32 40,30 40," "colors of the attribute byte"
# The colour roles in the order of their table (text, screen, help line,
# error, title, note, statement, correct answer, explanation, part title,
# part list, part warning, part text, wrong sign), each in its attribute word; after
# grey on black, wine writes black as the default background.
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 13p)" | cut -d' ' -f1-2 | tr '\n' ,)" \
    "-1 -1,-1 -1,97 43,95 40,97 40,96 40,-1 -1,96 -1,36 -1,96 -1,93 -1,95 -1,-1 -1,95 -1," "colors of the roles"
kt_send Enter
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status of the screen probe"
kt_pass
