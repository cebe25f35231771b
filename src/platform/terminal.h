// The real backend: renders the virtual screen with ncursesw and reads keys.
#pragma once

namespace kt {

// Takes over the terminal on standard input and output. Returns -1 when
// there is no terminal there (nothing is changed then).
int terminal_start(int monochrome_hint);
// Gives the terminal back in the state it was found. Safe to call twice.
void terminal_stop();

}  // namespace kt
