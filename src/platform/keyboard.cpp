// Keys as the keyboard delivers them, and the console's line input.
#include <iterator>

#include "platform/backend.h"
#include "platform/state.h"

namespace kt {

void ask_at_next_kbhit() { platform.asks_before_look = 0; }

int getch() {
    ask_at_next_kbhit();
    backend().flush();
    return backend().read_byte();
}

// The one decode of the keyboard's bytes: the zero byte and the scan code
// after it are one key.
int read_key() {
    int c = getch();
    return c == KEY_EXTENDED ? extended_key(getch()) : c;
}

// Shown first as well: a loop that polls for a key shows its progress.
// Most asks cost a count and nothing else.
int kbhit() {
    if (platform.asks_before_look > 0) {
        --platform.asks_before_look;
        return 0;
    }
    Backend& keyboard = backend();
    platform.asks_before_look = keyboard.asks_per_look() - 1;
    keyboard.show_progress();
    return keyboard.key_waiting() ? 1 : 0;
}

void drop_typed_keys() {
    ask_at_next_kbhit();
    while (kbhit()) read_key();
}

namespace {

// The console's short beep for a key the line cannot take; keys typed
// ahead are worked off without its pause.
void refuse_key() {
    Backend& speaker = backend();
    speaker.tone(BEEP_HZ);
    if (!kbhit()) speaker.wait_ms(BEEP_MS);
    speaker.tone_off();
}

// The last character echoed taken off the screen, also when it stands at
// the end of the row above (a long line runs on over rows).
void erase_echoed() {
    if (wherex() > 1) {
        putch('\b');
        putch(' ');
        putch('\b');
        return;
    }
    const int last_col = window_right() - window_left() + 1, row = wherey() - 1;
    if (row < 1) return;
    gotoxy(last_col, row);
    put_glyph(' ');  // the cursor wraps to the row below, which is there
    gotoxy(last_col, row);
}

}  // namespace

// Control bytes other than Enter, Backspace and Esc are not taken into the
// line: echoed, a line feed or a bell would move the cursor or beep in
// mid-input.
int read_line(char* buf, int capacity) {
    if (capacity < 1) return 0;
    int length = 0;
    static constexpr OfferedKey LINE_KEYS[] = {{KEY_LINE_ENTRY, "", ""}, {KEY_CR, "Enter", ""}};
    offer_keys(OFFER_LINE, LINE_KEYS, static_cast<int>(std::size(LINE_KEYS)));
    backend().keep_pasted_text(true);
    for (;;) {
        int c = getch();
        if (c == KEY_CR) break;
        if (c == KEY_ESC) {
            buf[0] = '\0';
            return LINE_ESCAPED;
        }
        const bool erase = c == KEY_BS || (c == KEY_EXTENDED && getch() == SCAN_LEFT);
        if (erase) {
            if (length > 0) {
                --length;
                erase_echoed();
            }
        } else if (c < KEY_FIRST_PRINTABLE || length == capacity - 1) {
            refuse_key();  // another special key, a control byte, or no room
        } else {
            buf[length++] = static_cast<char>(c);
            putch(c);
        }
    }
    backend().keep_pasted_text(false);
    withdraw_keys(OFFER_LINE);
    buf[length] = '\0';
    return length;
}

}  // namespace kt
