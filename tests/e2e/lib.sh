# The end-to-end tests' common part: the real ktentti in a real terminal,
# a private tmux server (its own socket, so a user's tmux is never touched)
# with one window of exactly 80 x 25 and a UTF-8 locale.
#
# A test is tests/e2e/<name>_test.sh, run as
#     bash <name>_test.sh PATH-TO-KTENTTI BUILD-DIR
# and passes when it exits 0 (77: skipped, tmux is missing). It begins with
#     source "$(dirname "$0")/lib.sh"
#     kt_init "$@"
# Every wait waits for something to be seen, through kt_wait_until and with
# a timeout, and the tmux server and the scratch folder go away when the
# script ends, however it ends.

set -u

KT_TIMEOUT=${KT_TIMEOUT:-10}  # seconds for any one wait
# Seconds for the whole script: below ctest's limit, so that a test that
# runs late still ends what it started instead of being killed outright.
KT_TEST_LIMIT=${KT_TEST_LIMIT:-110}

kt_init() {
    if [ $# -lt 1 ] || [ ! -x "$1" ]; then
        echo "usage: bash $(basename "$0") PATH-TO-KTENTTI [BUILD-DIR]" >&2
        exit 2
    fi
    KT_BIN=$(realpath "$1")
    KT_BUILD=$(realpath "${2:-$(dirname "$1")}")
    KT_PROGRAM=$KT_BIN            # what kt_start runs; a test may point it at a copy
    KT_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kt-e2e.XXXXXX")
    KT_CWD=$KT_TMP/cwd            # the program's current directory: empty
    mkdir -p "$KT_CWD"
    KT_STATE_HOME=$KT_TMP/state   # the record's place: never the real user's home
    KT_SOCKET=kt-e2e-$$
    KT_RUNS=0
    KT_RUN=
    trap kt_cleanup EXIT
    trap 'exit 125' INT TERM HUP
    trap 'kt_fail "the test did not end within $KT_TEST_LIMIT s"' USR1
    kt_start_watchdog
    if ! command -v tmux > /dev/null; then
        echo "SKIPPED: tmux is not installed; the end-to-end tests need it"
        exit 77  # ctest reports the test as skipped
    fi
    KT_TERMINFO=
    local term=tmux-256color
    infocmp "$term" > /dev/null 2>&1 || term=screen
    kt_write_tmux_conf "$term"
}

# kt_write_tmux_conf TERM: the private server's settings, the terminal
# type its windows get included.
kt_write_tmux_conf() {
    KT_TERM=$1
    {
        echo "set -g status off"
        echo "set -g default-terminal $1"
        echo "set -g escape-time 0"
        echo "set -g history-limit 1000"
        echo "set -g default-shell $(command -v bash)"  # kt_start quotes for bash
    } > "$KT_TMP/tmux.conf"
}

# kt_use_terminal TERM [TERMINFO-SOURCE]: the next kt_start runs in a
# terminal of that type, described by the source (compiled with tic into
# the scratch folder) when one is given. Ends the server of earlier runs.
kt_use_terminal() {
    kt_tmux kill-server > /dev/null 2>&1
    KT_TERMINFO=
    if [ $# -ge 2 ]; then
        KT_TERMINFO=$KT_TMP/terminfo
        mkdir -p "$KT_TERMINFO"
        printf '%s\n' "$2" > "$KT_TMP/$1.src"
        tic -x -o "$KT_TERMINFO" "$KT_TMP/$1.src" > /dev/null 2>&1 || kt_fail "tic could not compile $1"
    fi
    kt_write_tmux_conf "$1"
}

# Sends the script USR1 once KT_TEST_LIMIT has passed. It holds none of the
# script's output, so that ctest does not wait for it.
kt_start_watchdog() {
    (
        trap 'kill "$sleeper" 2> /dev/null; exit 0' TERM
        sleep "$KT_TEST_LIMIT" &
        sleeper=$!
        wait "$sleeper" && kill -USR1 $$
    ) < /dev/null > /dev/null 2>&1 &
    KT_WATCHDOG=$!
}

# The programs of every run, the tmux server and the scratch folder go,
# whatever the program left read-only there.
kt_cleanup() {
    local pid
    kill "$KT_WATCHDOG" 2> /dev/null
    for pid in "$KT_TMP"/run*/pid; do  # a run with a status has ended
        [ -s "$pid" ] && [ ! -e "${pid%pid}status" ] && kill -KILL "$(cat "$pid")" 2> /dev/null
    done
    tmux -L "$KT_SOCKET" kill-server > /dev/null 2>&1
    chmod -R u+w "$KT_TMP" 2> /dev/null
    rm -rf "$KT_TMP"
}

kt_tmux() {
    LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L "$KT_SOCKET" -f "$KT_TMP/tmux.conf" "$@"
}

# Prints the message and the screen as it is, and ends the test as failed.
kt_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$KT_RUN" ]; then
        echo "---- screen ----" >&2
        kt_capture >&2
        echo "----------------" >&2
    fi
    exit 1
}

# kt_start [ARG...]: runs $KT_PROGRAM with the arguments in a fresh window
# of 80 x 25, or KT_COLS x KT_ROWS when set (any earlier one is closed). A small shell around it records the
# terminal mode before and after, the program's pid and its exit status, and
# then keeps the window open so that the screen can still be read.
kt_start() {
    kt_tmux kill-session -t kt > /dev/null 2>&1
    KT_RUNS=$((KT_RUNS + 1))
    KT_RUN=$KT_TMP/run$KT_RUNS
    mkdir -p "$KT_RUN"
    cat > "$KT_RUN/run.sh" << 'EOF'
run=$1
shift
cd "$KT_CWD" || exit 99
ulimit -c 0  # the fault cases leave no core files behind
stty -g > "$run/stty.before"
sh -c 'echo $$ > "$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' "$run/pid" "$@"
rc=$?
# What must end before the terminal's mode is taken (wine's console host).
[ -z "$KT_SETTLE" ] || sh -c "$KT_SETTLE"
stty -g > "$run/stty.after"
echo "$rc" > "$run/status.tmp"
mv "$run/status.tmp" "$run/status"
exec sleep 3600
EOF
    local command
    command=$(printf '%q ' env -u LINES -u COLUMNS -u KTENTTI_RECORD LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        ${KT_TERMINFO:+TERMINFO="$KT_TERMINFO"} XDG_STATE_HOME="$KT_STATE_HOME" \
        KT_CWD="$KT_CWD" KT_SETTLE="${KT_SETTLE:-}" sh "$KT_RUN/run.sh" "$KT_RUN" "$KT_PROGRAM" "$@")
    kt_tmux new-session -d -s kt -x "${KT_COLS:-80}" -y "${KT_ROWS:-25}" "$command" || kt_fail "tmux could not start"
    kt_wait_until "$KT_TIMEOUT" test -s "$KT_RUN/pid" || kt_fail "the program did not start"
}

# kt_program_in DIR [FILE...]: a copy of the program in DIR with the named
# data files of the build beside it; kt_start then runs that copy.
kt_program_in() {
    local dir=$1 f
    shift
    mkdir -p "$dir"
    cp "$KT_BIN" "$dir/ktentti" || kt_fail "the program could not be copied to $dir"
    for f in "$@"; do
        cp "$KT_BUILD/$f" "$dir/" || kt_fail "the data file $f could not be copied to $dir"
    done
    KT_PROGRAM=$dir/ktentti
}

# kt_wait_until SECONDS COMMAND...: runs the command every 0.1 s until it
# succeeds; returns 1 when SECONDS have passed without that. The one wait
# of these tests: every other one is built on it.
kt_wait_until() {
    local limit=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -le $((limit * 10)) ] || return 1
        sleep 0.1
    done
}

