// Two windows about one statement: the explanation, which takes the page's
// place, and the reference number, which lies over the screen and leaves
// no trace when it goes.
#include <algorithm>
#include <cstdio>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

// ---- Explanation window --------------------------------------------------------------
constexpr int WAITING_ROW = 23;  // the cursor waits at its right-hand end

namespace {

enum ExplanationAction { EXPLANATION_STOP, EXPLANATION_GO_ON, EXPLANATION_REFERENCE };

struct ExplanationKey {
    int key;
    ExplanationAction action;
};

constexpr ExplanationKey EXPLANATION_KEYS[] = {
    {KEY_ESC, EXPLANATION_STOP},
    {KEY_CTRL_C, EXPLANATION_STOP},
    {' ', EXPLANATION_STOP},
    {KEY_CR, EXPLANATION_GO_ON},
    {'#', EXPLANATION_REFERENCE},
};

constexpr int EXPLANATION_ROOM_MAX = TEXT_AREA_BOTTOM / 2;  // rows kept for it under a tall statement

int text_rows(const char* text) {
    int rows = 1;
    for (; *text; ++text) rows += *text == '\n';
    return rows;
}

// The explanation always shows: under a statement too tall to leave it room
// it takes the last rows (up to half the window), with a blank row above,
// over the statement's end. After a wrong sign its first row says so.
void draw_explanation(const StatementRecord& record, bool after_wrong_sign) {
    clrscr();
    // A copy keeps the statement's own answer and row as the page left them.
    StatementRecord shown = record;
    int row = show_statement(1, shown, true) + 1;
    const char* text = record.explanation;
    if (text == nullptr || *text == '\0')
        text = tr(record.correct_answer == '+' ? T_VERDICT_TRUE : T_VERDICT_FALSE);
    const int lead_rows = after_wrong_sign ? 1 : 0;
    const int room = std::min(text_rows(text), EXPLANATION_ROOM_MAX) + lead_rows;
    if (row + room - 1 > TEXT_AREA_BOTTOM) {
        row = TEXT_AREA_BOTTOM - room + 1;
        for (int r = row - 1; r <= TEXT_AREA_BOTTOM; ++r) {
            gotoxy(1, r);
            clreol();
        }
    }
    if (after_wrong_sign) {
        char wrong[SCREEN_COLS + 1];
        std::snprintf(wrong, sizeof wrong, tr(T_WRONG_SIGN), record.correct_answer);
        row = show_statement_text(row, wrong, ROLE_WRONG_SIGN);
    }
    show_statement_text(row, text, ROLE_EXPLANATION);
}

// Keys until one closes the window: KEY_ESC to stop, KEY_CR to go on.
int explanation_key(const StatementRecord& record) {
    for (;;) {
        int key = read_key();
        const ExplanationKey* found = find_binding(EXPLANATION_KEYS, key);
        if (found == nullptr)
            beep();
        else if (found->action == EXPLANATION_REFERENCE)
            show_reference(record);
        else
            return found->action == EXPLANATION_STOP ? KEY_ESC : KEY_CR;
    }
}

}  // namespace

int show_explanation(int help_index, const StatementRecord& record, bool after_wrong_sign) {
    int x = wherex(), y = wherey();
    help_line_then_text_area(help_index);
    draw_explanation(record, after_wrong_sign);
    gotoxy(SCREEN_COLS, WAITING_ROW);
    int result = explanation_key(record);
    gotoxy(x, y);
    help_line_then_text_area(HELP_POP);
    return result;
}

// ---- Reference popup --------------------------------------------------------------------
constexpr int POPUP_LEFT = 41, POPUP_TOP = 13, POPUP_RIGHT = 73, POPUP_BOTTOM = 19;
constexpr int POPUP_WIDTH = POPUP_RIGHT - POPUP_LEFT + 1;
constexpr int POPUP_HEIGHT = POPUP_BOTTOM - POPUP_TOP + 1;
constexpr int POPUP_ATTR = LIGHTCYAN;

