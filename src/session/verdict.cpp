// The end of the examination in sections: each section's correct answers,
// the total against the pass mark, and passed or failed with the reasons.
// An error is any statement not answered correctly: an empty box earns no
// point, so it counts as wrong here.
#include <iterator>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

static_assert(std::size(T_SECTION_NAMES) == SECTION_COUNT, "a name per section");

constexpr int SECTION_LABEL_WIDTH = 28;  // "1. " and the longest section name
constexpr int TOTAL_LABEL_WIDTH = SECTION_LABEL_WIDTH + 3;
constexpr int REASON_INDENT = 3;

struct FailureReason {
    int bit;
    const TextPair* text;
};
constexpr FailureReason FAILURE_REASONS[] = {
    {FAILED_ON_TOTAL, &T_FAILED_ON_TOTAL},
    {FAILED_ON_SAFETY, &T_FAILED_ON_SAFETY},
};

void score_sections(SectionScore scores[SECTION_COUNT]) {
    for (int s = 0; s < SECTION_COUNT; ++s) scores[s] = {0, 0};
    for (int i = 0; i < session.selection_count; ++i) {
        const StatementRecord& r = statement_index[session.selection[i]];
        SectionScore& score = scores[section_of(r.part, r.group_index)];
        ++score.count;
        if (r.user_answer == r.correct_answer) ++score.correct;
    }
}

static int total_correct(const SectionScore scores[SECTION_COUNT]) {
    int correct = 0;
    for (int s = 0; s < SECTION_COUNT; ++s) correct += scores[s].correct;
    return correct;
}

int verdict_reasons(const SectionScore scores[SECTION_COUNT]) {
    int reasons = 0;
    if (total_correct(scores) < SECTIONS_PASS_MARK) reasons |= FAILED_ON_TOTAL;
    const SectionScore& safety = scores[SECTION_SAFETY];
    if (safety.count - safety.correct > SAFETY_ERRORS_ALLOWED) reasons |= FAILED_ON_SAFETY;
    return reasons;
}

static void print_section(int section, const SectionScore& score) {
    cprintf("%d. %-*s  %2d / %2d %s", section + 1, SECTION_LABEL_WIDTH,
            tr(T_SECTION_NAMES[section]), score.correct, score.count, tr(T_SECTION_CORRECT));
    if (section == SECTION_SAFETY)
        cprintf("   %s %d, %s %d", tr(T_SECTION_ERRORS), score.count - score.correct,
                tr(T_SECTION_ALLOWED), SAFETY_ERRORS_ALLOWED);
    cputs("\r\n");
    if (score.count < EXAM_SECTIONS[section].size)
        cprintf("   %s %d / %d\r\n", tr(T_SECTION_SHORT), score.count, EXAM_SECTIONS[section].size);
}

static void print_verdict(int reasons) {
    set_role(reasons ? ROLE_ERROR : ROLE_TITLE);
    cputs(tr(reasons ? T_VERDICT_FAILED : T_VERDICT_PASSED));
    set_role(ROLE_TEXT);
    cputs("\r\n");
    for (const FailureReason& reason : FAILURE_REASONS)
        if (reasons & reason.bit) cprintf("%*s%s\r\n", REASON_INDENT, "", tr(*reason.text));
}

int show_verdict() {
    if (session.selection_count == 0) return 0;
    SectionScore scores[SECTION_COUNT];
    score_sections(scores);
    clrscr();
    cprintf("%s\r\n\n", tr(T_SECTIONS_HEADING));
    for (int s = 0; s < SECTION_COUNT; ++s) print_section(s, scores[s]);
    const int correct = total_correct(scores);
    cprintf("\n%-*s  %2d / %2d %s   %s %d\r\n\n", TOTAL_LABEL_WIDTH, tr(T_SECTIONS_TOTAL), correct,
            session.selection_count, tr(T_SECTION_CORRECT), tr(T_SECTIONS_NEEDED), SECTIONS_PASS_MARK);
    cprintf("%s\r\n\n", tr(T_UNANSWERED_IS_ERROR));
    print_verdict(verdict_reasons(scores));
    cputs("\n");
    help_line_then_text_area(HELP_CONTINUE);
    read_key();
    return session.selection_count - correct;
}

}  // namespace kt
