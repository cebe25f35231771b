// Drawing the screen's cells in the console's own buffer: a row at a time
// as UTF-16 glyphs of code page 437, the attribute byte as the console's
// own (bit 7, which the program never sets to blink, is a bright
// background there), and only the cells changed since the last flush.
#include <cwchar>

#include "platform/backend_support.h"
#include "platform/cp437.h"
#include "platform/windows/console.h"

namespace kt::windows {

namespace {

constexpr WORD MONO_NORMAL = 0x07, MONO_REVERSE = 0x70;

WCHAR glyph[256];
bool monochrome = false;
ShownScreen shown;

// Without colors: bright stays bright, a background is reverse video, and
// a cell that would be invisible is blank.
WORD console_attribute(uint8_t attr) {
    if (!monochrome) return attr;
    int fg = attr & ATTR_FOREGROUND, bg = (attr >> ATTR_BG_SHIFT) & ATTR_COLOR;
    if (fg == 0 && bg == 0) return 0;
    return static_cast<WORD>((bg ? MONO_REVERSE : MONO_NORMAL) | (fg & ATTR_BRIGHT));
}

void draw_row(int r, int first, int last) {
    const Screen& s = screen();
    CHAR_INFO line[SCREEN_COLS];
    for (int c = first; c <= last; ++c) {
        line[c - first].Char.UnicodeChar = glyph[s.cells[r][c].ch];
        line[c - first].Attributes = console_attribute(s.cells[r][c].attr);
    }
    SMALL_RECT where{static_cast<SHORT>(first), static_cast<SHORT>(r), static_cast<SHORT>(last),
                     static_cast<SHORT>(r)};
    WriteConsoleOutputW(own_buffer, line, COORD{static_cast<SHORT>(last - first + 1), 1}, COORD{0, 0},
                        &where);
}

void clear_buffer() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(own_buffer, &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y), done;
    FillConsoleOutputCharacterW(own_buffer, L' ', cells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(own_buffer, ATTR_BLANK, cells, COORD{0, 0}, &done);
}

void write_at(int row, const wchar_t* text, int length) {
    DWORD done;
    WriteConsoleOutputCharacterW(own_buffer, text, static_cast<DWORD>(length),
                                 COORD{0, static_cast<SHORT>(row)}, &done);
}

}  // namespace

void prepare_drawing(int monochrome_hint) {
    for (int b = 0; b < 256; ++b) glyph[b] = static_cast<WCHAR>(CP437_TO_UNICODE[b]);
    monochrome = monochrome_hint != 0;
    shown.redraw_everything();
    shown.forget_cursor();
}

void redraw_everything() { shown.redraw_everything(); }

void show_enlarge_request(int cols, int rows) {
    clear_buffer();
    if (enlarge_request_fits_one_line(cols)) {
        wchar_t line[SCREEN_COLS * 2];
        std::swprintf(line, SCREEN_COLS * 2, L"%ls%ls%ls", ENLARGE_FI, ENLARGE_GAP, ENLARGE_SV);
        write_at(0, line, static_cast<int>(std::wcslen(line)));
    } else {
        int fi = static_cast<int>(std::wcslen(ENLARGE_FI)), sv = static_cast<int>(std::wcslen(ENLARGE_SV));
        write_at(0, ENLARGE_FI, fi < cols ? fi : cols);
        if (rows > 1) write_at(1, ENLARGE_SV, sv < cols ? sv : cols);
    }
    SetConsoleCursorPosition(own_buffer, COORD{0, 0});
    drawn = 1;
    shown.forget_cursor();
}

void flush_screen() {
    int row, col;
    if (!shown.update(clear_buffer, draw_row, row, col)) return;
    SetConsoleCursorPosition(own_buffer, COORD{static_cast<SHORT>(col), static_cast<SHORT>(row)});
    drawn = 1;
}

}  // namespace kt::windows
