// The load screen: the introduction above the two part windows, and the
// group column of a group line inside a part window.
#include <cstring>

#include "console/texts.h"
#include "module/module.h"

namespace kt {

// A title of up to this many characters starts under the header's first word.
constexpr int SHORT_TITLE_MAX = 21;

int begin_load_screen() {
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    help_line_then_text_area(HELP_INTERRUPT);

    print_centered(SCREEN_COLS, tr(T_LOAD_INTRO_1));
    cputs("\r\n");
    print_centered(SCREEN_COLS, tr(T_LOAD_INTRO_2));
    cputs("\r\n");
    int row = wherey();
    cputs("\r\n");
    set_colors(LIGHTCYAN, KEEP_COLOR);
    // Centered by its first piece alone; the ending follows it directly.
    print_centered(SCREEN_COLS, tr(T_LOAD_INTRO_3));
    cputs(tr(T_LOAD_INTRO_3_ENDING));
    cputs("\r\n");
    return row;
}

void cut_and_print_group_title(int part) {
    char* title = the_module.group_table[part][the_module.group_count[part]].title;
    if (!title) return;
    int length = static_cast<int>(std::strlen(title));
    if (length > GROUP_TITLE_MAX) {
        // Cut in the store itself: pages, results and papers show the same.
        title[GROUP_TITLE_MAX] = '\0';
        length = GROUP_TITLE_MAX;
    }
    bool short_title = length <= SHORT_TITLE_MAX;
    if (short_title) cputs(LOAD_INDENT);
    else cprintf("%*s", GROUP_TITLE_MAX - length, "");
    put_text(title);
    cprintf("%*s ", short_title ? SHORT_TITLE_MAX - length : 0, "");
}

static bool window_row_blank(int row) {
    for (int x = window_left(); x <= window_right(); ++x)
        if (screen_cell(x, window_top() + row - 1).ch != ' ') return false;
    return true;
}

// The separator and the total go on the cursor's row and the one below; the
// note follows them, with no line end after it, so the window never
// scrolls the title away.
void make_room_for_note(const char* note, int first_group_row) {
    int width = window_right() - window_left() + 1;
    int height = window_bottom() - window_top() + 1;
    int note_rows = static_cast<int>(std::strlen(note)) / width + 1;  // a full row wraps on
    while (wherey() + 1 + note_rows > height) {
        int row = 2;
        while (row < first_group_row && !window_row_blank(row)) ++row;
        // No empty row left: the header, the row above the groups, unless
        // that is the title.
        if (row == first_group_row) row = first_group_row - 1;
        if (row < 2) return;
        delete_screen_line(row);
        --first_group_row;
    }
}

int delete_screen_line(int row) {
    if (row < 1 || row > SCREEN_ROWS) return row;
    int x = wherex();
    int y = wherey();
    gotoxy(1, row);
    delline();
    gotoxy(x, y > row ? y - 1 : y);
    return row - 1;
}

void draw_part_end(const PartReport& report, int first_group_row) {
    if (report.note[0] != '\0') make_room_for_note(report.note, first_group_row);
    cprintf("%s----------------------------\r\n", LOAD_INDENT);
    cprintf("%s%s            ", LOAD_INDENT, tr(T_LOAD_TOTAL));
    cprintf("%6d\r\n", report.total);
    cputs(report.note);
}

}  // namespace kt
