// Keys typed into xterm.js turned into the keyboard's bytes: a plain key
// as its code page 437 byte, a special key as the zero byte and its scan
// code. xterm.js hands over each key's characters at once, so an Esc with
// nothing after it is the Esc key itself, and no delay is needed to tell.
#include <cstring>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/web/parts.h"

namespace kt::web {

namespace {

constexpr int KEY_DEL_BYTE = 127;  // what xterm.js sends for Backspace

// What follows the Esc of each special key, as xterm.js sends it.
struct KeySequence {
    const char* text;
    int scan;
};
constexpr KeySequence KEY_SEQUENCES[] = {
    {"[A", SCAN_UP},     {"[B", SCAN_DOWN},   {"[C", SCAN_RIGHT},  {"[D", SCAN_LEFT},
    {"OA", SCAN_UP},     {"OB", SCAN_DOWN},   {"OC", SCAN_RIGHT},  {"OD", SCAN_LEFT},
    {"[H", SCAN_HOME},   {"[F", SCAN_END},    {"OH", SCAN_HOME},   {"OF", SCAN_END},
    {"[1~", SCAN_HOME},  {"[4~", SCAN_END},   {"[2~", SCAN_INS},   {"[3~", SCAN_DEL},
    {"[5~", SCAN_PGUP},  {"[6~", SCAN_PGDN},  {"[Z", SCAN_SHIFT_TAB}, {"[E", SCAN_CENTRE},
    {"OP", SCAN_F1},     {"OQ", SCAN_F2},     {"OR", SCAN_F3},     {"OS", SCAN_F4},
    {"[15~", SCAN_F5},   {"[17~", SCAN_F6},   {"[18~", SCAN_F7},   {"[19~", SCAN_F8},
    {"[20~", SCAN_F9},   {"[21~", SCAN_F10},  {"[23~", SCAN_F11},  {"[24~", SCAN_F12},
    {"[1;2P", SCAN_SHIFT_F1},      {"[1;2Q", SCAN_SHIFT_F1 + 1},  {"[1;2R", SCAN_SHIFT_F1 + 2},
    {"[1;2S", SCAN_SHIFT_F1 + 3},  {"[15;2~", SCAN_SHIFT_F1 + 4}, {"[17;2~", SCAN_SHIFT_F1 + 5},
    {"[18;2~", SCAN_SHIFT_F1 + 6}, {"[19;2~", SCAN_SHIFT_F1 + 7}, {"[20;2~", SCAN_SHIFT_F1 + 8},
    {"[21;2~", SCAN_SHIFT_F1 + 9}, {"[23;2~", SCAN_SHIFT_F11},    {"[24;2~", SCAN_SHIFT_F11 + 1},
};

constexpr int CSI_FINAL_FIRST = 0x40, CSI_FINAL_LAST = 0x7E;
constexpr int SEQUENCE_MOST = 15;

KeyQueue queue;

// The rest of an escape sequence: after '[' up to its final byte, after
// 'O' one character, otherwise the one character (Alt and a key).
int read_sequence(char* text) {
    int length = 0;
    while (page_key_count() > 0) {
        const int ch = page_take_key();
        if (length < SEQUENCE_MOST) text[length++] = static_cast<char>(ch);
        if (length == 1 && ch != '[' && ch != 'O') break;
        if (length == 2 && text[0] == 'O') break;
        if (length >= 2 && ch >= CSI_FINAL_FIRST && ch <= CSI_FINAL_LAST) break;
    }
    text[length] = '\0';
    return length;
}

// An Esc alone is the key; a sequence no key has is dropped whole, with
// a beep, so that its letters never act as keys.
bool decode_escape() {
    if (page_key_count() == 0) {
        queue.push(KEY_ESC);
        return true;
    }
    char text[SEQUENCE_MOST + 1];
    read_sequence(text);
    for (const KeySequence& k : KEY_SEQUENCES)
        if (std::strcmp(k.text, text) == 0) {
            queue.push(KEY_EXTENDED);
            queue.push(k.scan);
            return true;
        }
    page_tone(BEEP_HZ);
    page_sleep(BEEP_MS);
    page_tone(0);
    return false;
}

bool decode_key(int ch) {
    if (ch == KEY_ESC) return decode_escape();
    if (ch == KEY_DEL_BYTE) {
        queue.push(KEY_BS);
        return true;
    }
    if (ch == 0) {  // Ctrl-@ is a special key; a bare 0 would eat the next key
        queue.push(KEY_EXTENDED);
        queue.push(SCAN_CTRL_AT);
        return true;
    }
    const int b = unicode_to_cp437(static_cast<char32_t>(ch));
    if (b < 0) return false;  // a character the code page lacks
    queue.push(b);
    return true;
}

}  // namespace

bool key_queued() { return queue.count() > 0; }
int take_key_byte() { return queue.take(); }
void forget_keys() { queue.drop(); }

bool read_available_key() {
    while (page_key_count() > 0)
        if (decode_key(page_take_key())) return true;
    return false;
}

}  // namespace kt::web
