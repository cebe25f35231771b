// The progress screen: per section of the examination the statements seen,
// right the last time and due again; the chance to pass now; the last five
// examinations; and practice chosen by the record, of all groups or one.
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "record/record.h"
#include "session/session.h"

namespace kt {

namespace {

constexpr int EXAMS_SHOWN = 5;
// The label takes columns 1 to 31, "1. " being three of them and the name padded to the other 28,
// so the seen count fills columns 33 to 36.
constexpr int SECTION_LABEL_WIDTH = 31;  // "1. " and the longest section name
constexpr int COUNT_WIDTH = 4;
// The examinations are listed from row 13 on, so five of them end at row 17; with more than seven
// shown the list would run into ROW_GROUP.
constexpr int ROW_PASS = 8, ROW_EXAMS = 12, ROW_GROUP = 20, ROW_PLACE = 22;

enum ProgressAction : int8_t { PROGRESS_PRACTISE, PROGRESS_NEXT_GROUP, PROGRESS_CLEAR, PROGRESS_BACK };
struct ProgressKey {
    int key;
    ProgressAction action;
};
// As the help line names them.
constexpr ProgressKey PROGRESS_KEYS[] = {
    {KEY_CR, PROGRESS_PRACTISE}, {EXT_ENTER, PROGRESS_PRACTISE}, {KEY_TAB, PROGRESS_NEXT_GROUP},
    {EXT_DEL, PROGRESS_CLEAR},   {KEY_ESC, PROGRESS_BACK},
};

// A statement is counted in seen, right and due only once it has recent answers, and one statement
// can add to both right and due.
struct SectionCounts {
    int all, seen, right, due;
};

// Every statement adds to its section's total, with or without a record entry. A single clock
// reading serves the whole pass, so all statements are judged due against the same moment.
void count_sections(SectionCounts counts[SECTION_COUNT], int64_t now) {
    for (int s = 0; s < SECTION_COUNT; ++s) counts[s] = {};
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& st = statement_index[i];
        SectionCounts& c = counts[section_of(st.part, st.group_index)];
        ++c.all;
        const RecordEntry* e = entry_at(i);
        if (e == nullptr || e->recent_count == 0) continue;
        ++c.seen;
        c.right += last_right(*e);
        c.due += is_due(*e, now);
    }
}

void draw_sections_table(const SectionCounts counts[SECTION_COUNT]) {
    gotoxy(SECTION_LABEL_WIDTH + 5, 3);
    cputs(tr(T_PROGRESS_COLUMNS));
    for (int s = 0; s < SECTION_COUNT; ++s) {
        const SectionCounts& c = counts[s];
        gotoxy(1, 4 + s);
        cprintf("%d. %-*s %*d / %-*d %*d %16d", s + 1, SECTION_LABEL_WIDTH - 3, tr(T_SECTION_NAMES[s]),
                COUNT_WIDTH, c.seen, COUNT_WIDTH, c.all, COUNT_WIDTH + 5, c.right, c.due);
    }
}

void draw_pass_chance(const SectionCounts counts[SECTION_COUNT]) {
    gotoxy(1, ROW_PASS);
    // A length of -1 marks a part that is not loaded. The estimate draws its sections from both
    // parts, so without one of them there is no figure to give.
    if (the_module.part_file_length[PART_REGULATIONS] == -1 || the_module.part_file_length[PART_TRAFFIC] == -1) {
        cputs(tr(T_PASS_NEEDS_BOTH));
        return;
    }
    int seen = 0, all = 0;
    for (int s = 0; s < SECTION_COUNT; ++s) {
        seen += counts[s].seen;
        all += counts[s].all;
    }
    set_role(ROLE_TITLE);
    // Draws and seed are constants, so the figure moves with the record and the loaded statements,
    // not from one redraw to the next.
    cprintf(tr(T_PASS_CHANCE), pass_chance_percent(PASS_ESTIMATE_DRAWS, PASS_ESTIMATE_SEED));
    set_role(ROLE_TEXT);
    gotoxy(1, ROW_PASS + 1);
    cprintf(tr(T_PASS_BASIS), seen, all - seen);
}

void draw_exams() {
    const RecordState& r = candidate_record;
    gotoxy(1, ROW_EXAMS);
    cputs(tr(T_LAST_EXAMS));
    if (r.exam_count == 0) {
        gotoxy(4, ROW_EXAMS + 1);
        cputs(tr(T_NO_EXAMS));
    }
    // Newest first: with 7 examinations first is 2, and the loop shows indexes 6 down to 2 on rows
    // 13 to 17. With none, i starts at -1 and the loop does not run.
    const int first = r.exam_count > EXAMS_SHOWN ? r.exam_count - EXAMS_SHOWN : 0;
    for (int i = r.exam_count - 1, row = ROW_EXAMS + 1; i >= first; --i, ++row) {
        const ExamRecord& x = r.exams[i];
        int total = 0, size = 0;
        gotoxy(4, row);
        cprintf("%s ", x.date);
        for (int s = 0; s < RECORD_SECTIONS; ++s) {
            cprintf("  %2d/%2d", x.correct[s], x.size[s]);
            total += x.correct[s];
            size += x.size[s];
        }
        cprintf("   = %2d/%2d  %s", total, size, tr(x.passed ? T_VERDICT_PASSED : T_VERDICT_FAILED));
    }
}

void draw_group_chosen() {
    gotoxy(1, ROW_GROUP);
    cprintf("%s ", tr(T_PRACTICE_FROM));
    if (session.practice_group == PRACTICE_ALL) {
        cputs(tr(T_PRACTICE_ALL_GROUPS));
        return;
    }
    // The group is packed as part * MAX_GROUPS + group. PRACTICE_ALL is no such number and must be
    // handled before this, or it would index the table out of range.
    const int part = session.practice_group / MAX_GROUPS, group = session.practice_group % MAX_GROUPS;
    const GroupEntry& g = the_module.group_table[part][group];
    cprintf("%s, ", tr(T_PART_TITLES[part]));
    if (g.title != nullptr) put_text(g.title, SCREEN_COLS - wherex());
    else cprintf("%s %d", tr(T_GROUP_WORD), g.group_number);
}

void draw_place() {
    gotoxy(1, ROW_PLACE);
    switch (candidate_record.status) {
    case RECORD_OFF: cputs(tr(T_RECORD_OFF)); return;
    case RECORD_NO_PLACE: cputs(tr(T_RECORD_NOWHERE)); return;
    case RECORD_ON: break;
    }
    char folder[PLATFORM_PATH_SIZE];
    state_folder_shown(folder, sizeof folder);
    cprintf("%s ", tr(T_RECORD_PLACE));
    put_text(folder, SCREEN_COLS - wherex());
    if (candidate_record.save_failed) {
        gotoxy(1, ROW_PLACE + 1);
        show_error(0, "%s", tr(T_RECORD_NOT_SAVED));
    }
}

// The record is attached before anything is counted, and the table and the pass estimate's basis
// line share one set of counts.
void draw_progress() {
    attach_record(console.text_language);
    clrscr();
    gotoxy(1, 1);
    cputs(tr(T_PROGRESS_HEADING));
    SectionCounts counts[SECTION_COUNT];
    count_sections(counts, clock_seconds());
    draw_sections_table(counts);
    draw_pass_chance(counts);
    draw_exams();
    draw_group_chosen();
    draw_place();
}

// All groups, then each group of each loaded part in turn, then all again.
void next_group() {
    // Group slots that are unloaded, beyond the part's group count or without statements are
    // skipped. When none is left the search ends at 2 * MAX_GROUPS, which becomes PRACTICE_ALL.
    int next = session.practice_group + 1;
    for (; next < 2 * MAX_GROUPS; ++next) {
        const int part = next / MAX_GROUPS, group = next % MAX_GROUPS;
        if (the_module.part_file_length[part] != -1 && group < the_module.group_count[part] &&
            the_module.group_statement_count[part][group] > 0)
            break;
    }
    session.practice_group = static_cast<int16_t>(next < 2 * MAX_GROUPS ? next : PRACTICE_ALL);
}

// Returns only for a bound key; any other key beeps and the wait goes on.
ProgressAction read_progress_action() {
    for (;;) {
        if (const ProgressKey* k = find_binding(PROGRESS_KEYS, read_key())) return k->action;
        beep();
    }
}

}  // namespace

void show_progress() {
    for (;;) {
        // The drawing functions use fixed screen rows, so the full window is set again on each
        // round; a narrower one left by another screen would shift them.
        window(1, 1, SCREEN_COLS, SCREEN_ROWS);
        help_line_then_text_area(HELP_PROGRESS);
        draw_progress();
        switch (read_progress_action()) {
        case PROGRESS_BACK: return;
        case PROGRESS_PRACTISE: run_session(SESSION_PRACTICE); break;
        case PROGRESS_NEXT_GROUP: next_group(); break;
        case PROGRESS_CLEAR:
            // Any answer but yes leaves the record alone. Either way the next round counts and
            // draws afresh.
            if (help_line_question(Q_CLEAR_RECORD) == ANSWER_YES) clear_record();
            break;
        }
    }
}

}  // namespace kt
