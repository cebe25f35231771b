// The real backend: the virtual screen drawn on the terminal (ncursesw) or
// the Windows console, keys read from it.
#pragma once

namespace kt {

// Why the terminal could not be taken; nothing is changed then.
constexpr int TERMINAL_MISSING = -1;               // no terminal on standard input and output
constexpr int TERMINAL_UNKNOWN_TYPE = -2;          // the terminal library does not know TERM
constexpr int TERMINAL_NO_TYPE = -3;               // TERM is unset or empty
constexpr int TERMINAL_NO_CURSOR_ADDRESSING = -4;  // TERM names a terminal such as dumb

// Takes over the terminal on standard input and output and installs the
// terminal backend. Returns 0, or one of the reasons above. A monochrome
// hint draws without colors even on a color terminal: light backgrounds
// in reverse video, bright foregrounds in bold.
int terminal_start(int monochrome_hint);
// Gives the terminal back in the state it was found. Safe to call twice.
void terminal_stop();

}  // namespace kt
