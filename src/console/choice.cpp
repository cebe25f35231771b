// Every single-key question: the prompt, a key from the question's string,
// its echo, and its position in the string.
#include <cstring>

#include "console/console.h"

namespace kt {

static int map_key(int c) {
    if (c == 0x82) return 0x90;  // é answers for É
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    return c;
}

static void echo_key(int c) {
    if (c >= KEY_FIRST_PRINTABLE)
        putch(c);
    else if (c == KEY_ESC)
        cputs("ESC");
    else {
        putch('^');
        putch(c + '@');  // Ctrl-A as ^A
    }
    cputs("\r\n");
    clreol();
}

int ask_choice(const char* prompt, const char* keys) {
    cputs(prompt);
    putch(' ');
    offer_key_string(OFFER_QUESTION, keys);
    for (;;) {
        int c = read_key();
        const char* hit = is_extended(c) ? nullptr : std::strchr(keys, map_key(c));
        if (hit) {
            withdraw_keys(OFFER_QUESTION);
            echo_key(map_key(c));
            return static_cast<int>(hit - keys);
        }
        beep();
    }
}

}  // namespace kt
