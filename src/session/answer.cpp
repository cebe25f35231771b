// A run from start to end: the session.selection, the page loop, and on each page
// the keys that answer statements, move the cursor and leave the page.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "console/texts.h"
#include "record/record.h"
#include "session/session.h"

namespace kt {

namespace {

// ---- Kinds of run ----------------------------------------------------------------
enum PagePosition { PAGE_ONLY, PAGE_FIRST, PAGE_MIDDLE, PAGE_LAST, PAGE_POSITIONS };

enum AnswerRule : int8_t {
    ANSWER_CORRECT,   // only the correct sign is taken; a wrong one explains
    ANSWER_AS_TYPED,  // every answer counts as typed, explanations after the results
    ANSWER_MARK,      // only X, marking a statement for the paper
};

// What Esc asks before it throws away the answers or marks of a run.
enum LeaveQuestion : int8_t {
    LEAVE_AT_ONCE,       // nothing of the run is lost
    LEAVE_ASKS_ANSWERS,  // an examination's answers
    LEAVE_ASKS_MARKS,    // practice signs or the marks for the paper
};

// What a kind of run does: its help lines, the answers it takes, and what
// follows F10.
struct SessionKind {
    HelpLine help[PAGE_POSITIONS];
    HelpLine last_statement_help;  // Enter has nowhere to go
    AnswerRule answers;
    LeaveQuestion leave;
    bool check_asks;    // F10 with some statements open asks first
    bool introduction;  // says what to do first; Esc there ends the run
    int (*score)();     // after F10, when not null: above 0 when something was missed
    bool review;        // after a score with mistakes, the wrongly answered statements
};

// By SessionType.
constexpr SessionKind SESSION_KINDS[] = {
    // SESSION_EACH_ONCE
    {.help = {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
     .last_statement_help = HELP_EXAM_LAST_STATEMENT, .answers = ANSWER_CORRECT,
     .leave = LEAVE_ASKS_MARKS, .check_asks = false,
     .introduction = false, .score = show_results, .review = false},
    // SESSION_BROWSE: F10 ends it without a check
    {.help = {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
     .last_statement_help = HELP_BROWSE_LAST_STATEMENT, .answers = ANSWER_CORRECT,
     .leave = LEAVE_AT_ONCE, .check_asks = false,
     .introduction = false, .score = nullptr, .review = false},
    // SESSION_EXAM
    {.help = {HELP_EXAM_ONLY, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST},
     .last_statement_help = HELP_EXAM_LAST_STATEMENT, .answers = ANSWER_AS_TYPED,
     .leave = LEAVE_ASKS_ANSWERS, .check_asks = true,
     .introduction = false, .score = show_results, .review = true},
    // SESSION_CHOOSE
    {.help = {HELP_CHOOSE_ONLY, HELP_CHOOSE_FIRST, HELP_CHOOSE_MIDDLE, HELP_CHOOSE_LAST},
     .last_statement_help = HELP_CHOOSE_LAST_STATEMENT, .answers = ANSWER_MARK,
     .leave = LEAVE_ASKS_MARKS, .check_asks = false,
     .introduction = true, .score = nullptr, .review = false},
    // SESSION_SECTIONS: the verdict of the three sections
    {.help = {HELP_EXAM_ONLY, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST},
     .last_statement_help = HELP_EXAM_LAST_STATEMENT, .answers = ANSWER_AS_TYPED,
     .leave = LEAVE_ASKS_ANSWERS, .check_asks = true,
     .introduction = false, .score = show_verdict, .review = true},
    // SESSION_PRACTICE: practice as the first run, of the record's choice
    {.help = {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
     .last_statement_help = HELP_EXAM_LAST_STATEMENT, .answers = ANSWER_CORRECT,
     .leave = LEAVE_ASKS_MARKS, .check_asks = false,
     .introduction = false, .score = show_first_try_score, .review = false},
};
static_assert(sizeof SESSION_KINDS / sizeof SESSION_KINDS[0] == SESSION_TYPE_COUNT);

const SessionKind& kind_of_run() { return SESSION_KINDS[session.session_type]; }

int page_position(int page) {
    if (page == 1) return session.page_count == 1 ? PAGE_ONLY : PAGE_FIRST;
    return page < session.page_count ? PAGE_MIDDLE : PAGE_LAST;
}

// ---- Key tables ----------------------------------------------------------------
enum KeyAction : int8_t {
    ACT_NEXT,       // next statement; past the last one the page ends
    ACT_PREVIOUS,   // previous statement; before the first the page ends
    ACT_UP,         // previous statement; on the first a beep
    ACT_DOWN,       // next statement; on the last a beep
    ACT_LEAVE,      // the page ends with the value
    ACT_ANSWER,     // the answer in the value
    ACT_CLEAR,      // back to unanswered
    ACT_EXPLAIN,    // the explanation without answering
    ACT_REFERENCE,  // the reference number popup
};

struct KeyBinding {
    int key;
    KeyAction action;
    int16_t value;
};

constexpr KeyBinding PAGE_KEYS[] = {
    {KEY_CR, ACT_NEXT, 0},       {KEY_TAB, ACT_NEXT, 0},    {KEY_LF, ACT_NEXT, 0},
    {KEY_ESC, ACT_LEAVE, PAGE_EXIT_ESC},
    {'+', ACT_ANSWER, '+'},      {'%', ACT_ANSWER, '+'},
    {'K', ACT_ANSWER, '+'},      {'O', ACT_ANSWER, '+'},
    {'-', ACT_ANSWER, '-'},      {'E', ACT_ANSWER, '-'},
    {'V', ACT_ANSWER, '-'},      {'W', ACT_ANSWER, '-'},
    {'X', ACT_ANSWER, 'X'},
    {'?', ACT_CLEAR, 0},         {'!', ACT_EXPLAIN, 0},     {'#', ACT_REFERENCE, 0},
    {EXT_UP, ACT_UP, 0},                 {EXT_DOWN, ACT_DOWN, 0},
    {EXT_SHIFT_TAB, ACT_PREVIOUS, 0},
    {EXT_PGUP, ACT_LEAVE, PAGE_EXIT_PGUP},     {EXT_PGDN, ACT_LEAVE, PAGE_EXIT_PGDN},
    {EXT_HOME, ACT_LEAVE, PAGE_EXIT_HOME},     {EXT_END, ACT_LEAVE, PAGE_EXIT_END},
    {EXT_F10, ACT_LEAVE, PAGE_EXIT_F10},       {KEY_CTRL_D, ACT_LEAVE, PAGE_EXIT_F10},
};

// The answer keys a page offers beside those of its help line.
constexpr OfferedKey ANSWER_OFFER[] = {{'+', "+", ""}, {'-', "-", ""}, {'?', "?", ""},
                                       {'!', "!", ""}, {'#', "#", ""}};
constexpr OfferedKey MARK_OFFER[] = {{'X', "X", ""}, {'#', "#", ""}};

void offer_answer_keys() {
    if (kind_of_run().answers == ANSWER_MARK)
        offer_keys(OFFER_QUESTION, MARK_OFFER, static_cast<int>(std::size(MARK_OFFER)));
    else
        offer_keys(OFFER_QUESTION, ANSWER_OFFER, static_cast<int>(std::size(ANSWER_OFFER)));
}

const KeyBinding* read_binding() {
    offer_answer_keys();
    const int key = read_key();
    withdraw_keys(OFFER_QUESTION);
    return find_binding(PAGE_KEYS, paged_key(key));
}

// ---- Answers -------------------------------------------------------------------
bool answer_taken(char answer, const StatementRecord& record) {
    switch (kind_of_run().answers) {
    case ANSWER_MARK: return answer == 'X';
    case ANSWER_AS_TYPED: return true;
    case ANSWER_CORRECT: break;
    }
    return answer == record.correct_answer;
}

bool explanations_allowed() { return kind_of_run().answers == ANSWER_CORRECT; }

// ---- Leaving and checking -------------------------------------------------------
bool yes_to(const Question& question) { return help_line_question(question) == ANSWER_YES; }

// Esc and F10 end the run at once unless it would lose work: Esc with
// something answered, F10 with some statements answered and some not.
bool run_may_end(int exit) {
    const SessionKind& kind = kind_of_run();
    const int answered = answered_in_run();
    if (exit == PAGE_EXIT_ESC) {
        if (kind.leave == LEAVE_AT_ONCE || answered == 0) return true;
        return yes_to(kind.leave == LEAVE_ASKS_ANSWERS ? Q_ABANDON_ANSWERS : Q_ABANDON_MARKS);
    }
    const int open = session.selection_count - answered;
    if (exit != PAGE_EXIT_F10 || !kind.check_asks || answered == 0 || open == 0) return true;
    char prompt[SCREEN_COLS + 1];
    std::snprintf(prompt, sizeof prompt, "%s", tr(T_CHECK_ONE_UNANSWERED));
    if (open > 1) std::snprintf(prompt, sizeof prompt, tr(T_CHECK_UNANSWERED), open);
    return yes_to(Question{{prompt, prompt}, YES_NO_KEYS});
}

// The examination in sections keeps its count of answers on the heading.
void count_on_heading(int first, int page, const KeyBinding& binding) {
    if (!sectioned_run() || (binding.action != ACT_ANSWER && binding.action != ACT_CLEAR)) return;
    show_page_heading(statement_index[session.selection[first]], page);
}

// ---- One page's statements and the cursor among them -----------------------------
constexpr int STAY = -1;  // the page goes on; every other step result ends it

struct PageCursor {
    int first;    // the page's first and last positions in the session.selection
    int last;
    int current;  // the statement whose answer box holds the cursor
};

bool find_page(int page, PageCursor& c) {
    int first = 0;
    while (first < session.selection_count && session.selection_page[first] != page) ++first;
    if (first == session.selection_count) return false;
    int last = first;
    while (last + 1 < session.selection_count && session.selection_page[last + 1] == page) ++last;
    c = {first, last, first};
    return true;
}

void place_cursor(PageCursor& c, int start_mode) {
    if (start_mode == START_AT_LAST) {
        c.current = c.last;
    } else if (start_mode != START_AT_FIRST) {
        while (c.current < c.last &&
               statement_index[session.selection[c.current]].answer_row != session.explanation_row)
            ++c.current;
    }
}

// The cursor into the current box, and the help line that goes with it.
void show_cursor(const PageCursor& c, const StatementRecord& record, int help_index) {
    gotoxy(ANSWER_MARK_COLUMN, record.answer_row);
    bool last_of_all = c.current == session.selection_count - 1;
    help_line_then_text_area(last_of_all ? kind_of_run().last_statement_help : help_index);
}

// ---- The steps a key takes ------------------------------------------------------
int move(PageCursor& c, KeyAction action) {
    bool forward = action == ACT_NEXT || action == ACT_DOWN;
    if (c.current != (forward ? c.last : c.first)) {
        c.current += forward ? 1 : -1;
        return STAY;
    }
    if (action == ACT_NEXT) return PAGE_EXIT_PGDN;
    if (action == ACT_PREVIOUS) return PAGE_EXIT_PGUP_TO_LAST;
    beep();
    return STAY;
}

// The page is drawn again after it, with the cursor on this statement.
void explain_here(const StatementRecord& record, bool after_wrong_sign) {
    session.explanation_row = record.answer_row;
    show_explanation(HELP_CONTINUE, record, after_wrong_sign);
}

int explain(const StatementRecord& record) {
    if (!explanations_allowed()) {
        beep();
        return STAY;
    }
    explain_here(record, false);
    return PAGE_EXIT_EXPLAINED;
}

int answer(PageCursor& c, StatementRecord& record, char answer) {
    const bool taken = answer_taken(answer, record);
    // Only a sign counts for the record; a mark in practice is no answer.
    if (explanations_allowed() && answer != 'X') note_first_try(c.current, taken);
    if (taken) {
        record.user_answer = answer;
        putch(answer);
        if (c.current < c.last) ++c.current;
        return STAY;
    }
    beep();
    if (!explanations_allowed()) return STAY;
    // A wrong answer in practice shows why, and leaves the statement open.
    explain_here(record, true);
    record.user_answer = '!';
    putch('!');
    return PAGE_EXIT_EXPLAINED;
}

int take_key(PageCursor& c, StatementRecord& record, const KeyBinding& binding) {
    switch (binding.action) {
    case ACT_NEXT:
    case ACT_PREVIOUS:
    case ACT_UP:
    case ACT_DOWN: return move(c, binding.action);
    case ACT_LEAVE: return run_may_end(binding.value) ? binding.value : STAY;
    case ACT_ANSWER: return answer(c, record, static_cast<char>(binding.value));
    case ACT_CLEAR:
        record.user_answer = '?';
        putch('?');
        return STAY;
    case ACT_EXPLAIN: return explain(record);
    case ACT_REFERENCE: show_reference(record); return STAY;
    }
    return STAY;
}

// ---- The run's steps --------------------------------------------------------------
struct PagePlace {
    int page;
    int start_mode;
};

// Where a page's ending key leads; a key with nowhere to go beeps and
// stays, and so do Esc and F10, which end the run.
PagePlace next_place(int page, int key) {
    switch (key) {
    case PAGE_EXIT_HOME: return {1, START_AT_FIRST};
    case PAGE_EXIT_PGUP:
    case PAGE_EXIT_PGUP_TO_LAST:
        if (page > 1) return {page - 1, key == PAGE_EXIT_PGUP_TO_LAST ? START_AT_LAST : START_AT_FIRST};
        beep();
        return {page, START_AT_FIRST};
    case PAGE_EXIT_END:
        if (page != session.page_count) return {session.page_count, START_AT_FIRST};
        break;
    case PAGE_EXIT_PGDN:
        if (page < session.page_count) return {page + 1, START_AT_FIRST};
        break;
    default: break;
    }
    beep();
    return {page, START_AT_EXPLAINED};
}

// The choosing run first says what to do; Esc there ends it.
bool choose_intro_accepted() {
    cprintf("%s\r\n", tr(T_CHOOSE_INTRO));
    help_line_then_text_area(HELP_CONTINUE);
    return read_key() != KEY_ESC;
}

// Page after page until Esc or F10, which it returns.
int run_pages() {
    PagePlace place{1, START_AT_FIRST};
    for (;;) {
        int key = show_page(place.page, place.start_mode, kind_of_run().help[page_position(place.page)]);
        place = next_place(place.page, key);
        if (key == PAGE_EXIT_ESC || key == PAGE_EXIT_F10) return key;
    }
}

}  // namespace

int answered_in_run() {
    int n = 0;
    for (int i = 0; i < session.selection_count; ++i) n += statement_index[session.selection[i]].user_answer != '?';
    return n;
}

void clear_answers() {
    for (int i = 0; i < the_module.statement_count; ++i) statement_index[i].user_answer = '?';
}

int answer_page(int page, int start_mode, int help_index) {
    PageCursor c;
    if (!find_page(page, c)) return PAGE_EXIT_ESC;
    place_cursor(c, start_mode);
    for (;;) {
        StatementRecord& record = statement_index[session.selection[c.current]];
        show_cursor(c, record, help_index);
        const KeyBinding* binding = read_binding();
        int result = STAY;
        if (binding) {
            result = take_key(c, record, *binding);
            count_on_heading(c.first, page, *binding);
        } else {
            beep();
        }
        if (result != STAY) return result;
    }
}

int run_session(int type) {
    if (type < 0 || type >= SESSION_TYPE_COUNT) return PAGE_EXIT_ESC;
    // An empty selection ends the page loop at once; Esc at the parts
    // question goes back without it.
    if (build_selection(type) == PARTS_ESCAPED) return PAGE_EXIT_ESC;
    const SessionKind& kind = kind_of_run();
    // Nothing found is nothing to mark: the session.selection has said so.
    if (kind.introduction && (session.selection_count == 0 || !choose_intro_accepted())) return PAGE_EXIT_ESC;
    clear_answers();
    std::fill(session.first_try, session.first_try + session.selection_count, FIRST_TRY_NONE);
    attach_record(console.text_language);
    int key = run_pages();
    if (key == PAGE_EXIT_F10 && kind.answers == ANSWER_AS_TYPED) note_checked_answers();
    if (kind.introduction) {
        help_line_then_text_area(HELP_EMPTY);  // the run's keys act no more
        clrscr();
    } else if (key == PAGE_EXIT_F10 && kind.score != nullptr) {
        if (kind.score() > 0 && kind.review) offer_review();
    }
    return key;
}

}  // namespace kt
