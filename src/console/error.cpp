// An error message in its own color, left on the screen for a while.
#include <cstdarg>

#include "console/console.h"

namespace kt {

void show_error(int pause_ms, const char* format, ...) {
    char text[SCREEN_COLS * SCREEN_ROWS + 1];  // a screenful, as cprintf takes
    va_list ap;
    va_start(ap, format);
    if (format_into(text, sizeof text, format, ap) < 0) text[0] = '\0';
    va_end(ap);
    set_role(ROLE_ERROR);
    cputs(text);
    set_role(ROLE_TEXT);
    if (pause_ms > 0) delay(pause_ms);
}

}  // namespace kt
