// Row 25: the keys the current screen accepts, with a short stack so that a
// popup can put back the line beneath it. Every screen with a help line
// writes its text in rows 1 to 24, so showing one makes them the window.
#include "console/console.h"
#include "console/texts.h"

namespace kt {

int16_t help_stack[HELP_STACK_SIZE] = {};
int16_t help_depth = 0;

static void push_help(int index) {
    if (help_depth == HELP_STACK_SIZE) {
        for (int i = 1; i < HELP_STACK_SIZE; ++i) help_stack[i - 1] = help_stack[i];
        --help_depth;
    }
    help_stack[help_depth++] = static_cast<int16_t>(index);
}

static int pop_help() {
    if (help_depth > 0) --help_depth;
    return help_depth > 0 ? help_stack[help_depth - 1] : 0;
}

static void help_row_colors() {
    if (monochrome)
        set_colors(BLACK, LIGHTGRAY);
    else
        set_colors(WHITE, BROWN);
}

static void draw_help(int index) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    help_row_colors();
    clrscr();
    print_centered(SCREEN_COLS, tr(T_HELP_LINES[index]));
    window(1, 1, SCREEN_COLS, TEXT_AREA_BOTTOM);
    set_colors(LIGHTGRAY, BLACK);
    gotoxy(x, y);  // a position on row 25 is outside and ignored
}

int help_line_question(const char* prompt, const char* keys) {
    int x = wherex(), y = wherey();
    window(1, HELP_LINE_ROW, SCREEN_COLS, HELP_LINE_ROW);
    help_row_colors();
    clrscr();
    int answer = ask_choice(prompt, keys);
    draw_help(help_depth > 0 ? int{help_stack[help_depth - 1]} : int{HELP_EMPTY});
    gotoxy(x, y);
    return answer;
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
