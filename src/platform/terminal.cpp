// The real backend: the virtual screen drawn with ncursesw, keys read through
// it and turned into the bytes a PC keyboard gives, the bell for the speaker.
//
// Three things about giving the terminal back:
// - ncurses switches to the terminal's alternate screen (smcup) at its first
//   refresh and back (rmcup) at endwin, and it offers no supported way to
//   leave that out: its capability strings are private copies. So we let it
//   switch, and after endwin we print the last screen again as plain text on
//   the normal screen, where it stays above the shell prompt (and the
//   "Abnormal program termination" line goes right below it). A terminal
//   without an alternate screen keeps the drawing itself; there the cursor is
//   put below the last used row instead.
// - SIGTERM, SIGHUP, SIGINT and SIGQUIT give the terminal back from the
//   handler with async-signal-safe calls only (tcsetattr, write of strings
//   prepared at start) and then end the process by the same signal. Faults
//   (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) give it back too and then go
//   on to whatever handled them before (the default core dump, a sanitizer).
// - A terminal that hangs up while SIGHUP is ignored ends the program the
//   same way, with status 129, instead of leaving it spinning on a dead line.
//
// A window smaller than 80 x 25 pauses the program: the request to enlarge
// it is shown, keys typed meanwhile are discarded (nobody can see what they
// would answer), and when the window is large enough the whole virtual
// screen is drawn again.
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <initializer_list>

#include "platform/backend.h"
#include "platform/cp437.h"

// Last, so that their macros (getch, move, ...) meet none of our names;
// term.h names a capability after the backend's tone().
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#undef tone

namespace kt {

namespace {

// ---- State ------------------------------------------------------------------

constexpr int ESCAPE_DELAY_MS = 40;  // a lone Esc is told from a sequence by this
constexpr int HANGUP_STATUS = 128 + SIGHUP;

// The request in both languages, since the window may be too small before
// any language is known. Platform text: the program's own texts lie above.
constexpr const wchar_t* ENLARGE_FI = L"Suurenna ikkuna 80 x 25 merkkiin";
constexpr const wchar_t* ENLARGE_SV = L"Förstora fönstret till 80 x 25 tecken";
constexpr const wchar_t* ENLARGE_GAP = L"  /  ";

volatile sig_atomic_t active = 0;        // the terminal is ours
volatile sig_atomic_t drawn = 0;         // ncurses has written to it
volatile sig_atomic_t size_changed = 0;  // SIGWINCH seen, not yet handled
volatile sig_atomic_t has_alternate = 0;
volatile sig_atomic_t terminal_rows = SCREEN_ROWS;

struct termios saved_termios;
bool have_termios = false;
SCREEN* curses_screen = nullptr;
int wake_pipe[2] = {-1, -1};  // SIGWINCH wakes a waiting poll through it

bool use_colour = false;
bool sixteen_colours = false;
short colour_pair[16][8];  // 0: not yet allocated
short next_pair = 1;
wchar_t glyph[256];

// Sequences for the signal path, taken from terminfo at start.
char reset_sequence[256];
size_t reset_length = 0;
char row_move[SCREEN_ROWS + 1][32];  // cursor to column 1 of row r (0-based)

// Bytes decoded but not yet handed out (the scan code of an extended key).
int queued[4];
int queue_head = 0, queue_count = 0;

int drawn_cursor_row = -1, drawn_cursor_col = -1;
bool full_redraw = false;

// PC colour number -> terminal colour number.
constexpr short PC_TO_CURSES[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Terminal key codes -> PC scan codes (delivered after a 0 byte).
struct KeyScan {
    int key;
    int scan;
};
constexpr KeyScan EXTENDED_KEYS[] = {
    {KEY_UP, SCAN_UP},       {KEY_DOWN, SCAN_DOWN},   {KEY_LEFT, SCAN_LEFT},
    {KEY_RIGHT, SCAN_RIGHT}, {KEY_PPAGE, SCAN_PGUP},  {KEY_NPAGE, SCAN_PGDN},
    {KEY_HOME, SCAN_HOME},   {KEY_END, SCAN_END},     {KEY_IC, SCAN_INS},
    {KEY_DC, SCAN_DEL},      {KEY_BTAB, SCAN_SHIFT_TAB},
    {KEY_A1, SCAN_HOME},     {KEY_A3, SCAN_PGUP},     {KEY_B2, 76},
    {KEY_C1, SCAN_END},      {KEY_C3, SCAN_PGDN},
    {KEY_F(1), 59},  {KEY_F(2), 60},  {KEY_F(3), 61},  {KEY_F(4), 62},
    {KEY_F(5), 63},  {KEY_F(6), 64},  {KEY_F(7), 65},  {KEY_F(8), 66},
    {KEY_F(9), 67},  {KEY_F(10), 68}, {KEY_F(11), SCAN_F11}, {KEY_F(12), SCAN_F12},
    // Shift-F1..F12, as xterm-like terminals number them.
    {KEY_F(13), 84}, {KEY_F(14), 85}, {KEY_F(15), 86}, {KEY_F(16), 87},
    {KEY_F(17), 88}, {KEY_F(18), 89}, {KEY_F(19), 90}, {KEY_F(20), 91},
    {KEY_F(21), 92}, {KEY_F(22), 93}, {KEY_F(23), 135}, {KEY_F(24), 136},
};
constexpr KeyScan PLAIN_KEYS[] = {{KEY_ENTER, 13}, {KEY_BACKSPACE, 8}};

// Sequences that terminals send whatever their terminfo entry says (cursor
// keys outside application mode, the VT220 editing keys, the Linux console's
// F1..F5); taken where terminfo has not given the string a meaning already.
struct KeyString {
    const char* text;
    int key;
};
constexpr KeyString EXTRA_KEY_STRINGS[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},     {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},       {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},     {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},     {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},     {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},      {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},   {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},     {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},   {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},   {"\033[15~", KEY_F(5)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},   {"\033[[E", KEY_F(5)},    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},   {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},  {"\033[24~", KEY_F(12)},
};

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previous_action[NSIG];
bool handler_installed[NSIG];

// ---- Giving the terminal back (async-signal-safe) ---------------------------

void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;  // a terminal that is gone takes nothing more
        p += w;
        n -= static_cast<size_t>(w);
    }
}

