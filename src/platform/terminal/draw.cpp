// Drawing the screen's cells with ncursesw: code page 437 glyphs, the
// attribute byte as color pairs (or bold and reverse on a monochrome
// terminal), and only the cells changed since the last flush.
#include <array>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/terminal/parts.h"

// Last, so that its macros (getch, move, ...) meet none of our names.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kt::terminal {

namespace {

bool use_color = false;
// How a color number reaches the terminal: its 8 colors and bold, its 16,
// or, where it has more, the console's own colors: the nearest of the 256
// (the terminal's sixteen are its own choice, often a yellow for brown), or
// the colors themselves on a direct-color terminal. Black stays the
// terminal's own, as under the grey text of pair 0, so that the black
// around colored text is the black of the rest. The palette of the
// terminal is never changed: it is the user's, and other programs' too.
enum Palette { PALETTE_8, PALETTE_16, PALETTE_256, PALETTE_DIRECT };
Palette palette = PALETTE_8;
constexpr int DIRECT_COLORS = 1 << 24;
// ncurses puts the terminal back to pair 0 at the end of every refresh and
// before it clears the screen, in full when that pair is not the
// terminal's own colors. The program's grey on black as pair 0 costs
// nothing then: most updates begin and end in it.
constexpr int GREY = 7, BLACK = 0;
bool pair_zero_is_grey = false;
bool clear_keeps_background = true;  // bce: a clear fills with the current background
bool first_picture = true;           // nothing of ours drawn yet
short color_pair[16][8];  // 0: not yet allocated
short next_pair = 1;
wchar_t glyph[256];

ShownScreen shown;

// The attribute's color number -> terminal color number.
constexpr short ATTR_TO_CURSES[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr std::array<int, 16> nearest_of_all() {
    std::array<int, 16> nearest{};
    for (int c = 0; c < 16; ++c) nearest[static_cast<size_t>(c)] = nearest_xterm_256(CONSOLE_RGB[c]);
    return nearest;
}
constexpr std::array<int, 16> XTERM_256_OF = nearest_of_all();

int terminal_color(int color) {
    switch (palette) {
    case PALETTE_DIRECT: return color == BLACK ? COLOR_BLACK : CONSOLE_RGB[color];
    case PALETTE_256: return color == BLACK ? COLOR_BLACK : XTERM_256_OF[static_cast<size_t>(color)];
    case PALETTE_16: return ATTR_TO_CURSES[color & ATTR_COLOR] + (color & ATTR_BRIGHT);
    case PALETTE_8: break;
    }
    return ATTR_TO_CURSES[color & ATTR_COLOR];
}

Palette palette_of_terminal() {
    if (COLORS >= DIRECT_COLORS) return PALETTE_DIRECT;
    if (COLORS >= XTERM_COLORS) return PALETTE_256;
    return COLORS >= 16 ? PALETTE_16 : PALETTE_8;
}

void prepare_glyphs() {
    for (int b = 0; b < 256; ++b) {
        wchar_t w = static_cast<wchar_t>(CP437_TO_UNICODE[b]);
        // A glyph the locale would draw in two columns, or not at all, would
        // shift the row; a question mark keeps the grid.
        glyph[b] = wcwidth(w) == 1 ? w : L'?';
    }
}

void set_up_colors(int monochrome_hint) {
    std::memset(color_pair, 0, sizeof color_pair);
    next_pair = 1;
    use_color = !monochrome_hint && has_colors() && start_color() == OK && COLOR_PAIRS > 1;
    palette = use_color ? palette_of_terminal() : PALETTE_8;
    clear_keeps_background = !use_color || tigetflag("bce") == 1;
    // Pair 0 is the terminal's own white on black: grey on black stays
    // there whatever the palette, so an update of grey text costs no more.
    short fg = -1, bg = -1;
    pair_zero_is_grey = use_color && pair_content(0, &fg, &bg) == OK &&
                        fg == ATTR_TO_CURSES[GREY] && bg == ATTR_TO_CURSES[BLACK];
}

// Pairs are made as color combinations first appear. With 8 colors the
// bright foregrounds share the pair of their dark one (bold does the rest),
// so the 63 pairs of such a terminal are always enough.
short pair_for(int fg, int bg) {
    if (palette == PALETTE_8) fg &= ATTR_COLOR;
    if (fg == GREY && bg == BLACK && pair_zero_is_grey) return 0;
    if (color_pair[fg][bg] != 0) return color_pair[fg][bg];
    if (next_pair >= COLOR_PAIRS) return 0;  // all used: grey on black
    if (init_extended_pair(next_pair, terminal_color(fg), terminal_color(bg)) == ERR) return 0;
    color_pair[fg][bg] = next_pair;
    return next_pair++;
}

// An attribute byte as terminal attributes; a cell that would be invisible
// on a monochrome terminal is drawn blank.
bool render_attr(int attr, attr_t& attrs, short& pair) {
    int fg = attr & ATTR_FOREGROUND, bg = (attr >> ATTR_BG_SHIFT) & ATTR_COLOR;
    attrs = (attr & ATTR_BLINK) ? A_BLINK : A_NORMAL;
    pair = 0;
    if (use_color) {
        pair = pair_for(fg, bg);
        if (palette == PALETTE_8 && (fg & ATTR_BRIGHT)) attrs |= A_BOLD;
        return true;
    }
    if (fg & ATTR_BRIGHT) attrs |= A_BOLD;
    if (bg != 0) attrs |= A_REVERSE;
    return !(fg == 0 && bg == 0);
}

// Making a cell for ncurses (setcchar measures its text and the text's
// width each time) is most of what drawing costs us; a screen has few
// different cells, so those made lately are kept in a small table.
struct MadeCell {
    bool made;
    Cell cell;
    cchar_t drawn;
};
constexpr int MADE_CELLS = 256;
MadeCell made_cells[MADE_CELLS];

const cchar_t& made(Cell cell) {
    MadeCell& m = made_cells[(cell.ch ^ (cell.attr * 37)) % MADE_CELLS];
    if (m.made && m.cell.ch == cell.ch && m.cell.attr == cell.attr) return m.drawn;
    attr_t attrs;
    short pair;
    wchar_t text[2] = {glyph[cell.ch], L'\0'};
    if (!render_attr(cell.attr, attrs, pair)) text[0] = L' ';
    setcchar(&m.drawn, text, attrs, pair, nullptr);
    m.made = true;
    m.cell = cell;
    return m.drawn;
}

void draw_row(int r, int first, int last) {
    const Screen& s = screen();
    cchar_t line[SCREEN_COLS];
    int n = 0;
    for (int c = first; c <= last; ++c) line[n++] = made(s.cells[r][c]);
    // No cursor motion and no wrap: the bottom-right cell is safe, and
    // ncurses takes care that the terminal does not scroll when it shows it.
    mvwadd_wchnstr(stdscr, shown.device_row(r), first, line, n);
}

// The picture on the terminal is not to be trusted (at start, after a
// resize): everything is drawn again. Where clearing fills with the
// background color, a clear is the cheapest start. Where it cannot (no
// bce), ncurses would send every black blank row and then the text over it;
// instead every cell is written once, over whatever is there, from a
// cursor placed anew. Our first picture clears all the same: that clear
// is where ncurses first puts its pen on the terminal.
void forget_the_picture() {
    if (clear_keeps_background || first_picture) {
        clearok(curscr, TRUE);
        return;
    }
    clearok(curscr, FALSE);
    redrawwin(stdscr);
    // mvcur writes through standard output, not ncurses' own buffer.
    mvcur(-1, -1, 0, 0);
    std::fflush(stdout);
}

void clear_for_redraw() {
    werase(stdscr);
    forget_the_picture();
}

}  // namespace

void prepare_drawing(int monochrome_hint) {
    set_up_colors(monochrome_hint);
    for (MadeCell& m : made_cells) m.made = false;  // the pairs are new
    prepare_glyphs();
    shown.forget_cursor();
    first_picture = true;
}

void redraw_everything() { shown.redraw_everything(); }

void show_enlarge_request() {
    werase(stdscr);
    attrset(A_NORMAL);
    EnlargeRequest request = enlarge_request(COLS);
    for (int r = 0; r < request.rows && r < LINES; ++r) mvaddnwstr(r, 0, request.text[r], COLS);
    move(0, 0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    drawn = 1;
    shown.forget_cursor();
}

void flush_screen() {
    int row, col;
    if (!shown.update(clear_for_redraw, draw_row, row, col, LINES < SCREEN_ROWS ? SHORT_SCREEN_ROWS : SCREEN_ROWS))
        return;
    wmove(stdscr, row, col);
    wrefresh(stdscr);
    drawn = 1;
    first_picture = false;
}

}  // namespace kt::terminal