// One text row inside the frame; a long version or identifier is cut at
// the frame rather than drawn over it.
static void popup_text(int column, int row, const char* text) {
    gotoxy(column, row);
    put_text(text, POPUP_WIDTH - column);
}

static void draw_popup(const StatementRecord& record) {
    gotoxy(1, 1);
    cputs("╔═══════════════════════════════╗"_cp);

    // Writing the window's last cell would scroll it, so the right-hand
    // edge and the corner are copied in as cell images.
    Cell side;
    gotoxy(1, 2);
    cputs("║"_cp);
    gettext(POPUP_LEFT, POPUP_TOP + 1, POPUP_LEFT, POPUP_TOP + 1, &side);
    for (int r = 2; r <= POPUP_HEIGHT - 1; ++r) {
        if (r > 2) puttext(POPUP_LEFT, POPUP_TOP + r - 1, POPUP_LEFT, POPUP_TOP + r - 1, &side);
        puttext(POPUP_RIGHT, POPUP_TOP + r - 1, POPUP_RIGHT, POPUP_TOP + r - 1, &side);
    }
    Cell corner;
    gotoxy(1, POPUP_HEIGHT);
    cputs("╝"_cp);
    gettext(POPUP_LEFT, POPUP_BOTTOM, POPUP_LEFT, POPUP_BOTTOM, &corner);
    gotoxy(1, POPUP_HEIGHT);
    cputs("╚═══════════════════════════════"_cp);
    puttext(POPUP_RIGHT, POPUP_BOTTOM, POPUP_RIGHT, POPUP_BOTTOM, &corner);

    int part = record.part;
    char line[64];
    popup_text(3, 3, tr(T_REFERENCE_HEADING));
    const char* file_name = statement_file_name[part][console.ui_language == LANG_SV ? LANG_SV : LANG_FI];
    if (the_module.part_version[part][0] != '\0') {
        std::snprintf(line, sizeof line, "%s %s %s", file_name, T_REFERENCE_VERSION_WORD,
                      the_module.part_version[part]);
        popup_text(3, 4, line);
    } else {
        popup_text(8, 4, file_name);
    }
    std::snprintf(line, sizeof line, "%s %02d%03d", the_module.part_identifier[part],
                  the_module.group_table[part][record.group_index].group_number, record.statement_number);
    popup_text(8, 5, line);
}

void show_reference(const StatementRecord& record) {
    help_line_then_text_area(HELP_REFERENCE);
    int x = wherex(), y = wherey();
    // On a page the cursor stands in the current statement's box; in the
    // explanation window it waits at column 80, and the box is on rows 1 to 3.
    int mark_row = x == ANSWER_MARK_COLUMN ? y : 2;

    Cell mark_cell;
    gettext(ANSWER_MARK_COLUMN, mark_row, ANSWER_MARK_COLUMN, mark_row, &mark_cell);
    textattr(POPUP_ATTR);
    gotoxy(ANSWER_MARK_COLUMN, mark_row);
    putch('#');

    Cell covered[POPUP_WIDTH * POPUP_HEIGHT];
    gettext(POPUP_LEFT, POPUP_TOP, POPUP_RIGHT, POPUP_BOTTOM, covered);
    window(POPUP_LEFT, POPUP_TOP, POPUP_RIGHT, POPUP_BOTTOM);
    clrscr();
    draw_popup(record);

    read_key();
    while (kbhit()) read_key();  // what was typed meanwhile must not reach the page

    textattr(LIGHTGRAY);
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    puttext(POPUP_LEFT, POPUP_TOP, POPUP_RIGHT, POPUP_BOTTOM, covered);
    puttext(ANSWER_MARK_COLUMN, mark_row, ANSWER_MARK_COLUMN, mark_row, &mark_cell);
    gotoxy(x, y);
    help_line_then_text_area(HELP_POP);
}

}  // namespace kt
