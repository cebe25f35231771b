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
# tmux-256color has 16 colors: bright foregrounds are SGR 90-97 there.
# Color: foreground, background, bold for 0x1E 0x4F 0x07 0x70 0x0C 0x02 0x00.
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | cut -d' ' -f1-3 | tr '\n' ,)" \
    "93 44 0,97 41 0,37 40 0,30 47 0,91 40 0,32 40 0,30 40 0," "colors of the attribute byte"
kt_send Enter
kt_wait_exit
kt_expect_eq "$KT_STATUS" 0 "exit status of the screen probe"

# Monochrome: bright is bold, a background is reverse, black on black blank.
kt_probe_screen mono
kt_expect_eq "$(kt_styles_of_x "$(kt_capture_escapes | sed -n 12p)" | tr '\n' ,)" \
    "-1 -1 1 1,-1 -1 1 1,-1 -1 0 0,-1 -1 0 1,-1 -1 1 0,-1 -1 0 0," "monochrome attributes"
kt_send Enter
kt_wait_exit

kt_pass
