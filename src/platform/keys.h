// The keyboard's codes. A plain key arrives as its byte; a special key as
// KEY_EXTENDED followed by its scan code. The names avoid the terminal
// library's KEY_ macros, so this header may be read beside curses.h.
#pragma once

namespace kt {

constexpr int KEY_EXTENDED = 0;
constexpr int KEY_CTRL_C = 3;
constexpr int KEY_BS = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_LF = 10;
constexpr int KEY_CR = 13;  // Enter
constexpr int KEY_ESC = 27;
constexpr int KEY_FIRST_PRINTABLE = 32;  // the keys below it are control keys

constexpr int SCAN_CTRL_AT = 3, SCAN_SHIFT_TAB = 15, SCAN_ENTER = 28;
constexpr int SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F3 = 61, SCAN_F4 = 62, SCAN_F5 = 63,
              SCAN_F6 = 64, SCAN_F7 = 65, SCAN_F8 = 66, SCAN_F9 = 67, SCAN_F10 = 68,
              SCAN_F11 = 133, SCAN_F12 = 134;
constexpr int SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75, SCAN_CENTER = 76,
              SCAN_RIGHT = 77, SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81, SCAN_INS = 82,
              SCAN_DEL = 83;
// Shifted F1..F10, and F11..F12 shifted.
constexpr int SCAN_SHIFT_F1 = 84, SCAN_SHIFT_F11 = 135;

}  // namespace kt