bool blank_cell(Cell c) { return CP437_TO_UNICODE[c.ch] == ' ' || c.ch == 0xFF; }

// Rows 1..n hold something; below them the screen is blank.
int used_rows() {
    const Screen& s = screen();
    for (int r = SCREEN_ROWS; r > 0; --r)
        for (const Cell& c : s.cells[r - 1])
            if (!blank_cell(c)) return r;
    return 0;
}

// Row r (0-based) as plain UTF-8 text and a line end, trailing blanks left out.
void write_row_text(int r) {
    char line[SCREEN_COLS * 4 + 2];
    size_t n = 0, kept = 0;
    for (const Cell& c : screen().cells[r]) {
        char32_t cp = blank_cell(c) ? U' ' : CP437_TO_UNICODE[c.ch];
        n += static_cast<size_t>(utf8_encode(cp, line + n));
        if (cp != U' ') kept = n;
    }
    line[kept] = '\r';
    line[kept + 1] = '\n';
    write_all(STDOUT_FILENO, line, kept + 2);
}

void write_string(const char* s) { write_all(STDOUT_FILENO, s, std::strlen(s)); }

// After the terminal is ours no more: what the program showed last stays
// readable, and the shell prompt comes below it. On the alternate screen's
// way out it is printed again on the normal screen; a terminal without one
// keeps the drawing, where only the last row, which ncurses clears on its
// way out, is written again when the prompt has to come below it.
void leave_screen_readable() {
    int rows = used_rows();
    if (has_alternate) {
        for (int r = 0; r < rows; ++r) write_row_text(r);
    } else if (rows < terminal_rows) {
        write_string(row_move[rows]);
    } else {
        write_string(row_move[SCREEN_ROWS - 1]);
        write_row_text(SCREEN_ROWS - 1);
    }
}

// The terminal as it was found, without ncurses (it may be in mid-output).
void give_back_from_signal() {
    if (!active) return;
    active = 0;
    if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    if (drawn) {
        write_all(STDOUT_FILENO, reset_sequence, reset_length);
        leave_screen_readable();
    }
}

