// The main menu: its rows sorted by their keys, run until quit.
#include <algorithm>
#include <iterator>

#include "console/texts.h"
#include "shell/shell.h"

namespace kt {

// False after Esc, which goes back to the menu.
static bool ask_reference() {
    cprintf("%s: ", tr(T_EXAM_REFERENCE));
    const bool given = read_line(paper.exam_reference, EXAM_REFERENCE_MAX + 1) != LINE_ESCAPED;
    cputs("\r\n\n");
    return given;
}

static void paper_dialogue() {
    if (!ask_reference()) return;
    const int answer = ask(Q_DRAW_OR_CHOOSE);
    if (answer == ANSWER_DRAW_OR_CHOOSE_ESC) return;
    if (answer == ANSWER_DRAW) {
        // Nothing drawn is nothing to write; the draw has said so unless
        // no part was chosen at all. Esc at the parts question goes back.
        if (build_selection(SESSION_EXAM) == PARTS_ESCAPED) return;
        if (session.selection_count == 0) {
            if (session.chosen_part_count == 0) say_nothing_found();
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
    switch (ask(Q_SCREEN_OR_PAPER)) {
    case ANSWER_SCREEN:
        run_session(SESSION_SECTIONS);
        break;
    case ANSWER_PAPER:
        if (!ask_reference()) return;
        if (build_selection(SESSION_SECTIONS) == 0) return;
        clrscr();
        paper_exam();
        break;
    default: break;
    }
}

static void switch_language() {
    console.ui_language = console.text_language = console.ui_language == LANG_FI ? LANG_SV : LANG_FI;
    load_module(console.ui_language);
}

static void each_once() { run_session(SESSION_EACH_ONCE); }
static void browse() { run_session(SESSION_BROWSE); }
static void exam() { run_session(SESSION_EXAM); }

// A row of the menu: a command is added here, with its text and its tests.
// No command is the quit.
constexpr MenuRow MENU_ROWS[] = {
    {'J', 'V', T_MENU_EACH_ONCE, each_once, true},
    {'K', 'E', T_MENU_PAPER, paper_dialogue, true},
    {'O', 'I', T_MENU_GUIDANCE, show_guidance, false},
    {'S', 'B', T_MENU_BROWSE, browse, true},
    {'T', 'T', T_MENU_EXAM, exam, true},
    {'N', 'N', T_MENU_SECTIONS, sections_command, true},
    {'V', 'S', T_MENU_LANGUAGE, switch_language, false},
    {'X', 'X', T_MENU_QUIT, nullptr, false},
    {'H', 'F', T_MENU_PROGRESS, show_progress, true},
};
constexpr int MENU_ROW_COUNT = static_cast<int>(std::size(MENU_ROWS));
static_assert(MENU_ROW_COUNT <= QUESTION_KEYS_MAX, "a key each for ask_choice");

std::span<const MenuRow> menu_rows() { return MENU_ROWS; }

// Every line begins with its key, so the lines sort by their keys.
static bool line_before(const MenuRow* a, const MenuRow* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(tr(a->text));
    const auto* y = reinterpret_cast<const unsigned char*>(tr(b->text));
    while (*x && *x == *y) ++x, ++y;
    return *x < *y;
}

// What a row's command is, its text after the key.
static const char* row_action(const char* text) {
    const char* action = *text ? text + 1 : text;
    while (*action == ' ') ++action;
    return action;
}

// The rows in the order shown, and the row of the key pressed.
static const MenuRow& ask_menu() {
    const MenuRow* shown[MENU_ROW_COUNT];
    char keys[MENU_ROW_COUNT + 1] = {};
    for (int i = 0; i < MENU_ROW_COUNT; ++i) shown[i] = &MENU_ROWS[i];
    std::sort(shown, shown + MENU_ROW_COUNT, line_before);
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    gotoxy(1, 3);
    cprintf("%s\r\n\r\n", tr(T_MENU_HEADING));
    const char* actions[MENU_ROW_COUNT];
    for (int i = 0; i < MENU_ROW_COUNT; ++i) {
        cprintf("   %s\r\n", tr(shown[i]->text));
        keys[i] = console.ui_language == LANG_SV ? shown[i]->sv : shown[i]->fi;
        actions[i] = row_action(tr(shown[i]->text));
    }
    cputs("\r\n");
    return *shown[ask_choice(tr(T_MENU_PROMPT), keys, actions)];
}

void main_menu() {
    for (;;) {
        mark_work_open(false);
        const MenuRow& row = ask_menu();
        if (row.command == nullptr) return;
        mark_work_open(row.opens_work);
        row.command();
        if (datafile.rejected) end_for_rejected_file();
    }
}

}  // namespace kt
