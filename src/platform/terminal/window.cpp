// The terminal's window: its size, waiting for keys or a resize, and the
// locale that ncursesw draws and reads with.
//
// A window smaller than 80 x 25 at start is first asked to grow (xterm's
// window operation, which VTE terminals honour as well). At 80 x 24 the
// program goes on meanwhile, one row left out, and takes the larger window
// when it comes. One smaller than that that stays small, or is made small
// later, pauses the program: the request to enlarge it is shown, keys typed meanwhile are discarded (nobody can see
// what they would answer) but for Esc and Ctrl-C, which end the program,
// and when the window is large enough the whole virtual screen is drawn
// again.
//
// A terminal that hangs up while SIGHUP is ignored ends the program the
// same way, with status 129, instead of leaving it spinning on a dead line.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/backend_support.h"
#include "platform/system.h"
#include "platform/real_console.h"
#include "platform/terminal/parts.h"

// Last, so that its macros meet none of our names.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace kt::terminal {

volatile sig_atomic_t size_changed = 0;

namespace {

int wake_pipe[2] = {-1, -1};  // SIGWINCH wakes a waiting poll through it
// SIGWINCH goes to the terminal's own session only; a program started
// without a controlling terminal (setsid) looks at the size as it waits.
bool resize_signalled = true;
constexpr int SIZE_LOOK_MS = 250;

void on_resize_signal(int) {
    int saved_errno = errno;
    size_changed = 1;
    char b = 1;
    ssize_t w = write(wake_pipe[1], &b, 1);  // full pipe: a wake-up is already pending
    (void)w;
    errno = saved_errno;
}

void drain_wake_pipe() {
    char buf[64];
    while (read(wake_pipe[0], buf, sizeof buf) > 0) {
    }
}

// The size the terminal tells, when it is not the one ncurses has.
bool window_size_differs(struct winsize& ws) {
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
           (ws.ws_row != LINES || ws.ws_col != COLS);
}

void read_window_size() {
    size_changed = 0;
    drain_wake_pipe();
    struct winsize ws;
    if (window_size_differs(ws)) resizeterm(ws.ws_row, ws.ws_col);
    terminal_rows = LINES;
    redraw_everything();  // terminals keep or reflow the old picture each their own way
}

// poll, in slices when no SIGWINCH can come, a changed size ending the wait
// as the signal would.
int poll_noticing_size(struct pollfd* fds, int count, int timeout_ms) {
    if (resize_signalled) return poll(fds, count, timeout_ms);
    for (;;) {
        int slice = timeout_ms < 0 || timeout_ms > SIZE_LOOK_MS ? SIZE_LOOK_MS : timeout_ms;
        int n = poll(fds, count, slice);
        if (n != 0) return n;
        struct winsize ws;
        if (window_size_differs(ws)) {
            size_changed = 1;
            return 1;
        }
        if (timeout_ms >= 0 && (timeout_ms -= slice) <= 0) return 0;
    }
}

}  // namespace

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

void wake_to_redraw() { on_resize_signal(0); }

bool open_wake_pipe() { return pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) == 0; }

void close_wake_pipe() {
    for (int& fd : wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void install_resize_handler() {
    install_signal(SIGWINCH, on_resize_signal, SA_RESTART);
    resize_signalled = tcgetsid(STDOUT_FILENO) == getsid(0);
}

bool too_small() { return LINES < SHORT_SCREEN_ROWS || COLS < SCREEN_COLS; }

namespace {

// Only the window the program starts in is resized: one the user makes
// small later is small on purpose.
bool asked_to_grow = false;
constexpr int GROW_WAIT_MS = 300;  // xterm and VTE answer within a few ms

void ask_to_grow() {
    asked_to_grow = true;
    char request[32];
    int n = std::snprintf(request, sizeof request, "\033[8;%d;%dt", LINES > SCREEN_ROWS ? LINES : SCREEN_ROWS,
                          COLS > SCREEN_COLS ? COLS : SCREEN_COLS);
    std::fflush(stdout);
    write_all(STDOUT_FILENO, request, static_cast<size_t>(n));
    const long long end = monotonic_ns() + GROW_WAIT_MS * NS_PER_MS;
    while (too_small()) {
        long long left = (end - monotonic_ns()) / NS_PER_MS;
        if (left <= 0) return;
        wait_for_event(false, static_cast<int>(left));  // the signal itself may end it
        if (size_changed) read_window_size();
    }
}

}  // namespace

// Waits for input or a resize; false when the timeout passed. Input that
// shows the terminal gone ends the program.
bool wait_for_event(bool keys, int timeout_ms) {
    struct pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int n = poll_noticing_size(fds, keys ? 2 : 1, timeout_ms);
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
    if ((LINES < SCREEN_ROWS || COLS < SCREEN_COLS) && !asked_to_grow) ask_to_grow();
    while (too_small()) {
        show_enlarge_request();
        do {
            wait_for_event(true, -1);
            if (discard_keys_but_leave()) end_at_enlarge_request();
        } while (!size_changed);
        read_window_size();
    }
}

}  // namespace kt::terminal
