// What the console backend's files share (console_*.cpp): the console
// taken and given back, drawing, keys and the window.
#pragma once

#include "platform/windows/api.h"

namespace kt::windows {

// The console taken and given back (console_restore.cpp).
extern HANDLE input;       // the console's input
extern HANDLE own_buffer;  // the screen buffer the program draws in
extern volatile LONG active;  // the console is ours
extern volatile LONG drawn;   // something was drawn in the own buffer
// 0, or why the console cannot be taken (TERMINAL_MISSING).
int take_console();
// Once, from whichever path comes first; the last screen stays readable
// in the user's buffer.
void give_console_back();
void release_own_buffer();

// Drawing (console_draw.cpp).
void prepare_drawing(int monochrome_hint);
void flush_screen();
void show_enlarge_request(int cols, int rows);
void redraw_everything();  // at the next flush

// Keys (console_keys.cpp).
bool key_queued();
int take_key_byte();
void forget_keys();
// Reads what the console has until a key gives bytes; false when none is
// there. A window-size event on the way sets size_changed.
bool read_available_key();
void discard_keys();

// The window (console_window.cpp).
extern volatile LONG size_changed;
bool too_small();
void notice_size_change();  // without reading input
void check_window_size();
// Waits for console input for at most timeout_ms (INFINITE: no limit).
void wait_for_input(DWORD timeout_ms);

}  // namespace kt::windows
