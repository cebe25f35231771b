// An error message in its own color, left on the screen for a while.
#include <cstdarg>
#include <cstring>

#include "console/console.h"

namespace kt {

namespace {

constexpr char LINE_ENDS_AND_BLANK[] = " \r\n";

// A line wider than the window goes on at a blank, never inside a word (a
// reason in brackets stays whole). The last column is left free: filling
// it would move the cursor on by itself, and a line end after it would
// leave an empty row.
void put_between_words(const char* text) {
    const int width = window_right() - window_left() + 1;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ') {
            const int word = static_cast<int>(std::strcspn(p + 1, LINE_ENDS_AND_BLANK));
            if (wherex() > 1 && wherex() + word > width - 1 && word < width) {
                cputs("\r\n");
                continue;
            }
        }
        putch(static_cast<unsigned char>(*p));
    }
}

}  // namespace

void show_error(int pause_ms, const char* format, ...) {
    char text[SCREEN_COLS * SCREEN_ROWS + 1];  // a screenful, as cprintf takes
    va_list ap;
    va_start(ap, format);
    if (format_into(text, sizeof text, format, ap) < 0) text[0] = '\0';
    va_end(ap);
    set_role(ROLE_ERROR);
    put_between_words(text);
    set_role(ROLE_TEXT);
    if (pause_ms > 0) delay(pause_ms);
}

}  // namespace kt
