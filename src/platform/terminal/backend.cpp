// The real backend on a terminal: the virtual screen drawn with ncursesw,
// keys read through it, the bell for the speaker. Its parts are in the
// other terminal_*.cpp files; this one joins them and takes the terminal
// over and gives it back.
#include "platform/real_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/backend_support.h"
#include "platform/system.h"
#include "platform/terminal/parts.h"

// Last, so that its macros (getch, move, ...) meet none of our names;
// term.h names a capability after the backend's tone().
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#undef tone

namespace kt {

namespace {

using namespace terminal;

constexpr int HANGUP_STATUS = 128 + SIGHUP;

SCREEN* curses_screen = nullptr;

class TerminalBackend : public RealBackend {
public:
    // The bell rings after what the program has drawn, in the order the
    // program sounds it.
    void tone(int) override {
        if (!active) return;
        flush();
        beep();
    }

    void tone_off() override {}

    void keep_pasted_text(bool keep) override { terminal::keep_pasted_text(keep); }

    // The bell is one byte that sounds by itself.
    bool tone_needs_wait() const override { return false; }

    void wait_ms(int ms) override { wait(ms, false); }
    void wait_ms_or_key(int ms) override { wait(ms, true); }

    void restore() override {
        if (!active) return;
        // A signal now would find the terminal half given back: it waits
        // until our handlers are gone, and then acts as it would have.
        sigset_t before;
        hold_signals(true, &before);
        // Without an alternate screen the drawing itself is what stays: show
        // its last state (unless the window is too small to hold it).
        if (!has_alternate && !too_small() && !size_changed) flush_screen();
        active = 0;
        endwin();
        restore_terminal_mode();
        if (drawn) leave_screen_readable();
        remove_handlers();
        hold_signals(false, &before);
        delscreen(curses_screen);
        curses_screen = nullptr;
        close_wake_pipe();
        forget_keys();
    }

private:
    bool is_active() const override { return active; }
    bool key_queued() const override { return terminal::key_queued(); }
    int take_key_byte() override { return terminal::take_key_byte(); }
    bool read_available_key() override { return terminal::read_available_key(); }
    void wait_for_input() override { wait_for_event(true, -1); }

    void draw_screen() override {
        check_window_size();
        flush_screen();
    }

    // A resize is handled meanwhile; keys stay where they are for the
    // program, and end the wait when it may end at one.
    void wait(int ms, bool until_key) {
        if (!active) return;
        key_look.restart();
        flush();
        const long long end = monotonic_ns() + ms * NS_PER_MS;
        for (;;) {
            if (until_key && (terminal::key_queued() || terminal::read_available_key())) return;
            long long left = (end - monotonic_ns()) / NS_PER_MS;
            if (left <= 0) return;
            if (wait_for_event(until_key, static_cast<int>(left))) flush();
        }
    }
};

TerminalBackend terminal_backend;

// ncurses writes out what it has after every cursor move, one system call
// each, until the program has once left curses mode and come back (a rule
// for programs that use terminfo alone). So it is left once at start, its
// goodbye sent nowhere, and entered again at once, which sends the
// terminal's setup; before the colors are started, so that coming back
// does not reset the terminal's palette.
void leave_first_curses_mode() {
    int terminal = dup(STDOUT_FILENO);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    bool away = terminal >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) >= 0;
    if (away) {
        endwin();
        dup2(terminal, STDOUT_FILENO);
    }
    if (terminal >= 0) close(terminal);
    if (nowhere >= 0) close(nowhere);
    if (!away) return;
    doupdate();
    drawn = 1;
}

// ncurses in the modes the program reads and draws in.
void set_up_curses() {
    leave_first_curses_mode();
    raw();     // Ctrl-C, Ctrl-S, Ctrl-V and Ctrl-W are keys like the others
    noecho();
    nonl();    // Enter arrives as 13
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the program decodes the keys' sequences itself
    nodelay(stdscr, TRUE);  // waiting is done in poll, where a resize can wake it
    // A refresh goes out without looking for typed keys (a system call)
    // every few lines to give up a refresh they would make stale.
    typeahead(-1);
    scrollok(stdscr, FALSE);
    curs_set(1);
}

}  // namespace

namespace terminal {

void end_on_hangup() {
    terminal_backend.restore();
    _exit(HANGUP_STATUS);
}

// The user saw only the request, so nothing of the screen is printed back;
// an output half written goes as on a signal.
void end_at_enlarge_request() {
    end_outputs();
    drawn = 0;
    terminal_backend.restore();
    _exit(0);
}

}  // namespace terminal

int terminal_start(int monochrome_hint) {
    if (active) return 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return TERMINAL_MISSING;
    save_terminal_mode();
    choose_locale();
    int type = terminal_type_check();
    if (type != 0) return type;
    if (!open_wake_pipe()) return TERMINAL_MISSING;
    install_handlers();
    install_resize_handler();
    drawn = 0;
    active = 1;  // from here on a signal gives the terminal mode back
    use_tioctl(TRUE);  // the size comes from the terminal, not from stale LINES / COLUMNS
    curses_screen = newterm(nullptr, stdout, stdin);
    if (curses_screen == nullptr) {
        active = 0;
        remove_handlers();
        close_wake_pipe();
        return TERMINAL_UNKNOWN_TYPE;
    }
    prepare_signal_path();  // before set_up_curses sends the terminal's setup
    set_up_curses();
    set_up_keys();
    prepare_drawing(monochrome_hint);
    forget_keys();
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
