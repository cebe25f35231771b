// The main menu: its commands sorted by their keys, run until quit.
#include <cstdlib>
#include <iterator>

#include "console/texts.h"
#include "shell/shell.h"

namespace kt {
namespace {

// In the order of the key strings.
enum MenuCommand {
    CMD_EACH_ONCE, CMD_PAPER, CMD_GUIDANCE, CMD_BROWSE, CMD_EXAM, CMD_SECTIONS, CMD_LANGUAGE, CMD_QUIT,
    MENU_LINE_COUNT
};
static_assert(std::size(T_MENU_LINES) == MENU_LINE_COUNT, "a menu line per command");

// The answers to the examination in sections' screen-or-paper question.
enum SectionsWhere { WHERE_SCREEN, WHERE_PAPER, WHERE_ESC };
// The answers to the paper examination's draw-or-choose question, in the
// order of its keys: the letter that draws, the letters and Ctrl-A that
// let the user choose, Esc.
enum DrawOrChoose { DRAW_STATEMENTS, CHOOSE_STATEMENTS, CHOOSE_CTRL_A, CHOOSE_B, DRAW_OR_CHOOSE_ESC };

int compare_menu_lines(const void* a, const void* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(*static_cast<const char* const*>(a));
    const auto* y = reinterpret_cast<const unsigned char*>(*static_cast<const char* const*>(b));
    while (*x && *x == *y) ++x, ++y;
    return *x - *y;
}

}  // namespace

static void sort_menu(const char* lines[MENU_LINE_COUNT]) {
    for (int i = 0; i < MENU_LINE_COUNT; ++i) lines[i] = tr(T_MENU_LINES[i]);
    std::qsort(lines, MENU_LINE_COUNT, sizeof lines[0], compare_menu_lines);
}

static int ask_menu(const char* const lines[MENU_LINE_COUNT]) {
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    gotoxy(1, 3);
    cprintf("%s\r\n\r\n", tr(T_MENU_HEADING));
    for (int i = 0; i < MENU_LINE_COUNT; ++i) cprintf("   %s\r\n", lines[i]);
    cputs("\r\n");
    return ask_choice(tr(T_MENU_PROMPT), tr(T_MENU_KEYS));
}

// False after Esc, which goes back to the menu.
static bool ask_reference() {
    cprintf("%s: ", tr(T_EXAM_REFERENCE));
    const bool given = read_line(exam_reference, EXAM_REFERENCE_MAX + 1) != LINE_ESCAPED;
    cputs("\r\n\n");
    return given;
}

static void paper_dialogue() {
    if (!ask_reference()) return;
    const int answer = ask_choice(tr(T_DRAW_OR_CHOOSE), tr(T_DRAW_OR_CHOOSE_KEYS));
    if (answer == DRAW_OR_CHOOSE_ESC) return;
    if (answer == DRAW_STATEMENTS) {
        // Nothing drawn is nothing to write; the draw has said so unless
        // no part was chosen at all. Esc at the parts question goes back.
        if (build_selection(SESSION_EXAM) == PARTS_ESCAPED) return;
        if (selection_count == 0) {
            if (chosen_part_count == 0) say_nothing_found();
            return;
        }
    } else if (run_session(SESSION_CHOOSE) != PAGE_EXIT_F10 || keep_marked_statements() == 0) {
        return;
    }
    paper_exam();
}

// The examination as it is sat today, on the screen or as a paper
// examination of the same draw. Its verdict needs both parts.
static void sections_command() {
    if (!sections_loaded()) return;
    switch (ask_choice(tr(T_SCREEN_OR_PAPER), tr(T_SCREEN_OR_PAPER_KEYS))) {
    case WHERE_SCREEN:
        run_session(SESSION_SECTIONS);
        break;
    case WHERE_PAPER:
        if (!ask_reference()) return;
        if (build_selection(SESSION_SECTIONS) == 0) return;
        clrscr();
        paper_exam();
        break;
    default: break;
    }
}

static void switch_language() {
    ui_language = text_language = ui_language == LANG_FI ? LANG_SV : LANG_FI;
    load_module(ui_language);
}

void main_menu() {
    const char* lines[MENU_LINE_COUNT];
    bool sorted = false;
    for (;;) {
        if (!sorted) sort_menu(lines);
        sorted = true;
        switch (ask_menu(lines)) {
        case CMD_EACH_ONCE: run_session(SESSION_EACH_ONCE); break;
        case CMD_PAPER: paper_dialogue(); break;
        case CMD_GUIDANCE: show_guidance(); break;
        case CMD_BROWSE: run_session(SESSION_BROWSE); break;
        case CMD_EXAM: run_session(SESSION_EXAM); break;
        case CMD_SECTIONS: sections_command(); break;
        case CMD_LANGUAGE: switch_language(); sorted = false; break;
        default: return;
        }
    }
}

}  // namespace kt
