// The real backend: renders the virtual screen with ncursesw and reads keys.
#pragma once

namespace kt {

// Takes over the terminal on standard input and output and installs the
// terminal backend. Returns 0; -1 when there is no terminal there, -2 when
// the terminal library does not know its type (TERM); nothing is changed
// then. A monochrome hint draws without colours even on a colour terminal:
// light backgrounds in reverse video, bright foregrounds in bold.
int terminal_start(int monochrome_hint);
// Gives the terminal back in the state it was found. Safe to call twice.
void terminal_stop();

}  // namespace kt