# The screen as text, one line per row (tmux leaves out trailing blanks).
kt_capture() {
    kt_tmux capture-pane -p -t kt
}

# The same with the colors and attributes as escape sequences.
kt_capture_escapes() {
    kt_tmux capture-pane -p -e -t kt
}

# kt_row N: row N (1-based) of the screen.
kt_row() {
    kt_capture | sed -n "${1}p"
}

kt_shows() { kt_capture | grep -qF -- "$1"; }
kt_row_is() { [ "$(kt_row "$1")" = "$2" ]; }
kt_screen_is() { [ "$(kt_capture)" = "$1" ]; }

# kt_wait_for TEXT [SECONDS]: until TEXT appears anywhere on the screen.
kt_wait_for() {
    local limit=${2:-$KT_TIMEOUT}
    kt_wait_until "$limit" kt_shows "$1" || kt_fail "\"$1\" did not appear within ${limit} s"
}

# kt_wait_row N TEXT [SECONDS]: until row N reads exactly TEXT.
kt_wait_row() {
    local limit=${3:-$KT_TIMEOUT}
    kt_wait_until "$limit" kt_row_is "$1" "$2" || kt_fail "row $1 did not become \"$2\" within ${limit} s"
}


# kt_send KEY...: keys by tmux's names (Enter, Escape, F10, PgDn, Up, C-c)
# or plain characters. kt_type TEXT: the text as it stands.
kt_send() {
    kt_tmux send-keys -t kt "$@"
}

kt_type() {
    kt_tmux send-keys -t kt -l -- "$1"
}

