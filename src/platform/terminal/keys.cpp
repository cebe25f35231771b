// Keys read through ncursesw and turned into the keyboard's bytes: a plain
// key as its code page 437 byte, a special key as the zero byte and its
// scan code.
#include <cstring>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/terminal/parts.h"

// Last, so that its macros (getch, KEY_*, ...) meet none of our names.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kt::terminal {

namespace {

constexpr int KEY_DEL_BYTE = 127;  // what most terminals send for Backspace

// Terminal key codes -> scan codes (delivered after a 0 byte).
struct KeyScan {
    int key;
    int scan;
};
constexpr KeyScan EXTENDED_KEYS[] = {
    {KEY_UP, SCAN_UP},       {KEY_DOWN, SCAN_DOWN},   {KEY_LEFT, SCAN_LEFT},
    {KEY_RIGHT, SCAN_RIGHT}, {KEY_PPAGE, SCAN_PGUP},  {KEY_NPAGE, SCAN_PGDN},
    {KEY_HOME, SCAN_HOME},   {KEY_END, SCAN_END},     {KEY_IC, SCAN_INS},
    {KEY_DC, SCAN_DEL},      {KEY_BTAB, SCAN_SHIFT_TAB},
    {KEY_A1, SCAN_HOME},     {KEY_A3, SCAN_PGUP},     {KEY_B2, SCAN_CENTER},
    {KEY_C1, SCAN_END},      {KEY_C3, SCAN_PGDN},
    {KEY_F(1), SCAN_F1},   {KEY_F(2), SCAN_F2},   {KEY_F(3), SCAN_F3},   {KEY_F(4), SCAN_F4},
    {KEY_F(5), SCAN_F5},   {KEY_F(6), SCAN_F6},   {KEY_F(7), SCAN_F7},   {KEY_F(8), SCAN_F8},
    {KEY_F(9), SCAN_F9},   {KEY_F(10), SCAN_F10}, {KEY_F(11), SCAN_F11}, {KEY_F(12), SCAN_F12},
    // Shift-F1..F12, as xterm-like terminals number them.
    {KEY_F(13), SCAN_SHIFT_F1},     {KEY_F(14), SCAN_SHIFT_F1 + 1}, {KEY_F(15), SCAN_SHIFT_F1 + 2},
    {KEY_F(16), SCAN_SHIFT_F1 + 3}, {KEY_F(17), SCAN_SHIFT_F1 + 4}, {KEY_F(18), SCAN_SHIFT_F1 + 5},
    {KEY_F(19), SCAN_SHIFT_F1 + 6}, {KEY_F(20), SCAN_SHIFT_F1 + 7}, {KEY_F(21), SCAN_SHIFT_F1 + 8},
    {KEY_F(22), SCAN_SHIFT_F1 + 9}, {KEY_F(23), SCAN_SHIFT_F11},    {KEY_F(24), SCAN_SHIFT_F11 + 1},
};
constexpr KeyScan PLAIN_KEYS[] = {{KEY_ENTER, KEY_CR}, {KEY_BACKSPACE, KEY_BS}};

// Sequences that terminals send whatever their terminfo entry says (cursor
// keys outside application mode, the VT220 editing keys, the Linux console's
// F1..F5); taken where terminfo has not given the string a meaning already.
struct KeyString {
    const char* text;
    int key;
};
constexpr KeyString EXTRA_KEY_STRINGS[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},     {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},       {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},     {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},     {"\033OH", KEY_HOME},     {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},     {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},      {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},   {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},     {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},   {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},   {"\033[15~", KEY_F(5)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},   {"\033[[E", KEY_F(5)},    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},   {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},  {"\033[24~", KEY_F(12)},
};

KeyQueue queue;

void queue_extended(int scan) {
    queue.push(KEY_EXTENDED);
    queue.push(scan);
}

bool decode_key_code(int code) {
    for (const KeyScan& k : EXTENDED_KEYS)
        if (k.key == code) {
            queue_extended(k.scan);
            return true;
        }
    for (const KeyScan& k : PLAIN_KEYS)
        if (k.key == code) {
            queue.push(k.scan);
            return true;
        }
    // A key the keyboard has no code for (Ctrl-Up, say) is dropped as an
    // unknown sequence is; a resize is no key.
    if (code != KEY_RESIZE) ::beep();
    return false;
}

// ---- Escape sequences that are no key ---------------------------------------
// ncurses gives back an Esc whose sequence it does not know as a plain Esc,
// the rest of the sequence after it. Taken as keys, those bytes would be
// Esc and letters: on an examination page the end of it, and then menu
// commands. So what follows an Esc at once is read as the rest of its
// sequence and dropped whole, with a beep: Alt and a key, a control
// sequence (a modified cursor or function key the terminfo entry lacks), a
// string such as a title report, a bracketed paste with what it holds.

