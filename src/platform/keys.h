// The keyboard's codes. The bytes of the console model: a plain key arrives
// as its byte; a special key as KEY_EXTENDED followed by its scan code.
// Read as one key value (read_key), a plain key is its byte and a special
// key is EXTENDED with its scan code, so no special key is ever a letter.
// The names avoid the terminal library's KEY_ macros, so this header may be
// read beside curses.h.
#pragma once

namespace kt {

constexpr int KEY_EXTENDED = 0;
constexpr int KEY_CTRL_A = 1;
constexpr int KEY_CTRL_C = 3;
constexpr int KEY_CTRL_D = 4;  // a second key for F10: some terminals take F10 themselves
constexpr int KEY_BS = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_LF = 10;
constexpr int KEY_CR = 13;  // Enter
constexpr int KEY_CTRL_V = 22;
constexpr int KEY_CTRL_W = 23;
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

// ---- Key values ----------------------------------------------------------
// Above every byte, so that a key value of a special key is no character.
constexpr int EXTENDED = 0x100;
constexpr int extended_key(int scan) { return EXTENDED | scan; }
constexpr bool is_extended(int key) { return (key & EXTENDED) != 0; }
constexpr int scan_code(int key) { return key & ~EXTENDED; }

constexpr int EXT_CTRL_AT = extended_key(SCAN_CTRL_AT);
constexpr int EXT_SHIFT_TAB = extended_key(SCAN_SHIFT_TAB);
constexpr int EXT_ENTER = extended_key(SCAN_ENTER);
constexpr int EXT_F1 = extended_key(SCAN_F1), EXT_F2 = extended_key(SCAN_F2),
              EXT_F3 = extended_key(SCAN_F3), EXT_F4 = extended_key(SCAN_F4),
              EXT_F5 = extended_key(SCAN_F5), EXT_F6 = extended_key(SCAN_F6),
              EXT_F7 = extended_key(SCAN_F7), EXT_F8 = extended_key(SCAN_F8),
              EXT_F9 = extended_key(SCAN_F9), EXT_F10 = extended_key(SCAN_F10),
              EXT_F11 = extended_key(SCAN_F11), EXT_F12 = extended_key(SCAN_F12);
constexpr int EXT_HOME = extended_key(SCAN_HOME), EXT_UP = extended_key(SCAN_UP),
              EXT_PGUP = extended_key(SCAN_PGUP), EXT_LEFT = extended_key(SCAN_LEFT),
              EXT_CENTER = extended_key(SCAN_CENTER), EXT_RIGHT = extended_key(SCAN_RIGHT),
              EXT_END = extended_key(SCAN_END), EXT_DOWN = extended_key(SCAN_DOWN),
              EXT_PGDN = extended_key(SCAN_PGDN), EXT_INS = extended_key(SCAN_INS),
              EXT_DEL = extended_key(SCAN_DEL);
constexpr int EXT_SHIFT_F1 = extended_key(SCAN_SHIFT_F1);
constexpr int EXT_SHIFT_F11 = extended_key(SCAN_SHIFT_F11);

}  // namespace kt
