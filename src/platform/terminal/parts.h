// The terminal backend's parts, one file each: giving the terminal back
// (restore.cpp), drawing (draw.cpp), keys
// (keys.cpp), the window and its locale (window.cpp), and
// the backend that joins them (backend.cpp). ncurses itself is
// included only by the files that draw or read keys.
#pragma once

#include <signal.h>
#include <wchar.h>

namespace kt::terminal {

// ---- Giving the terminal back (restore.cpp) ------------------------
extern volatile sig_atomic_t active;         // the terminal is ours
extern volatile sig_atomic_t drawn;          // ncurses has written to it
extern volatile sig_atomic_t has_alternate;  // the terminal has an alternate screen
extern volatile sig_atomic_t terminal_rows;

void save_terminal_mode();
void restore_terminal_mode();
// Handlers for the signals that end the program and for faults; a signal
// handler of the caller's own goes in through install_signal.
void install_handlers();
void remove_handlers();
void install_signal(int sig, void (*handler)(int), int flags);
// The ending signals and SIGWINCH held off (true) or let through again.
void hold_signals(bool hold, sigset_t* before);
// Terminfo strings for the signal path, taken while ncurses is set up.
void prepare_signal_path();
// After the terminal is ours no more: the last screen stays readable.
void leave_screen_readable();

// ---- Drawing (draw.cpp) --------------------------------------------
void prepare_drawing(int monochrome_hint);
void flush_screen();
void show_enlarge_request();
void redraw_everything();  // at the next flush

// ---- Keys (keys.cpp) ------------------------------------------------
void set_up_keys();
bool key_queued();
int take_key_byte();
void forget_keys();
bool read_available_key();  // false when none is there
void keep_pasted_text(bool keep);
// Drops the keys typed since the last read (those read before stay);
// true when one of them leaves the program from the enlarge request.
bool discard_keys_but_leave();

// ---- The window and its locale (window.cpp) -------------------------
extern volatile sig_atomic_t size_changed;  // SIGWINCH seen, not yet handled

void choose_locale();
int terminal_type_check();  // 0, or why the terminal cannot be taken
bool open_wake_pipe();
void close_wake_pipe();
void install_resize_handler();
bool too_small();
bool wait_for_event(bool keys, int timeout_ms);
void check_window_size();
// The window measured again and everything drawn anew at the next flush,
// a wait for keys ended to make it.
void wake_to_redraw();

// ---- The backend (backend.cpp) --------------------------------------
[[noreturn]] void end_on_hangup();
// The terminal back as it was, without the last screen, and the end.
[[noreturn]] void end_at_enlarge_request();

// ---- Suspending (suspend.cpp) ---------------------------------------
// Stops the program as the shell's job control would, the terminal given
// back meanwhile; draws everything again when it continues.
void suspend();

}  // namespace kt::terminal