void on_fatal_signal(int sig) {
    int saved_errno = errno;
    give_back_from_signal();
    // The action from before us (normally the default: the end) takes the
    // signal again; SA_NODEFER lets it act at once.
    sigaction(sig, &previous_action[sig], nullptr);
    raise(sig);
    errno = saved_errno;
}

void on_fault_signal(int sig, siginfo_t* info, void*) {
    int saved_errno = errno;
    give_back_from_signal();
    // Whoever handled it before (the default core dump, a sanitizer) takes
    // over: a real fault comes again when the instruction repeats, a signal
    // that was sent (kill, abort) is sent again.
    sigaction(sig, &previous_action[sig], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(sig);
    errno = saved_errno;
}

void on_resize_signal(int) {
    int saved_errno = errno;
    size_changed = 1;
    char b = 1;
    ssize_t w = write(wake_pipe[1], &b, 1);  // full pipe: a wake-up is already pending
    (void)w;
    errno = saved_errno;
}

void install(int sig, void (*handler)(int), void (*info_handler)(int, siginfo_t*, void*), int flags) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) return;
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;  // nohup keeps its say
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    if (info_handler) sa.sa_sigaction = info_handler;
    else sa.sa_handler = handler;
    sa.sa_flags = flags | (info_handler ? SA_SIGINFO : 0);
    sigemptyset(&sa.sa_mask);
    if (sigaction(sig, &sa, nullptr) == 0) {
        previous_action[sig] = old;
        handler_installed[sig] = true;
    }
}

// Ours go in before ncurses starts, so it installs none of its own for these.
void install_handlers() {
    for (int sig : FATAL_SIGNALS) install(sig, on_fatal_signal, nullptr, SA_NODEFER);
    for (int sig : FAULT_SIGNALS) install(sig, nullptr, on_fault_signal, SA_NODEFER);
    install(SIGWINCH, on_resize_signal, nullptr, SA_RESTART);
}

void remove_handlers() {
    for (int sig = 0; sig < NSIG; ++sig)
        if (handler_installed[sig]) {
            sigaction(sig, &previous_action[sig], nullptr);
            handler_installed[sig] = false;
        }
}

// A terminfo string without its padding ($<5>), which only tputs would
// understand, appended to out.
void append_without_padding(const char* cap, char* out, size_t size, size_t& length) {
    for (const char* p = cap; *p && length + 1 < size; ++p) {
        const char* end = p[0] == '$' && p[1] == '<' ? std::strchr(p, '>') : nullptr;
        if (end) {
            p = end;
            continue;
        }
        out[length++] = *p;
    }
    out[length] = '\0';
}

bool usable(const char* cap) { return cap != nullptr && cap != reinterpret_cast<char*>(-1); }

void prepare_signal_path() {
    reset_length = 0;
    reset_sequence[0] = '\0';
    for (const char* name : {"sgr0", "op", "rmkx", "cnorm", "rmcup"}) {
        const char* cap = tigetstr(name);
        if (usable(cap)) append_without_padding(cap, reset_sequence, sizeof reset_sequence, reset_length);
    }
    const char* smcup = tigetstr("smcup");
    has_alternate = usable(smcup) && *smcup;
    const char* cup = tigetstr("cup");
    for (int r = 0; r <= SCREEN_ROWS; ++r) {
        size_t length = 0;
        row_move[r][0] = '\0';
        const char* moved = usable(cup) ? tiparm(cup, r, 0) : nullptr;
        if (moved) append_without_padding(moved, row_move[r], sizeof row_move[r], length);
    }
}

// ---- Drawing ----------------------------------------------------------------

void prepare_glyphs() {
    for (int b = 0; b < 256; ++b) {
        wchar_t w = static_cast<wchar_t>(CP437_TO_UNICODE[b]);
        // A glyph the locale would draw in two columns, or not at all, would
        // shift the row; a question mark keeps the grid.
        glyph[b] = wcwidth(w) == 1 ? w : L'?';
    }
}

