// The screen's cells written to xterm.js as a short escape stream: only
// the cells that differ from what the terminal shows (a row the program
// wrote again with the same text costs nothing), the attribute sent only
// when it changes, code page 437 glyphs as UTF-8. The page gives xterm.js the
// console's sixteen colors as its palette, so a color number here is
// the console's own color.
#include <cstdio>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/web/parts.h"

namespace kt::web {

namespace {

bool monochrome = false;
int pen = -1;  // the attribute the terminal draws with; -1: not known
ShownScreen shown;
Cell on_terminal[SCREEN_ROWS][SCREEN_COLS];  // what xterm.js shows

// A whole screen of cells, each with a fresh attribute, and the moves.
constexpr int CELL_MOST = 4 + 24;
char out[SCREEN_ROWS * SCREEN_COLS * CELL_MOST + 64];
int used = 0;

// The console's color order (blue first) -> the terminal's (red first).
constexpr int CONSOLE_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int ANSI_FOREGROUND = 30, ANSI_BRIGHT_FOREGROUND = 90, ANSI_BACKGROUND = 40;
constexpr int SGR_BOLD = 1, SGR_NOT_BOLD = 22, SGR_REVERSE = 7, SGR_NOT_REVERSE = 27,
              SGR_BLINK = 5, SGR_NOT_BLINK = 25;

void put(const char* fmt, int a = 0, int b = 0) {
    used += std::snprintf(out + used, sizeof out - static_cast<size_t>(used), fmt, a, b);
}

// Only the parts of the attribute that change are sent. Monochrome as the
// terminal backend draws it: bright in bold, a light background in reverse
// video, black on black not at all.
void set_pen(int attr) {
    if (attr == pen) return;
    const int was = pen < 0 ? ~attr : pen;
    pen = attr;
    const int fg = attr & ATTR_FOREGROUND, bg = (attr >> ATTR_BG_SHIFT) & ATTR_COLOR;
    const int old_fg = was & ATTR_FOREGROUND, old_bg = (was >> ATTR_BG_SHIFT) & ATTR_COLOR;
    int parts[3], n = 0;
    if (monochrome) {
        if ((fg & ATTR_BRIGHT) != (old_fg & ATTR_BRIGHT)) parts[n++] = fg & ATTR_BRIGHT ? SGR_BOLD : SGR_NOT_BOLD;
        if ((bg != 0) != (old_bg != 0)) parts[n++] = bg ? SGR_REVERSE : SGR_NOT_REVERSE;
    } else {
        const int base = fg & ATTR_BRIGHT ? ANSI_BRIGHT_FOREGROUND : ANSI_FOREGROUND;
        if (fg != old_fg) parts[n++] = base + CONSOLE_TO_ANSI[fg & ATTR_COLOR];
        if (bg != old_bg) parts[n++] = ANSI_BACKGROUND + CONSOLE_TO_ANSI[bg];
    }
    if ((attr & ATTR_BLINK) != (was & ATTR_BLINK)) parts[n++] = attr & ATTR_BLINK ? SGR_BLINK : SGR_NOT_BLINK;
    if (n == 0) return;
    put("\033[%d", parts[0]);
    for (int i = 1; i < n; ++i) put(";%d", parts[i]);
    put("m");
}

bool invisible(int attr) {
    return monochrome && (attr & ATTR_FOREGROUND) == 0 && (attr & ATTR_BACKGROUND) == 0;
}

void draw_row(int r, int first, int last) {
    const Screen& s = screen();
    int at = -1;  // the column the terminal's pen stands at, -1: elsewhere
    for (int c = first; c <= last; ++c) {
        const Cell cell = s.cells[r][c];
        Cell& shown_cell = on_terminal[r][c];
        if (cell.ch == shown_cell.ch && cell.attr == shown_cell.attr) continue;
        shown_cell = cell;
        if (at != c) put("\033[%d;%dH", r + 1, c + 1);
        set_pen(cell.attr);
        const char32_t glyph = invisible(cell.attr) ? U' ' : CP437_TO_UNICODE[cell.ch];
        used += utf8_encode(glyph, out + used);
        at = c + 1;
    }
}

// The clear fills with the terminal's own colors, which the page sets to
// the console's grey on black.
void clear_terminal() {
    pen = ATTR_BLANK;
    for (auto& row : on_terminal)
        for (Cell& c : row) c = Cell{' ', ATTR_BLANK};
    put("\033[0m\033[2J");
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
