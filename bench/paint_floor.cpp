// The paint floor: the least a language switch can cost on the screen. A
// minimal ncursesw program that holds the real program's menu and load
// screen (from the file named by its argument) and, at each switch key,
// draws the load screen's cells and attributes over the menu and refreshes
// once; Enter draws the menu again, X ends. Timed by the bench from the
// key to the last byte through the same kind of pseudo-terminal, it holds
// the terminal, ncurses and the two processes waking, and nothing else.
#include <curses.h>

#include <clocale>
#include <cwchar>

#include "screen_image.h"

namespace {

using kt::bench::ScreenImage;
using kt::bench::VT_COLS;
using kt::bench::VT_DEFAULT;
using kt::bench::VT_ROWS;
using kt::bench::VT_UNKNOWN;
using kt::bench::VtPen;

int color_of(uint8_t index) { return index == VT_DEFAULT ? -1 : index; }

// A pair for each pen, made at its first use.
short pair_of(const VtPen& pen) {
    static VtPen pens[256];
    static short count = 0;
    for (short i = 0; i < count; ++i)
        if (pens[i].fg == pen.fg && pens[i].bg == pen.bg) return static_cast<short>(i + 1);
    if (count == 255) return 0;
    pens[count] = pen;
    ++count;
    init_pair(count, static_cast<short>(color_of(pen.fg)), static_cast<short>(color_of(pen.bg)));
    return count;
}

// The cells made into ncurses' own form once, at the start, so that a
// paint is only the drawing.
using Picture = cchar_t[VT_ROWS][VT_COLS + 1];

// A blank shows only its background, so it takes the pen before it where
// the backgrounds agree: no colour change that the eye could not see.
void prepare(const ScreenImage& image, Picture& picture) {
    VtPen before;
    for (int r = 0; r < VT_ROWS; ++r) {
        for (int c = 0; c < VT_COLS; ++c) {
            const auto& cell = image.cells[r][c];
            VtPen pen = cell.blank() && before.bg == cell.pen.bg ? before : cell.pen;
            wchar_t text[2] = {cell.ch == VT_UNKNOWN ? L' ' : static_cast<wchar_t>(cell.ch), 0};
            attr_t attrs = (pen.bold ? A_BOLD : 0) | (pen.blink ? A_BLINK : 0);
            setcchar(&picture[r][c], text, attrs, pair_of(pen), nullptr);
            before = pen;
        }
        wchar_t end[1] = {0};
        setcchar(&picture[r][VT_COLS], end, 0, 0, nullptr);
    }
}

// Every row written whole, as a screen change that clears it would, then
// one refresh: ncurses sends what differs from the picture before.
void draw(const Picture& picture) {
    for (int r = 0; r < VT_ROWS; ++r) mvadd_wchnstr(r, 0, picture[r], VT_COLS);
    refresh();
}

}  // namespace

int main(int argc, char** argv) {
    ScreenImage menu, load;
    if (argc != 2 || !kt::bench::read_screen_images(argv[1], menu, load)) return 2;
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();
    start_color();
    use_default_colors();
    static Picture menu_picture, load_picture;
    prepare(menu, menu_picture);
    prepare(load, load_picture);
    draw(menu_picture);
    for (;;) {
        int key = getch();
        if (key == 'V' || key == 'S') draw(load_picture);
        else if (key == '\r') draw(menu_picture);
        else if (key == 'X' || key == ERR) break;
    }
    endwin();
    return 0;
}
