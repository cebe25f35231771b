// Giving the terminal back, on every way out.
//
// - ncurses switches to the terminal's alternate screen (smcup) at its first
//   refresh and back (rmcup) at endwin, and it offers no supported way to
//   leave that out: its capability strings are private copies. So we let it
//   switch, and after endwin we print the last screen again as plain text on
//   the normal screen, where it stays above the shell prompt (and the
//   "Abnormal program termination" line goes right below it). A terminal
//   without an alternate screen keeps the drawing itself; there the cursor is
//   put below the last used row instead.
// - Every signal whose default ends the process gives the terminal back
//   from the handler with async-signal-safe calls only (tcsetattr, write of
//   strings prepared at start), removes the temporary files and ends the
//   print command, and then ends the process by the same signal. SIGTERM
//   and SIGHUP are ordinary ends: the user's screen comes back as after the
//   menu's quit; after any other the last screen stays readable, to tell
//   what was going on. Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
//   SIGTRAP, SIGSYS) go on afterwards to whatever handled them before (the
//   default core dump, a sanitizer).
// - SIGPIPE and SIGXFSZ are ignored: a write into a closed pipe or past the
//   file size limit fails (EPIPE, EFBIG) and the user is told, as of a full
//   disk, instead of the program ending in the middle of a document.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "platform/backend_support.h"
#include "platform/terminal/parts.h"

// Last, so that its macros meet none of our names.
#include <curses.h>
#include <term.h>

namespace kt::terminal {

volatile sig_atomic_t active = 0;
volatile sig_atomic_t drawn = 0;
volatile sig_atomic_t has_alternate = 0;
volatile sig_atomic_t terminal_rows = SCREEN_ROWS;

namespace {

struct termios saved_termios;
bool have_termios = false;

// Sequences for the signal path, taken from terminfo at start.
char reset_sequence[256];
size_t reset_length = 0;
char row_move[SCREEN_ROWS + 1][32];  // cursor to column 1 of row r (0-based)

constexpr int ORDINARY_END_SIGNALS[] = {SIGTERM, SIGHUP};
// The real-time signals end the process too; they are added where the set is made.
constexpr int OTHER_ENDING_SIGNALS[] = {SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                        SIGPROF,   SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGXFSZ};
struct sigaction previous_action[NSIG];
bool handler_installed[NSIG];

// Row r (0-based) as plain text and a line end.
void write_row_text(int r) {
    char line[SCREEN_TEXT_SIZE + 2];
    size_t kept = screen_row_utf8(r, line);
    line[kept] = '\r';
    line[kept + 1] = '\n';
    write_all(STDOUT_FILENO, line, kept + 2);
}

void write_string(const char* s) { write_all(STDOUT_FILENO, s, std::strlen(s)); }

bool ordinary_end(int sig) {
    for (int s : ORDINARY_END_SIGNALS)
        if (s == sig) return true;
    return false;
}

// The terminal as it was found, without ncurses (it may be in mid-output).
// On the alternate screen's way out the last screen is printed again unless
// the end is an ordinary one; without an alternate screen only the cursor
// is put below the drawing.
void give_back_from_signal(int sig) {
    if (!active) return;
    active = 0;
    restore_terminal_mode();
    if (drawn) {
        write_all(STDOUT_FILENO, reset_sequence, reset_length);
        if (!(has_alternate && ordinary_end(sig))) leave_screen_readable();
    }
}

void on_fatal_signal(int sig) {
    int saved_errno = errno;
    end_outputs();
    give_back_from_signal(sig);
    // The action from before us (normally the default: the end) takes the
    // signal again; SA_NODEFER lets it act at once.
    sigaction(sig, &previous_action[sig], nullptr);
    raise(sig);
    errno = saved_errno;
}

void on_fault_signal(int sig, siginfo_t* info, void*) {
    int saved_errno = errno;
    end_outputs();
    give_back_from_signal(sig);
    // Whoever handled it before (the default core dump, a sanitizer) takes
    // over: a real fault comes again when the instruction repeats, a signal
    // that was sent (kill, abort) is sent again.
    sigaction(sig, &previous_action[sig], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(sig);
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

}  // namespace

void save_terminal_mode() { have_termios = tcgetattr(STDIN_FILENO, &saved_termios) == 0; }

void restore_terminal_mode() {
    if (have_termios) tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
}

// Every signal that would end the process without its own handler.
void ending_signals(sigset_t* set) {
    sigemptyset(set);
    for (int sig : ORDINARY_END_SIGNALS) sigaddset(set, sig);
    for (int sig : OTHER_ENDING_SIGNALS) sigaddset(set, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(set, sig);
}

// Ours go in before ncurses starts, so it installs none of its own for these.
void install_handlers() {
    sigset_t ending;
    ending_signals(&ending);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sigismember(&ending, sig) == 1) install(sig, on_fatal_signal, nullptr, SA_NODEFER);
    for (int sig : FAULT_SIGNALS) install(sig, nullptr, on_fault_signal, SA_NODEFER);
    for (int sig : IGNORED_SIGNALS) install(sig, SIG_IGN, nullptr, 0);
}

void install_signal(int sig, void (*handler)(int), int flags) { install(sig, handler, nullptr, flags); }

void remove_handlers() {
    for (int sig = 0; sig < NSIG; ++sig)
        if (handler_installed[sig]) {
            sigaction(sig, &previous_action[sig], nullptr);
            handler_installed[sig] = false;
        }
}

void hold_signals(bool hold, sigset_t* before) {
    if (!hold) {
        sigprocmask(SIG_SETMASK, before, nullptr);
        return;
    }
    sigset_t block;
    ending_signals(&block);
    sigaddset(&block, SIGWINCH);
    sigprocmask(SIG_BLOCK, &block, before);
}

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

// What the program showed last stays readable, and the shell prompt comes
// below it. On the alternate screen's way out it is printed again on the
// normal screen; a terminal without one keeps the drawing, where only the
// last row, which ncurses clears on its way out, is written again when the
// prompt has to come below it.
void leave_screen_readable() {
    int rows = used_screen_rows();
    if (has_alternate) {
        for (int r = 0; r < rows; ++r) write_row_text(r);
    } else if (rows < terminal_rows) {
        write_string(row_move[rows]);
    } else {
        write_string(row_move[SCREEN_ROWS - 1]);
        write_row_text(SCREEN_ROWS - 1);
    }
}

}  // namespace kt::terminal
