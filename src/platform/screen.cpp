// The virtual 80 x 25 console: cells, the current window, the cursor and the
// current attribute. Backends only read it; every change marks its row span.
#include <cstdarg>

#include "platform/backend.h"
#include "platform/state.h"

namespace kt {

constinit PlatformState platform;

// Cells of each row that changed since the terminal last saw them.
static void mark(int row, int first, int last) {
    int r = row - 1;
    if (first - 1 < platform.scr.dirty_first[r]) platform.scr.dirty_first[r] = first - 1;
    if (last - 1 > platform.scr.dirty_last[r]) platform.scr.dirty_last[r] = last - 1;
}

static void set_cell(int col, int row, Cell c) {
    platform.scr.cells[row - 1][col - 1] = c;
    mark(row, col, col);
}

static void blank_row(int row) {
    for (int col = platform.win_left; col <= platform.win_right; ++col)
        platform.scr.cells[row - 1][col - 1] = Cell{' ', static_cast<uint8_t>(platform.attribute)};
    mark(row, platform.win_left, platform.win_right);
}

// Rows from..win_bottom of the window move up one; a blank row comes in below.
static void scroll_up_from(int from) {
    for (int row = from; row < platform.win_bottom; ++row) {
        for (int col = platform.win_left; col <= platform.win_right; ++col)
            platform.scr.cells[row - 1][col - 1] = platform.scr.cells[row][col - 1];
        mark(row, platform.win_left, platform.win_right);
    }
    blank_row(platform.win_bottom);
}

const Screen& screen() { return platform.scr; }

void mark_screen_clean() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        platform.scr.dirty_first[r] = SCREEN_COLS;
        platform.scr.dirty_last[r] = -1;
    }
}

void mark_screen_dirty() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        platform.scr.dirty_first[r] = 0;
        platform.scr.dirty_last[r] = SCREEN_COLS - 1;
    }
}

void window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS ||
        left > right || top > bottom)
        return;
    platform.win_left = left, platform.win_top = top, platform.win_right = right, platform.win_bottom = bottom;
    platform.scr.cursor_col = left;
    platform.scr.cursor_row = top;
}

int window_left() { return platform.win_left; }
int window_top() { return platform.win_top; }
int window_right() { return platform.win_right; }
int window_bottom() { return platform.win_bottom; }

void clrscr() {
    for (int row = platform.win_top; row <= platform.win_bottom; ++row) blank_row(row);
    platform.scr.cursor_col = platform.win_left;
    platform.scr.cursor_row = platform.win_top;
}

void clreol() {
    for (int col = platform.scr.cursor_col; col <= platform.win_right; ++col)
        platform.scr.cells[platform.scr.cursor_row - 1][col - 1] =
            Cell{' ', static_cast<uint8_t>(platform.attribute)};
    mark(platform.scr.cursor_row, platform.scr.cursor_col, platform.win_right);
}

void delline() { scroll_up_from(platform.scr.cursor_row); }

void gotoxy(int x, int y) {
    const PlatformState& p = platform;
    if (x < 1 || y < 1 || x > p.win_right - p.win_left + 1 || y > p.win_bottom - p.win_top + 1) return;
    platform.scr.cursor_col = platform.win_left + x - 1;
    platform.scr.cursor_row = platform.win_top + y - 1;
}

int wherex() { return platform.scr.cursor_col - platform.win_left + 1; }
int wherey() { return platform.scr.cursor_row - platform.win_top + 1; }

static void line_feed() {
    if (platform.scr.cursor_row < platform.win_bottom)
        ++platform.scr.cursor_row;
    else
        scroll_up_from(platform.win_top);
}

void putch(int c) {
    switch (c & 0xFF) {
    case '\r': platform.scr.cursor_col = platform.win_left; return;
    case '\n': line_feed(); return;
    case '\b': if (platform.scr.cursor_col > platform.win_left) --platform.scr.cursor_col; return;
    case '\a':
        // The console's own short beep, the same tone the program uses.
        backend().tone(BEEP_HZ);
        if (backend().tone_needs_wait()) backend().wait_ms(BEEP_MS);
        backend().tone_off();
        ask_at_next_kbhit();
        return;
    default: put_glyph(c); return;
    }
}

void put_glyph(int c) {
    set_cell(platform.scr.cursor_col, platform.scr.cursor_row,
             Cell{static_cast<uint8_t>(c), static_cast<uint8_t>(platform.attribute)});
    if (++platform.scr.cursor_col > platform.win_right) {
        platform.scr.cursor_col = platform.win_left;
        line_feed();
    }
}

void cputs(const char* s) {
    while (*s) putch(static_cast<unsigned char>(*s++));
}

// Longer output than one screenful is cut: no caller writes that much at once.
int cprintf(const char* fmt, ...) {
    char buf[SCREEN_COLS * SCREEN_ROWS + 1];
    va_list ap;
    va_start(ap, fmt);
    int n = format_into(buf, sizeof buf, fmt, ap);
    va_end(ap);
    for (int i = 0; i < n; ++i) putch(static_cast<unsigned char>(buf[i]));
    return n;
}

void textattr(int attr) { platform.attribute = attr & 0xFF; }
void textcolor(int fg) {
    platform.attribute = (platform.attribute & ATTR_BACKGROUND) | (fg & (ATTR_BLINK | ATTR_FOREGROUND));
}
void textbackground(int bg) {
    platform.attribute =
        (platform.attribute & (ATTR_BLINK | ATTR_FOREGROUND)) | ((bg & ATTR_COLOR) << ATTR_BG_SHIFT);
}
int text_attribute() { return platform.attribute; }

static bool valid_rect(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= SCREEN_COLS && bottom <= SCREEN_ROWS &&
           left <= right && top <= bottom;
}

void gettext(int left, int top, int right, int bottom, Cell* dest) {
    if (!valid_rect(left, top, right, bottom)) return;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) *dest++ = platform.scr.cells[row - 1][col - 1];
}

void puttext(int left, int top, int right, int bottom, const Cell* src) {
    if (!valid_rect(left, top, right, bottom)) return;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) platform.scr.cells[row - 1][col - 1] = *src++;
        mark(row, left, right);
    }
}

Cell screen_cell(int x, int y) {
    if (x < 1 || y < 1 || x > SCREEN_COLS || y > SCREEN_ROWS) return Cell{0, 0};
    return platform.scr.cells[y - 1][x - 1];
}

}  // namespace kt