constexpr wint_t CSI_INTRODUCER = '[', SS3_INTRODUCER = 'O', BELL = 7;
constexpr wint_t STRING_TERMINATOR_END = '\\';
constexpr wint_t CSI_FINAL_FIRST = 0x40, CSI_FINAL_LAST = 0x7E;
constexpr const char* PASTE_START = "200~";
constexpr char PASTE_END[] = "\033[201~";
constexpr int PASTE_END_LENGTH = sizeof PASTE_END - 1;

// The next character of a sequence: there now, or within the escape delay.
bool sequence_char(wint_t& ch) {
    int status = wget_wch(stdscr, &ch);
    if (status == ERR && wait_for_event(true, ESCAPE_DELAY_MS)) status = wget_wch(stdscr, &ch);
    return status == OK;
}

// Up to the end of the paste, or until the input pauses.
void skip_paste() {
    char last[PASTE_END_LENGTH] = {};
    wint_t ch;
    while (sequence_char(ch)) {
        std::memmove(last, last + 1, PASTE_END_LENGTH - 1);
        last[PASTE_END_LENGTH - 1] = static_cast<char>(ch);
        if (std::memcmp(last, PASTE_END, PASTE_END_LENGTH) == 0) return;
    }
}

// Parameters and intermediates up to the final byte.
void skip_control_sequence() {
    char text[8] = {};
    int length = 0;
    wint_t ch;
    while (sequence_char(ch)) {
        if (length < static_cast<int>(sizeof text) - 1) text[length++] = static_cast<char>(ch);
        if (ch >= CSI_FINAL_FIRST && ch <= CSI_FINAL_LAST) break;
    }
    if (std::strcmp(text, PASTE_START) == 0) skip_paste();
}

// An operating system command or a device control string: up to the bell
// or to Esc and a backslash.
void skip_string() {
    wint_t ch, before = 0;
    while (sequence_char(ch) && ch != BELL && !(before == KEY_ESC && ch == STRING_TERMINATOR_END))
        before = ch;
}

// The strings a terminal sends in reply (OSC, DCS); the other string
// introducers are more likely Alt and a capital letter.
bool begins_string(wint_t ch) { return ch == ']' || ch == 'P'; }

bool decode_key(int status, wint_t ch);

// A plain Esc from ncurses: on its own, followed by a key of its own, or
// the start of a sequence that no key has.
bool decode_escape() {
    wint_t ch;
    int status = wget_wch(stdscr, &ch);
    if (status == ERR) {
        queue.push(KEY_ESC);
        return true;
    }
    if (status == KEY_CODE_YES || ch == KEY_ESC) {
        queue.push(KEY_ESC);
        decode_key(status, ch);
        return true;
    }
    if (ch == CSI_INTRODUCER) skip_control_sequence();
    else if (ch == SS3_INTRODUCER) sequence_char(ch);
    else if (begins_string(ch)) skip_string();
    ::beep();
    return false;
}

// One key from ncurses as key bytes; false when it gives none.
bool decode_key(int status, wint_t ch) {
    if (status == KEY_CODE_YES) return decode_key_code(static_cast<int>(ch));
    if (ch == KEY_ESC) return decode_escape();
    if (ch == KEY_DEL_BYTE) {
        queue.push(KEY_BS);
        return true;
    }
    if (ch == 0) {  // Ctrl-@ is a special key; a bare 0 would eat the next key
        queue_extended(SCAN_CTRL_AT);
        return true;
    }
    int b = unicode_to_cp437(static_cast<char32_t>(ch));
    if (b < 0) return false;  // a character the code page lacks
    queue.push(b);
    return true;
}

}  // namespace

void set_up_keys() {
    for (const KeyString& k : EXTRA_KEY_STRINGS)
        if (key_defined(k.text) == 0) define_key(k.text, k.key);
}

bool key_queued() { return queue.count() > 0; }
int take_key_byte() { return queue.take(); }
void forget_keys() { queue.drop(); }

// Reads what ncurses has until a key gives bytes.
bool read_available_key() {
    wint_t ch;
    int status;
    while ((status = wget_wch(stdscr, &ch)) != ERR)
        if (decode_key(status, ch)) return true;
    return false;
}

void discard_keys() {
    wint_t ch;
    while (wget_wch(stdscr, &ch) != ERR) {
    }
}

}  // namespace kt::terminal
