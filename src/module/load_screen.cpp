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
    set_role(ROLE_NOTE);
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

int delete_screen_line(int row) {
    if (row < 1 || row > SCREEN_ROWS) return row;
    int x = wherex();
    int y = wherey();
    gotoxy(1, row);
    delline();
    gotoxy(x, y > row ? y - 1 : y);
    return row - 1;
}

}  // namespace kt
