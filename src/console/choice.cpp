// Every single-key question: the prompt, a key from the question's string,
// its echo, and its position in the string; and the key aliases of the
// paged screens.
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

int ask_choice(const char* prompt, const char* keys, const char* const* actions) {
    cputs(prompt);
    putch(' ');
    offer_key_string(OFFER_QUESTION, keys, actions);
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

namespace {

struct KeyAlias {
    int key;
    int stands_for;
};
constexpr KeyAlias PAGED_KEY_ALIASES[] = {
    {EXT_F3, KEY_ESC}, {EXT_F7, EXT_PGUP}, {EXT_F8, EXT_PGDN}, {EXT_ENTER, KEY_CR},
};

}  // namespace

int paged_key(int key) {
    const KeyAlias* alias = find_binding(PAGED_KEY_ALIASES, key);
    return alias ? alias->stands_for : key;
}

int ask(const Question& question) {
    char keys[QUESTION_KEYS_MAX + 1] = {};
    const size_t count = question.keys.size() < QUESTION_KEYS_MAX ? question.keys.size() : QUESTION_KEYS_MAX;
    for (size_t i = 0; i < count; ++i) keys[i] = question.keys[i].key[console.ui_language];
    return question.keys[ask_choice(tr(question.prompt), keys)].answer;
}

}  // namespace kt