// Pairs are made as colour combinations first appear. With 8 colours the
// bright foregrounds share the pair of their dark one (bold does the rest),
// so the 63 pairs of such a terminal are always enough.
short pair_for(int fg, int bg) {
    if (!sixteen_colours) fg &= 7;
    if (colour_pair[fg][bg] != 0) return colour_pair[fg][bg];
    if (next_pair >= COLOR_PAIRS) return 0;  // all used: grey on black
    short fore = static_cast<short>(PC_TO_CURSES[fg & 7] + (fg & 8));
    if (init_pair(next_pair, fore, PC_TO_CURSES[bg]) == ERR) return 0;
    colour_pair[fg][bg] = next_pair;
    return next_pair++;
}

// A PC attribute as terminal attributes; a cell that would be invisible on
// a monochrome terminal is drawn blank.
bool render_attr(int attr, attr_t& attrs, short& pair) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
    pair = 0;
    if (use_colour) {
        pair = pair_for(fg, bg);
        if (!sixteen_colours && (fg & 8)) attrs |= A_BOLD;
        return true;
    }
    if (fg & 8) attrs |= A_BOLD;
    if (bg != 0) attrs |= A_REVERSE;
    return !(fg == 0 && bg == 0);
}

void draw_row(int r, int first, int last) {
    const Screen& s = screen();
    cchar_t line[SCREEN_COLS];
    int n = 0;
    for (int c = first; c <= last; ++c) {
        Cell cell = s.cells[r][c];
        attr_t attrs;
        short pair;
        wchar_t text[2] = {glyph[cell.ch], L'\0'};
        if (!render_attr(cell.attr, attrs, pair)) text[0] = L' ';
        setcchar(&line[n++], text, attrs, pair, nullptr);
    }
    // No cursor motion and no wrap: the bottom-right cell is safe, and
    // ncurses takes care that the terminal does not scroll when it shows it.
    mvwadd_wchnstr(stdscr, r, first, line, n);
}

// ---- Window size ------------------------------------------------------------

bool too_small() { return LINES < SCREEN_ROWS || COLS < SCREEN_COLS; }

void drain_wake_pipe() {
    char buf[64];
    while (read(wake_pipe[0], buf, sizeof buf) > 0) {
    }
}

[[noreturn]] void end_on_hangup();

void read_window_size() {
    size_changed = 0;
    drain_wake_pipe();
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        resizeterm(ws.ws_row, ws.ws_col);
    terminal_rows = LINES;
    full_redraw = true;  // terminals keep or reflow the old picture each their own way
}

void show_enlarge_request() {
    werase(stdscr);
    attrset(A_NORMAL);
    int width = static_cast<int>(std::wcslen(ENLARGE_FI) + std::wcslen(ENLARGE_GAP) +
                                 std::wcslen(ENLARGE_SV));
    if (COLS >= width) {
        mvaddwstr(0, 0, ENLARGE_FI);
        addwstr(ENLARGE_GAP);
        addwstr(ENLARGE_SV);
    } else {
        mvaddnwstr(0, 0, ENLARGE_FI, COLS);
        if (LINES > 1) mvaddnwstr(1, 0, ENLARGE_SV, COLS);
    }
    move(0, 0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    drawn = 1;
    drawn_cursor_row = -1;
}

void discard_keys() {
    wint_t ch;
    while (wget_wch(stdscr, &ch) != ERR) {
    }
}

// Waits for input or a resize; false when the timeout passed. Input that
// shows the terminal gone ends the program.
bool wait_for_event(bool keys, int timeout_ms) {
    struct pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int n = poll(fds, keys ? 2 : 1, timeout_ms);
    if (n <= 0) return false;  // timeout, or a signal came in between
    if (keys && fds[1].revents != 0) {
        // Readable with nothing to read is the end of the line as well.
        int waiting = 0;
        if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) ||
            ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0)
            end_on_hangup();
    }
    return true;
}

// Handles a pending resize; while the window is too small the program
// pauses here.
void check_window_size() {
    if (!size_changed) return;
    read_window_size();
    while (too_small()) {
        show_enlarge_request();
        do {
            wait_for_event(true, -1);
            discard_keys();
        } while (!size_changed);
        read_window_size();
    }
}

