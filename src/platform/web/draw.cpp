// The screen's cells written to xterm.js as a short escape stream: only
// the cells changed since the last flush, the attribute sent only when it
// changes, code page 437 glyphs as UTF-8. The page gives xterm.js the
// console's sixteen colours as its palette, so a colour number here is
// the console's own colour.
#include <cstdio>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/web/parts.h"

namespace kt::web {

namespace {

bool monochrome = false;
int pen = -1;  // the attribute the terminal draws with; -1: not known
ShownScreen shown;

// A whole screen of cells, each with a fresh attribute, and the moves.
constexpr int CELL_MOST = 4 + 24;
char out[SCREEN_ROWS * SCREEN_COLS * CELL_MOST + 64];
int used = 0;

// The console's colour order (blue first) -> the terminal's (red first).
constexpr int CONSOLE_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int ANSI_FOREGROUND = 30, ANSI_BRIGHT_FOREGROUND = 90, ANSI_BACKGROUND = 40;

void put(const char* fmt, int a, int b = 0, int c = 0) {
    used += std::snprintf(out + used, sizeof out - static_cast<size_t>(used), fmt, a, b, c);
}

// Monochrome as the terminal backend draws it: bright in bold, a light
// background in reverse video, black on black not at all.
void set_pen(int attr) {
    if (attr == pen) return;
    pen = attr;
    const int fg = attr & ATTR_FOREGROUND, bg = (attr >> ATTR_BG_SHIFT) & ATTR_COLOUR;
    const int blink = attr & ATTR_BLINK ? 5 : 25;
    if (monochrome) {
        put("\033[0;%d;%d;%dm", fg & ATTR_BRIGHT ? 1 : 22, bg ? 7 : 27, blink);
        return;
    }
    const int base = fg & ATTR_BRIGHT ? ANSI_BRIGHT_FOREGROUND : ANSI_FOREGROUND;
    put("\033[%d;%d;%dm", base + CONSOLE_TO_ANSI[fg & ATTR_COLOUR], ANSI_BACKGROUND + CONSOLE_TO_ANSI[bg],
        blink);
}

bool invisible(int attr) {
    return monochrome && (attr & ATTR_FOREGROUND) == 0 && (attr & ATTR_BACKGROUND) == 0;
}

void draw_row(int r, int first, int last) {
    const Screen& s = screen();
    put("\033[%d;%dH", r + 1, first + 1);
    for (int c = first; c <= last; ++c) {
        const Cell cell = s.cells[r][c];
        set_pen(cell.attr);
        const char32_t glyph = invisible(cell.attr) ? U' ' : CP437_TO_UNICODE[cell.ch];
        used += utf8_encode(glyph, out + used);
    }
}

void clear_terminal() {
    pen = -1;
    put("\033[0m\033[2J", 0);
}

}  // namespace

void prepare_drawing(int monochrome_hint) {
    monochrome = monochrome_hint != 0;
    pen = -1;
    shown.redraw_everything();
    shown.forget_cursor();
}

void flush_screen() {
    int row, col;
    used = 0;
    if (!shown.update(clear_terminal, draw_row, row, col)) return;
    put("\033[%d;%dH", row + 1, col + 1);
    page_write(out, used);
}

}  // namespace kt::web
