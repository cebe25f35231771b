// One page of a run: the group heading on row 1 and the page's statements
// from row 3 down, each with its answer box on the left.
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

constexpr int FIRST_STATEMENT_ROW = 3;
constexpr int LAST_TEXT_ROW = TEXT_AREA_BOTTOM;
constexpr int LAST_START_ROW = LAST_TEXT_ROW - 2;  // a box needs rows r to r + 2
constexpr int TEXT_COLUMN = 7;
constexpr int HEADING_SIZE = 82;      // 81 characters and the terminator
constexpr char HEADING_LEAD[] = "     *** ";
void draw_answer_box(int row, char mark, ColorRole role) {
    set_role(role);
    gotoxy(1, row);
    cputs("┌───┐"_cp);
    gotoxy(1, row + 1);
    cprintf("│ %c │"_cp, mark);
    gotoxy(1, row + 2);
    cputs("└───┘"_cp);
    set_role(ROLE_TEXT);
}

int show_statement_text(int row, const char* text, ColorRole role) {
    // A start outside the window would print wherever the cursor was left.
    if (row < 1 || row > LAST_TEXT_ROW || text == nullptr) return row;
    gotoxy(TEXT_COLUMN, row);
    int next = row + 1;
    set_role(role);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') {
            if (next > LAST_TEXT_ROW) break;
            gotoxy(TEXT_COLUMN, next);
            ++next;
            continue;
        }
        put_text_byte(*p);
    }
    set_role(ROLE_TEXT);
    return next;
}

int show_statement(int row, StatementRecord& record, bool show_correct) {
    if (row > LAST_START_ROW) return 0;
    // An explained statement is unanswered again once the page is back.
    if (record.user_answer == '!') record.user_answer = '?';
    const ColorRole role = show_correct ? ROLE_CORRECT : ROLE_STATEMENT;
    char mark = show_correct ? record.correct_answer : record.user_answer;
    draw_answer_box(row, mark, role);
    record.answer_row = static_cast<int16_t>(row + 1);
    int next = show_statement_text(row + 1, record.text, role);
    return next > row + 3 ? next : row + 3;
}

// "     *** <title>, sivu N ***" in at most 81 characters: an over-long
// title is cut, the page number always stays, and so does the count of
// answers in the examination in sections.
void show_page_heading(const StatementRecord& record, int page) {
    char count[32] = "";
    if (sectioned_run()) {
        count[0] = ',';
        count[1] = ' ';
        std::snprintf(count + 2, sizeof count - 2, tr(T_ANSWERED_OF), answered_in_run(), int{session.selection_count});
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, ", %s %d%s ***", tr(T_PAGE_WORD), page, count);

    const GroupEntry& group = the_module.group_table[record.part][record.group_index];
    char name[HEADING_SIZE];
    if (group.title != nullptr)
        std::snprintf(name, sizeof name, "%s", group.title);
    else
        std::snprintf(name, sizeof name, "%s %d", tr(T_GROUP_WORD), group.group_number);

    int room = HEADING_SIZE - 1 - static_cast<int>(sizeof HEADING_LEAD - 1) -
               static_cast<int>(std::strlen(tail));
    if (room < 0) room = 0;
    char heading[HEADING_SIZE];
    std::snprintf(heading, sizeof heading, "%s%.*s%s", HEADING_LEAD, room, name, tail);

    gotoxy(1, 1);
    clreol();
    print_centered(SCREEN_COLS, heading);
}

int show_page(int page, int start_mode, int help_index) {
    for (;;) {
        clrscr();
        int row = FIRST_STATEMENT_ROW;
        bool heading_drawn = false;
        for (int i = 0; i < session.selection_count && session.selection_page[i] <= page; ++i) {
            if (session.selection_page[i] != page) continue;
            StatementRecord& record = statement_index[session.selection[i]];
            if (!heading_drawn) {
                show_page_heading(record, page);
                heading_drawn = true;
            }
            int next = show_statement(row, record, false);
            // Once one does not fit, none after it does either.
            row = next > 0 ? next : LAST_TEXT_ROW + 1;
        }
        int key = answer_page(page, start_mode, help_index);
        if (key != PAGE_EXIT_EXPLAINED) return key;
        start_mode = START_AT_EXPLAINED;
    }
}

}  // namespace kt