void flush_screen() {
    const Screen& s = screen();
    if (full_redraw) {
        werase(stdscr);
        clearok(curscr, TRUE);
        mark_screen_dirty();
        full_redraw = false;
        drawn_cursor_row = -1;
    }
    bool changed = false;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        int first = s.dirty_first[r] < 0 ? 0 : s.dirty_first[r];
        int last = s.dirty_last[r] >= SCREEN_COLS ? SCREEN_COLS - 1 : s.dirty_last[r];
        if (first > last) continue;
        draw_row(r, first, last);
        changed = true;
    }
    int row = s.cursor_row < 1 ? 0 : s.cursor_row > SCREEN_ROWS ? SCREEN_ROWS - 1 : s.cursor_row - 1;
    int col = s.cursor_col < 1 ? 0 : s.cursor_col > SCREEN_COLS ? SCREEN_COLS - 1 : s.cursor_col - 1;
    mark_screen_clean();
    if (!changed && row == drawn_cursor_row && col == drawn_cursor_col) return;
    wmove(stdscr, row, col);
    wrefresh(stdscr);
    drawn = 1;
    drawn_cursor_row = row;
    drawn_cursor_col = col;
}

// ---- Keys -------------------------------------------------------------------

void queue_byte(int b) {
    queued[(queue_head + queue_count) % 4] = b;
    ++queue_count;
}

int take_byte() {
    int b = queued[queue_head];
    queue_head = (queue_head + 1) % 4;
    --queue_count;
    return b;
}

// One key from ncurses as PC key bytes; false when it gives none.
bool decode_key(int status, wint_t ch) {
    if (status == KEY_CODE_YES) {
        for (const KeyScan& k : EXTENDED_KEYS)
            if (k.key == static_cast<int>(ch)) {
                queue_byte(0);
                queue_byte(k.scan);
                return true;
            }
        for (const KeyScan& k : PLAIN_KEYS)
            if (k.key == static_cast<int>(ch)) {
                queue_byte(k.scan);
                return true;
            }
        return false;  // KEY_RESIZE and keys the PC did not have
    }
    if (ch == 127) {
        queue_byte(8);  // the Backspace of most terminals
        return true;
    }
    if (ch == 0) {  // Ctrl-@ is an extended key on the PC; a bare 0 would eat the next key
        queue_byte(0);
        queue_byte(3);
        return true;
    }
    int b = unicode_to_cp437(static_cast<char32_t>(ch));
    if (b < 0) return false;  // a character the code page lacks
    queue_byte(b);
    return true;
}

// Reads what ncurses has until a key gives bytes; false when none is there.
bool read_available_key() {
    wint_t ch;
    int status;
    while ((status = wget_wch(stdscr, &ch)) != ERR)
        if (decode_key(status, ch)) return true;
    return false;
}

// ---- The backend ------------------------------------------------------------

class TerminalBackend : public Backend {
public:
    int read_byte() override {
        if (!active) return 27;  // given back: every screen takes Esc as leave
        for (;;) {
            if (queue_count > 0) return take_byte();
            flush();  // a resize while waiting draws everything again
            if (read_available_key()) continue;
            wait_for_event(true, -1);
        }
    }

    bool key_waiting() override {
        if (!active) return false;
        if (queue_count > 0) return true;
        flush();
        return read_available_key();
    }

    void flush() override {
        if (!active) return;
        check_window_size();
        flush_screen();
    }

    // The bell rings after what the program has drawn, as the speaker did.
    void tone(int) override {
        if (!active) return;
        flush();
        beep();
    }

    void tone_off() override {}

    void wait_ms(int ms) override {
        if (!active) return;
        flush();
        struct timespec now, end;
        clock_gettime(CLOCK_MONOTONIC, &end);
        end.tv_sec += ms / 1000;
        end.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
        if (end.tv_nsec >= 1000000000L) {
            end.tv_sec += 1;
            end.tv_nsec -= 1000000000L;
        }
        for (;;) {
            clock_gettime(CLOCK_MONOTONIC, &now);
            long left = (end.tv_sec - now.tv_sec) * 1000L + (end.tv_nsec - now.tv_nsec) / 1000000L;
            if (left <= 0) return;
            // Keys stay where they are for the program; only a resize is handled.
            if (wait_for_event(false, static_cast<int>(left))) flush();
        }
    }

