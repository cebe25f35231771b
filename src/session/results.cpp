// The end of an examination or a run through every statement: a score per
// group from the stored answers, a grade word per group and overall, and a
// review of the statements not answered correctly.
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

constexpr int COLUMN_WIDTH = 40;
constexpr int GROUP_LINE_ROOM = 38;    // a column less the ": " after the label
constexpr int OVERALL_LINE_ROOM = 79;

// The heading takes rows 1 and 2; the columns then begin on row 3. With at
// most this many rows in the taller column, the total lines and the review
// question below still end above the help line.
constexpr int HEADING_COLUMN_TOP = 3;
constexpr int HEADING_MAX_COLUMN_ROWS = 15;

int score_part(int16_t* scores, int part) {
    for (int g = 0; g < MAX_GROUPS; ++g) scores[g] = 0;
    int16_t penalty = 0;
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& r = statement_index[session.selection[i]];
        if (r.part != part) continue;
        if (r.user_answer == r.correct_answer) {
            ++scores[r.group_index];
        } else if (part == PART_TRAFFIC && r.group_index == PENALTY_GROUP_INDEX &&
                   (r.user_answer == '+' || r.user_answer == '-')) {
            --scores[r.group_index];
            --penalty;
        }
    }
    return penalty;
}

const char* grade_word(int width, int score, int maximum) {
    if (maximum == 0) return "-";
    // Ten times the share, rounded half up, in the arithmetic of 16 bits.
    int16_t tenths = static_cast<int16_t>(static_cast<int16_t>(score * 10 + maximum / 2) / maximum);
    int g = tenths - 4;
    if (g < 0) g = 0;
    if (g > 6) g = 6;  // only a score above its maximum could get here
    std::snprintf(session.grade_buffer, sizeof session.grade_buffer, "%s", tr(GRADE_WORDS[g]));
    // Unsigned on purpose: a label wider than the column leaves a negative
    // width, and then the word is better whole than cut.
    if (static_cast<unsigned>(std::strlen(session.grade_buffer)) > static_cast<unsigned>(width)) {
        char* blank = std::strrchr(session.grade_buffer, ' ');
        if (blank) *blank = '\0';
    }
    return session.grade_buffer;
}

// A part whose every line was dropped (the index full) still closes the one
// group it never began: without a title or a number it has nothing to show.
static bool group_shown(int part, int g) {
    const GroupEntry& e = the_module.group_table[part][g];
    return e.title || e.group_number >= 0;
}

static int group_label_length(int part, int g) {
    const GroupEntry& e = the_module.group_table[part][g];
    if (e.title) return static_cast<int>(std::strlen(e.title));
    return std::snprintf(nullptr, 0, "%s %2d", tr(T_RESULT_ITEM), e.group_number);
}

// Rows a part's column takes: a group line wraps in its 40 columns, and a
// line of exactly 40 characters leaves the cursor on the row after it.
static int column_rows(int part, const int16_t* scores) {
    int rows = 0;
    for (int g = 0; g < the_module.group_count[part]; ++g) {
        if (!group_shown(part, g)) continue;
        int n = group_label_length(part, g);
        int length = n + 2 +
                     static_cast<int>(std::strlen(grade_word(GROUP_LINE_ROOM - n, scores[g],
                                                             session.drawn_count[part][g])));
        rows += length / COLUMN_WIDTH + 1;
    }
    return rows;
}

static bool heading_fits(int16_t scores[2][MAX_GROUPS]) {
    for (int k = 0; k < session.chosen_part_count; ++k) {
        int part = session.chosen_parts[k];
        if (the_module.text_store[part] && column_rows(part, scores[part]) > HEADING_MAX_COLUMN_ROWS)
            return false;
    }
    return true;
}

static void print_group_line(int part, int g, int score) {
    const GroupEntry& e = the_module.group_table[part][g];
    int n = e.title ? put_text(e.title)
                    : cprintf("%s %2d", tr(T_RESULT_ITEM), e.group_number);
    cprintf(": %s\r\n", grade_word(GROUP_LINE_ROOM - n, score, session.drawn_count[part][g]));
}


// One column per chosen part from screen row top down. Returns the sum of
// the scores; lowest_row becomes the screen row below the longer column.
static int16_t print_columns(int16_t scores[2][MAX_GROUPS], int top, int& lowest_row) {
    int16_t total = 0;
    lowest_row = top;
    for (int k = 0; k < session.chosen_part_count; ++k) {
        int part = session.chosen_parts[k];
        int left = COLUMN_WIDTH * k + 1;
        window(left, top, left + COLUMN_WIDTH - 1, SCREEN_ROWS);
        clrscr();
        if (!the_module.text_store[part]) continue;
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            if (!group_shown(part, g)) continue;
            print_group_line(part, g, scores[part][g]);
            total = static_cast<int16_t>(total + scores[part][g]);
            int row = wherey() + top - 1;
            if (row > lowest_row) lowest_row = row;
        }
    }
    return total;
}

static void print_totals(int row, int total, int penalty) {
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    gotoxy(1, row);
    cprintf("%s %d %s %d%s\r\n", tr(T_RESULT_ANSWERED), total - penalty, tr(T_RESULT_CORRECT),
            session.selection_count, tr(T_RESULT_OF));
    if (penalty != 0)
        cprintf("%s %d %s\r\n", tr(T_RESULT_YOU_GET), penalty, tr(T_RESULT_PENALTY));
    cputs("\n");
    int n = cprintf("%s", tr(T_RESULT_OVERALL));
    cprintf(" %s\r\n", grade_word(OVERALL_LINE_ROOM - n, total, session.selection_count));
}

int show_results() {
    if (session.selection_count == 0) return 0;
    clrscr();
    int16_t scores[2][MAX_GROUPS];
    score_part(scores[PART_REGULATIONS], PART_REGULATIONS);
    int penalty = score_part(scores[PART_TRAFFIC], PART_TRAFFIC);

    int top = 1;
    if (heading_fits(scores)) {
        window(1, 1, SCREEN_COLS, SCREEN_ROWS);
        gotoxy(1, 1);
        cputs(tr(T_RESULTS_HEADING));
        top = HEADING_COLUMN_TOP;
    }
    int lowest_row;
    int16_t total = print_columns(scores, top, lowest_row);
    print_totals(lowest_row + 2, total, penalty);
    help_line_then_text_area(HELP_CONTINUE);
    read_key();
    return static_cast<int16_t>(session.selection_count - total);
}

void offer_review() {
    help_line_then_text_area(HELP_EMPTY);
    if (ask(Q_REVIEW) != ANSWER_YES) return;
    gotoxy(1, 1);
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& r = statement_index[session.selection[i]];
        if (r.user_answer == r.correct_answer) continue;
        if (show_explanation(HELP_NEXT_OR_STOP, r) == KEY_ESC) break;
    }
}

}  // namespace kt
