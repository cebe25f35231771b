// Keys read from the terminal through ncursesw and turned into the
// keyboard's bytes: a plain key as its code page 437 byte, a special key as
// the zero byte and its scan code. ncurses reads the characters (keypad
// off); the escape decoder makes keys of them, with the terminfo entry's
// strings known beside the common ones.
#include <climits>

#include "platform/backend_support.h"
#include "platform/escape_keys.h"
#include "platform/terminal/parts.h"

// Last, so that its macros (getch, KEY_*, ...) meet none of our names.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kt::terminal {

namespace {

// Terminfo capabilities of the keys the keyboard has.
struct KeyCapability {
    const char* name;
    int key;
};
constexpr KeyCapability KEY_CAPABILITIES[] = {
    {"kcuu1", EXT_UP},     {"kcud1", EXT_DOWN},  {"kcub1", EXT_LEFT},   {"kcuf1", EXT_RIGHT},
    {"kpp", EXT_PGUP},     {"knp", EXT_PGDN},    {"khome", EXT_HOME},   {"kend", EXT_END},
    {"kich1", EXT_INS},    {"kdch1", EXT_DEL},   {"kcbt", EXT_SHIFT_TAB},
    {"ka1", EXT_HOME},     {"ka3", EXT_PGUP},    {"kb2", EXT_CENTER},   {"kc1", EXT_END},
    {"kc3", EXT_PGDN},     {"kent", KEY_CR},
    {"kf1", EXT_F1},       {"kf2", EXT_F2},      {"kf3", EXT_F3},       {"kf4", EXT_F4},
    {"kf5", EXT_F5},       {"kf6", EXT_F6},      {"kf7", EXT_F7},       {"kf8", EXT_F8},
    {"kf9", EXT_F9},       {"kf10", EXT_F10},    {"kf11", EXT_F11},     {"kf12", EXT_F12},
    // Shift-F1..F12, as xterm-like terminals number them.
    {"kf13", EXT_SHIFT_F1},     {"kf14", EXT_SHIFT_F1 + 1}, {"kf15", EXT_SHIFT_F1 + 2},
    {"kf16", EXT_SHIFT_F1 + 3}, {"kf17", EXT_SHIFT_F1 + 4}, {"kf18", EXT_SHIFT_F1 + 5},
    {"kf19", EXT_SHIFT_F1 + 6}, {"kf20", EXT_SHIFT_F1 + 7}, {"kf21", EXT_SHIFT_F1 + 8},
    {"kf22", EXT_SHIFT_F1 + 9}, {"kf23", EXT_SHIFT_F11},    {"kf24", EXT_SHIFT_F11 + 1},
};

EscapeDecoder decoder;
KeyQueue queue;
constexpr int KEY_CTRL_Z = 26;  // suspends, as in every full-screen program

}  // namespace

void set_up_keys() {
    decoder = EscapeDecoder();
    for (const KeyCapability& k : KEY_CAPABILITIES) {
        const char* text = tigetstr(k.name);
        if (text != nullptr && text != reinterpret_cast<const char*>(-1)) decoder.add_sequence(text, k.key);
    }
}

bool key_queued() { return queue.count() > 0; }
int take_key_byte() { return queue.take(); }

void forget_keys() {
    queue.drop();
    decoder.reset();
}

// Reads bytes until one key is decoded; a following Esc waits for the
// next call. A begun sequence waits the decoder's pause for what follows.
// The bytes are decoded here, not by ncurses, so that one that is no UTF-8
// drops itself and not the characters read with it.
bool read_available_key() {
    for (;;) {
        int key = decoder.next_key();
        if (decoder.take_dropped()) ::beep();  // a sequence no key has: one bell for all of it
        if (key == KEY_CTRL_Z) {
            suspend();
            continue;
        }
        if (key != NO_KEY) return queue.push_key(key);
        const int byte = wgetch(stdscr);
        if (byte == ERR) {
            if (!decoder.in_sequence()) return false;
            if (!wait_for_event(true, decoder.pause_ms())) decoder.input_paused();
        } else if (byte <= UCHAR_MAX) {
            decoder.feed_byte(static_cast<unsigned char>(byte));
        }
        // Above a byte, with keypad off, is only a resize: no key.
    }
}

void keep_pasted_text(bool keep) { decoder.keep_pasted_text(keep); }

bool discard_keys_but_leave() {
    bool leave = false;
    while (read_available_key()) leave |= take_keys_for_leave(queue);
    forget_keys();
    return leave;
}

}  // namespace kt::terminal
