// Row 25: the keys the current screen accepts, with a short stack so that a
// popup can put back the line beneath it. Every screen with a help line
// writes its text in rows 1 to 24, so showing one makes them the window.
#include "console/console.h"
#include "console/texts.h"

namespace kt {

static void push_help(int index) {
    if (console.help_depth == HELP_STACK_SIZE) {
        for (int i = 1; i < HELP_STACK_SIZE; ++i) console.help_stack[i - 1] = console.help_stack[i];
        --console.help_depth;
    }
    console.help_stack[console.help_depth++] = static_cast<int16_t>(index);
}

static int pop_help() {
    if (console.help_depth > 0) --console.help_depth;
    return console.help_depth > 0 ? console.help_stack[console.help_depth - 1] : 0;
}

static void draw_help(int index) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    if (console.monochrome)
        set_colors(BLACK, LIGHTGRAY);
    else
        set_colors(WHITE, BROWN);
    clrscr();
    print_centered(SCREEN_COLS, tr(T_HELP_LINES[index]));
    window(1, 1, SCREEN_COLS, TEXT_AREA_BOTTOM);
    set_colors(LIGHTGRAY, BLACK);
    gotoxy(x, y);  // a position on row 25 is outside and ignored
}

void help_line_then_text_area(int index) {
    if (index >= HELP_LINE_COUNT) return;
    if (index >= 0)
        push_help(index);
    else
        index = pop_help();
    draw_help(index);
}

}  // namespace kt