    long now_seconds() override { return static_cast<long>(std::time(nullptr)); }

    void restore() override {
        if (!active) return;
        // A signal now would find the terminal half given back: it waits
        // until our handlers are gone, and then acts as it would have.
        sigset_t block, before;
        sigemptyset(&block);
        for (int sig : FATAL_SIGNALS) sigaddset(&block, sig);
        sigaddset(&block, SIGWINCH);
        sigprocmask(SIG_BLOCK, &block, &before);
        // Without an alternate screen the drawing itself is what stays: show
        // its last state (unless the window is too small to hold it).
        if (!has_alternate && !too_small() && !size_changed) flush_screen();
        active = 0;
        endwin();
        if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
        if (drawn) leave_screen_readable();
        remove_handlers();
        sigprocmask(SIG_SETMASK, &before, nullptr);
        delscreen(curses_screen);
        curses_screen = nullptr;
        for (int& fd : wake_pipe) {
            if (fd >= 0) close(fd);
            fd = -1;
        }
        queue_count = 0;
    }
};

TerminalBackend terminal_backend;

void end_on_hangup() {
    terminal_backend.restore();
    _exit(HANGUP_STATUS);
}

// The locale's character set must be UTF-8 for the glyphs; a terminal set
// up without one is taken to speak UTF-8 all the same, as nearly all do.
// Only the character type is taken from the environment, so numbers are
// written the same way everywhere.
void choose_locale() {
    setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

// Asked of terminfo alone first: newterm fails on an unknown type too, but
// keeps some memory that nothing can give back. A terminal that cannot
// place the cursor would run every screen together.
int terminal_type_check() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') return TERMINAL_NO_TYPE;
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return TERMINAL_UNKNOWN_TYPE;
    const char* move_string = tigetstr("cup");
    bool addressable = move_string != nullptr && move_string != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return addressable ? 0 : TERMINAL_NO_CURSOR_ADDRESSING;
}

void set_up_keys() {
    for (const KeyString& k : EXTRA_KEY_STRINGS)
        if (key_defined(k.text) == 0) define_key(k.text, k.key);
}

void set_up_colours(int monochrome_hint) {
    std::memset(colour_pair, 0, sizeof colour_pair);
    next_pair = 1;
    use_colour = !monochrome_hint && has_colors() && start_color() == OK && COLOR_PAIRS > 1;
    sixteen_colours = use_colour && COLORS >= 16;
}

}  // namespace

int terminal_start(int monochrome_hint) {
    if (active) return 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return TERMINAL_MISSING;
    have_termios = tcgetattr(STDIN_FILENO, &saved_termios) == 0;
    choose_locale();
    int type = terminal_type_check();
    if (type != 0) return type;
    if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return TERMINAL_MISSING;
    install_handlers();
    active = 1;  // from here on a signal gives the terminal mode back
    use_tioctl(TRUE);  // the size comes from the terminal, not from stale LINES / COLUMNS
    curses_screen = newterm(nullptr, stdout, stdin);
    if (curses_screen == nullptr) {
        active = 0;
        remove_handlers();
        for (int& fd : wake_pipe) {
            close(fd);
            fd = -1;
        }
        return TERMINAL_UNKNOWN_TYPE;
    }
    raw();     // Ctrl-C, Ctrl-S, Ctrl-V and Ctrl-W are keys like the others
    noecho();
    nonl();    // Enter arrives as 13
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // waiting is done in poll, where a resize can wake it
    scrollok(stdscr, FALSE);
    set_escdelay(ESCAPE_DELAY_MS);
    curs_set(1);
    set_up_keys();
    set_up_colours(monochrome_hint);
    prepare_glyphs();
    prepare_signal_path();
    queue_count = 0;
    drawn = 0;
    drawn_cursor_row = drawn_cursor_col = -1;
    size_changed = 1;  // the first flush measures the window
    mark_screen_dirty();
    set_backend(&terminal_backend);
    return 0;
}

void terminal_stop() {
    terminal_backend.restore();
    if (&backend() == &terminal_backend) set_backend(nullptr);
}

}  // namespace kt
