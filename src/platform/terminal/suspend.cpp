// Ctrl-Z: the terminal is in raw mode, so the key arrives here instead of
// stopping the program; it stops it the way the line discipline would.
//
// The terminal is given back as on an end (ncurses leaves the alternate
// screen, the user's mode returns), the whole foreground job is stopped, as
// when `make run` started us, and on `fg` the terminal is taken again at
// whatever size it has now and everything is drawn anew. Where SIGTSTP was
// ignored when we started (a shell without job control), nobody could
// continue the program, so the key does nothing.
#include <signal.h>

#include "platform/terminal/parts.h"

// Last, so that its macros meet none of our names.
#include <curses.h>

namespace kt::terminal {

void suspend() {
    struct sigaction before;
    if (sigaction(SIGTSTP, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
    sigset_t held;
    hold_signals(true, &held);
    endwin();
    restore_terminal_mode();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp, old_mask;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old_mask);
    kill(0, SIGTSTP);  // we go on here after SIGCONT
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGTSTP, &before, nullptr);
    // The shell may have changed the mode meanwhile: that is the one the
    // end gives back.
    save_terminal_mode();
    // Back in ncurses' mode (the alternate screen) before anything moves
    // the cursor, which the normal screen would keep for the end.
    doupdate();
    hold_signals(false, &held);
    wake_to_redraw();
}

}  // namespace kt::terminal
