// What a run leaves in the candidate's record, and the run that the record
// chooses: 20 statements of both parts or of one group, the ones most in
// need of practice, with the count right at the first try at the end.
#include <algorithm>

#include "console/texts.h"
#include "record/record.h"
#include "session/session.h"

namespace kt {

namespace {

bool in_practice_group(const StatementRecord& s) {
    return session.practice_group == PRACTICE_ALL || session.practice_group == s.part * MAX_GROUPS + s.group_index;
}

int first_try_right() {
    int n = 0;
    for (int i = 0; i < session.selection_count; ++i) n += session.first_try[i] == FIRST_TRY_RIGHT;
    return n;
}

}  // namespace

void draw_practice() {
    attach_record(console.text_language);
    int16_t candidates[MAX_STATEMENTS];
    int count = 0;
    for (int i = 0; i < the_module.statement_count; ++i)
        if (in_practice_group(statement_index[i])) candidates[count++] = static_cast<int16_t>(i);
    session.selection_count = static_cast<int16_t>(choose_for_practice(candidates, count, PRACTICE_SIZE, session.selection));
    // In the order of the module, so that the pages hold one group each.
    std::sort(session.selection, session.selection + session.selection_count);
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& s = statement_index[session.selection[i]];
        ++session.drawn_count[s.part][s.group_index];
    }
}

void note_first_try(int at, bool right) {
    if (at < 0 || at >= session.selection_count || session.first_try[at] != FIRST_TRY_NONE) return;
    session.first_try[at] = right ? FIRST_TRY_RIGHT : FIRST_TRY_WRONG;
    note_answer(session.selection[at], right, clock_seconds());
    save_record();
}

void note_checked_answers() {
    const int64_t now = clock_seconds();
    // A box left empty is no answer to keep, though the verdict counts it.
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& s = statement_index[session.selection[i]];
        if (s.user_answer == '+' || s.user_answer == '-')
            note_answer(session.selection[i], s.user_answer == s.correct_answer, now);
    }
    if (sectioned_run()) {
        SectionScore scores[SECTION_COUNT];
        score_sections(scores);
        int16_t correct[RECORD_SECTIONS], size[RECORD_SECTIONS];
        for (int s = 0; s < SECTION_COUNT; ++s) {
            correct[s] = scores[s].correct;
            size[s] = scores[s].count;
        }
        note_exam(now, correct, size, verdict_reasons(scores) == 0);
    }
    save_record();
}

int show_first_try_score() {
    if (session.selection_count == 0) return 0;
    clrscr();
    const int right = first_try_right();
    cprintf("%s %d / %d\r\n", tr(T_FIRST_TRY_RIGHT), right, int{session.selection_count});
    help_line_then_text_area(HELP_CONTINUE);
    read_key();
    return session.selection_count - right;
}

}  // namespace kt
