# Ctrl-Z in an interactive shell: the program stops as a job, the shell's
# prompt comes back on the user's screen in the mode the shell had, and
# fg draws the program's screen again, at the size the window has by then.
source "$(dirname "$0")/lib.sh"
kt_init "$@"

KT_RUN=$KT_TMP/shell
mkdir -p "$KT_RUN"
shell=$(printf '%q ' env -u LINES -u COLUMNS PS1='shell$ ' LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    bash --norc --noprofile -i)
kt_tmux new-session -d -s kt -x 80 -y 25 "$shell" || kt_fail "tmux could not start"
kt_wait_for 'shell$'
kt_type "cd $(printf %q "$KT_CWD") && stty -g > ../mode.before && clear"
kt_send Enter
kt_type "$(printf %q "$KT_BIN") SU"
kt_send Enter
kt_wait_for "Enter  Jatka" 15
kt_send Enter
kt_wait_for "Valinta"
menu=$(kt_capture)

kt_send C-z
kt_wait_for "Stopped"
prompt_last() { [ "$(kt_capture | grep -v '^$' | tail -n 1)" = 'shell$' ]; }
kt_wait_until "$KT_TIMEOUT" prompt_last || kt_fail "no prompt after the job stopped"
kt_shows "Valinta" && kt_fail "the menu stays on the screen while the program is stopped"
kt_type "stty -g > ../mode.during && echo mode saved"
kt_send Enter
kt_wait_for "mode saved"
kt_expect_eq "$(cat "$KT_TMP/mode.during")" "$(cat "$KT_TMP/mode.before")" "terminal mode while stopped"

kt_send C-l  # the screen the program comes back to is blank, not what it left
kt_type fg
kt_send Enter
kt_wait_screen "$menu"

# Stopped again, the window made larger meanwhile: the screen comes back at
# the top left, and the program still takes keys.
kt_send C-z
kt_wait_for "Stopped"
kt_resize 100 30
kt_type fg
kt_send Enter
kt_wait_for "Valinta"
kt_expect_eq "$(kt_capture | head -n 25)" "$menu" "the menu after fg in a larger window"
kt_send X
kt_wait_until "$KT_TIMEOUT" prompt_last || kt_fail "no prompt after the program ended"
kt_type 'echo "status $?"'
kt_send Enter
kt_wait_for "status 3"

kt_pass
