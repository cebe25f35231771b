// The virtual 80 x 25 console: cells, the current window, the cursor and the
// current attribute. Backends only read it; every change marks its row span.
#include <cstdarg>

#include "platform/backend.h"

namespace kt {

// Blank cells in grey on black, cursor home, everything still to be drawn.
static constexpr Screen blank_screen() {
    Screen s{};
    for (auto& row : s.cells)
        for (Cell& c : row) c = Cell{' ', ATTR_BLANK};
    s.cursor_col = 1;
    s.cursor_row = 1;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        s.dirty_first[r] = 0;
        s.dirty_last[r] = SCREEN_COLS - 1;
    }
    return s;
}

static Screen scr = blank_screen();
static int win_left = 1, win_top = 1, win_right = SCREEN_COLS, win_bottom = SCREEN_ROWS;
static int attribute = ATTR_BLANK;

// Cells of each row that changed since the terminal last saw them.
static void mark(int row, int first, int last) {
    int r = row - 1;
    if (first - 1 < scr.dirty_first[r]) scr.dirty_first[r] = first - 1;
    if (last - 1 > scr.dirty_last[r]) scr.dirty_last[r] = last - 1;
}

static void set_cell(int col, int row, Cell c) {
    scr.cells[row - 1][col - 1] = c;
    mark(row, col, col);
}

static void blank_row(int row) {
    for (int col = win_left; col <= win_right; ++col)
        scr.cells[row - 1][col - 1] = Cell{' ', static_cast<uint8_t>(attribute)};
    mark(row, win_left, win_right);
}

// Rows from..win_bottom of the window move up one; a blank row comes in below.
static void scroll_up_from(int from) {
    for (int row = from; row < win_bottom; ++row) {
        for (int col = win_left; col <= win_right; ++col)
            scr.cells[row - 1][col - 1] = scr.cells[row][col - 1];
        mark(row, win_left, win_right);
    }
    blank_row(win_bottom);
}

const Screen& screen() { return scr; }

void mark_screen_clean() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        scr.dirty_first[r] = SCREEN_COLS;
        scr.dirty_last[r] = -1;
    }
}

void mark_screen_dirty() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        scr.dirty_first[r] = 0;
        scr.dirty_last[r] = SCREEN_COLS - 1;
    }
}

void window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS ||
        left > right || top > bottom)
        return;
    win_left = left, win_top = top, win_right = right, win_bottom = bottom;
    scr.cursor_col = left;
    scr.cursor_row = top;
}

int window_left() { return win_left; }
int window_top() { return win_top; }
int window_right() { return win_right; }
int window_bottom() { return win_bottom; }

void clrscr() {
    for (int row = win_top; row <= win_bottom; ++row) blank_row(row);
    scr.cursor_col = win_left;
    scr.cursor_row = win_top;
}

void clreol() {
    for (int col = scr.cursor_col; col <= win_right; ++col)
        scr.cells[scr.cursor_row - 1][col - 1] = Cell{' ', static_cast<uint8_t>(attribute)};
    mark(scr.cursor_row, scr.cursor_col, win_right);
}

void delline() { scroll_up_from(scr.cursor_row); }

void gotoxy(int x, int y) {
    if (x < 1 || y < 1 || x > win_right - win_left + 1 || y > win_bottom - win_top + 1) return;
    scr.cursor_col = win_left + x - 1;
    scr.cursor_row = win_top + y - 1;
}

int wherex() { return scr.cursor_col - win_left + 1; }
int wherey() { return scr.cursor_row - win_top + 1; }

static void line_feed() {
    if (scr.cursor_row < win_bottom)
        ++scr.cursor_row;
    else
        scroll_up_from(win_top);
}

void putch(int c) {
    switch (c & 0xFF) {
    case '\r': scr.cursor_col = win_left; return;
    case '\n': line_feed(); return;
    case '\b': if (scr.cursor_col > win_left) --scr.cursor_col; return;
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
    set_cell(scr.cursor_col, scr.cursor_row,
             Cell{static_cast<uint8_t>(c), static_cast<uint8_t>(attribute)});
    if (++scr.cursor_col > win_right) {
        scr.cursor_col = win_left;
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

void textattr(int attr) { attribute = attr & 0xFF; }
void textcolor(int fg) {
    attribute = (attribute & ATTR_BACKGROUND) | (fg & (ATTR_BLINK | ATTR_FOREGROUND));
}
void textbackground(int bg) {
    attribute = (attribute & (ATTR_BLINK | ATTR_FOREGROUND)) | ((bg & ATTR_COLOR) << ATTR_BG_SHIFT);
}
int text_attribute() { return attribute; }

static bool valid_rect(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= SCREEN_COLS && bottom <= SCREEN_ROWS &&
           left <= right && top <= bottom;
}

void gettext(int left, int top, int right, int bottom, Cell* dest) {
    if (!valid_rect(left, top, right, bottom)) return;
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) *dest++ = scr.cells[row - 1][col - 1];
}

void puttext(int left, int top, int right, int bottom, const Cell* src) {
    if (!valid_rect(left, top, right, bottom)) return;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) scr.cells[row - 1][col - 1] = *src++;
        mark(row, left, right);
    }
}

Cell screen_cell(int x, int y) {
    if (x < 1 || y < 1 || x > SCREEN_COLS || y > SCREEN_ROWS) return Cell{0, 0};
    return scr.cells[y - 1][x - 1];
}

}  // namespace kt