# kt_resize COLUMNS ROWS
kt_resize() {
    kt_tmux resize-window -t kt -x "$1" -y "$2"
}

kt_pid() {
    cat "$KT_RUN/pid"
}

kt_running() {
    kill -0 "$(kt_pid)" 2> /dev/null
}

# kt_wait_exit [SECONDS]: until the program has ended; its status is then
# in KT_STATUS (128 + n after signal n).
kt_wait_exit() {
    local limit=${1:-$KT_TIMEOUT}
    kt_wait_until "$limit" test -s "$KT_RUN/status" || kt_fail "the program did not end within ${limit} s"
    KT_STATUS=$(cat "$KT_RUN/status")
}

# The terminal mode after the program ended is the one it found.
kt_expect_terminal_restored() {
    [ -s "$KT_RUN/stty.after" ] || kt_fail "no terminal mode recorded after the program"
    local before after
    before=$(cat "$KT_RUN/stty.before")
    after=$(cat "$KT_RUN/stty.after")
    [ "$before" = "$after" ] || kt_fail "terminal mode changed: before $before, after $after"
}

# kt_expect_eq ACTUAL EXPECTED WHAT
kt_expect_eq() {
    [ "$1" = "$2" ] || kt_fail "$3: expected \"$2\", got \"$1\""
}

# kt_centered TEXT: TEXT as a row centered over 80 columns shows it.
kt_centered() {
    local length
    length=$(printf '%s' "$1" | LC_ALL=C.UTF-8 wc -m)
    printf '%*s%s' $(((80 - length) / 2)) '' "$1"
}

kt_pass() {
    echo "PASS: $(basename "$0" .sh)"
    exit 0
}

# kt_wait_screen EXPECTED [SECONDS]: until the whole screen reads EXPECTED,
# one line per row as kt_capture gives it (empty rows at the bottom may be
# left out); on time-out the difference is shown.
kt_wait_screen() {
    local expected limit=${2:-$KT_TIMEOUT}
    expected=$(printf '%s' "$1")
    if ! kt_wait_until "$limit" kt_screen_is "$expected"; then
        echo "---- expected (<) and shown (>) ----" >&2
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$(kt_capture)") >&2
        kt_fail "the screen did not become the expected one within ${limit} s"
    fi
}

# kt_pack SOURCE OUT: packs a UTF-8 source into a data file with the build's
# own ktentti-data tool.
kt_pack() {
    "$KT_BUILD/ktentti-data" pack "$1" "$2" > /dev/null 2>&1 || kt_fail "ktentti-data could not pack $1"
}

# kt_styles_of_x ROW: for each X on a row captured with escapes, the SGR
# color codes in force there (-1 the default; a color of the 256 as
# 38;5;N or 48;5;N, a direct one as 38;2;R;G;B), bold and reverse.
kt_styles_of_x() {
    printf '%s\n' "$1" | LC_ALL=C awk '{
        fg = -1; bg = -1; bold = 0; rev = 0; s = $0
        while (length(s) > 0) {
            c = substr(s, 1, 1)
            if (c == "\033") {
                e = index(s, "m")
                n = split(substr(s, 3, e - 3), code, ";")
                if (n == 0) { n = 1; code[1] = "" }
                for (i = 1; i <= n; i++) {
                    v = code[i] + 0
                    if ((v == 38 || v == 48) && code[i + 1] == "5") {
                        c = v ";5;" code[i + 2]; i += 2
                        if (v == 38) fg = c; else bg = c
                        continue
                    }
                    if ((v == 38 || v == 48) && code[i + 1] == "2") {
                        c = v ";2;" code[i + 2] ";" code[i + 3] ";" code[i + 4]; i += 4
                        if (v == 38) fg = c; else bg = c
                        continue
                    }
                    if (v == 0) { fg = -1; bg = -1; bold = 0; rev = 0 }
                    else if (v == 1) bold = 1
                    else if (v == 7) rev = 1
                    else if (v == 22) bold = 0
                    else if (v == 27) rev = 0
                    else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
                    else if (v == 39) fg = -1
                    else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
                    else if (v == 49) bg = -1
                }
                s = substr(s, e + 1)
                continue
            }
            if (c == "X") printf "%s %s %d %d\n", fg, bg, bold, rev
            s = substr(s, 2)
        }
    }'
}

# Under wine the console host gives the terminal its mode back after the
# program itself has ended: kt_start waits for the host to end (at most
# 5 s) before it takes the mode.
kt_settle_after_wine() {
    KT_SETTLE="for host in \$(pgrep -f 'conhost.exe --unix'); do timeout 5 tail --pid=\$host -f /dev/null; done"
}
