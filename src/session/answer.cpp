// A run from start to end: the selection, the page loop, and on each page
// the keys that answer statements, move the cursor and leave the page.
#include <iterator>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

namespace {

// ---- Help lines ----------------------------------------------------------------
enum PagePosition { PAGE_ONLY, PAGE_FIRST, PAGE_MIDDLE, PAGE_LAST, PAGE_POSITIONS };

// By SessionType and PagePosition.
constexpr HelpLine PAGE_HELP[][PAGE_POSITIONS] = {
    {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
    {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
    {HELP_EXAM_ONLY, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST},
    {HELP_CHOOSE_ONLY, HELP_CHOOSE_FIRST, HELP_CHOOSE_MIDDLE, HELP_CHOOSE_LAST},
    {HELP_EXAM_ONLY, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST},
};
static_assert(std::size(PAGE_HELP) == SESSION_TYPE_COUNT, "a row per SessionType");
// On the last statement of the whole selection Enter has nowhere to go.
constexpr HelpLine LAST_STATEMENT_HELP[] = {
    HELP_EXAM_LAST_STATEMENT, HELP_EXAM_LAST_STATEMENT, HELP_EXAM_LAST_STATEMENT,
    HELP_CHOOSE_LAST_STATEMENT, HELP_EXAM_LAST_STATEMENT,
};
static_assert(std::size(LAST_STATEMENT_HELP) == SESSION_TYPE_COUNT, "a row per SessionType");

int page_position(int page) {
    if (page == 1) return page_count == 1 ? PAGE_ONLY : PAGE_FIRST;
    return page < page_count ? PAGE_MIDDLE : PAGE_LAST;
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
    uint8_t key;
    KeyAction action;
    int16_t value;
};

// Looked up after a-z are turned to upper case.
constexpr KeyBinding ORDINARY_KEYS[] = {
    {KEY_CR, ACT_NEXT, 0},       {KEY_TAB, ACT_NEXT, 0},    {KEY_LF, ACT_NEXT, 0},
    {KEY_ESC, ACT_LEAVE, PAGE_EXIT_ESC},
    {'+', ACT_ANSWER, '+'},      {'%', ACT_ANSWER, '+'},
    {'K', ACT_ANSWER, '+'},      {'O', ACT_ANSWER, '+'},
    {'-', ACT_ANSWER, '-'},      {'E', ACT_ANSWER, '-'},
    {'V', ACT_ANSWER, '-'},      {'W', ACT_ANSWER, '-'},
    {'X', ACT_ANSWER, 'X'},
    {'?', ACT_CLEAR, 0},         {'!', ACT_EXPLAIN, 0},     {'#', ACT_REFERENCE, 0},
};

// By scan code, after the zero byte.
constexpr KeyBinding EXTENDED_KEYS[] = {
    {SCAN_UP, ACT_UP, 0},                 {SCAN_DOWN, ACT_DOWN, 0},
    {SCAN_SHIFT_TAB, ACT_PREVIOUS, 0},    {SCAN_ENTER, ACT_NEXT, 0},
    {SCAN_PGUP, ACT_LEAVE, PAGE_EXIT_PGUP},     {SCAN_F7, ACT_LEAVE, PAGE_EXIT_PGUP},
    {SCAN_PGDN, ACT_LEAVE, PAGE_EXIT_PGDN},     {SCAN_F8, ACT_LEAVE, PAGE_EXIT_PGDN},
    {SCAN_HOME, ACT_LEAVE, PAGE_EXIT_HOME},     {SCAN_END, ACT_LEAVE, PAGE_EXIT_END},
    {SCAN_F10, ACT_LEAVE, PAGE_EXIT_F10},       {SCAN_F3, ACT_LEAVE, PAGE_EXIT_ESC},
};

template <size_t N>
const KeyBinding* find_binding(const KeyBinding (&table)[N], int key) {
    for (const KeyBinding& binding : table)
        if (binding.key == key) return &binding;
    return nullptr;
}

const KeyBinding* read_binding() {
    int key = getch();
    if (key == KEY_EXTENDED) return find_binding(EXTENDED_KEYS, getch());
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    return find_binding(ORDINARY_KEYS, key);
}

// ---- Answers -------------------------------------------------------------------
bool answer_taken(char answer, const StatementRecord& record) {
    if (session_type == SESSION_CHOOSE) return answer == 'X';
    if (exam_flag) return true;
    return answer == record.correct_answer;
}

bool explanations_allowed() { return session_type != SESSION_CHOOSE && !exam_flag; }

// ---- One page's statements and the cursor among them -----------------------------
constexpr int STAY = -1;  // the page goes on; every other step result ends it

struct PageCursor {
    int first;    // the page's first and last positions in the selection
    int last;
    int current;  // the statement whose answer box holds the cursor
};

bool find_page(int page, PageCursor& c) {
    int first = 0;
    while (first < selection_count && selection_page[first] != page) ++first;
    if (first == selection_count) return false;
    int last = first;
    while (last + 1 < selection_count && selection_page[last + 1] == page) ++last;
    c = {first, last, first};
    return true;
}

void place_cursor(PageCursor& c, int start_mode) {
    if (start_mode == START_AT_LAST) {
        c.current = c.last;
    } else if (start_mode != START_AT_FIRST) {
        while (c.current < c.last &&
               statement_index[selection[c.current]].answer_row != explanation_row)
            ++c.current;
    }
}

// The cursor into the current box, and the help line that goes with it.
void show_cursor(const PageCursor& c, const StatementRecord& record, int help_index) {
    gotoxy(ANSWER_MARK_COLUMN, record.answer_row);
    bool last_of_all = c.current == selection_count - 1 && session_type >= SESSION_EACH_ONCE &&
                       session_type < SESSION_TYPE_COUNT;
    help_line_then_text_area(last_of_all ? LAST_STATEMENT_HELP[session_type] : help_index);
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

int explain(const StatementRecord& record) {
    if (!explanations_allowed()) {
        beep();
        return STAY;
    }
    show_explanation(HELP_CONTINUE, record);
    return PAGE_EXIT_EXPLAINED;
}

int answer(PageCursor& c, StatementRecord& record, char answer) {
    if (answer_taken(answer, record)) {
        record.user_answer = answer;
        putch(answer);
        if (c.current < c.last) ++c.current;
        return STAY;
    }
    beep();
    if (!explanations_allowed()) return STAY;
    // A wrong answer in practice shows why, and leaves the statement open.
    show_explanation(HELP_CONTINUE, record);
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
    case ACT_LEAVE: return binding.value;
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
        if (page != page_count) return {page_count, START_AT_FIRST};
        break;
    case PAGE_EXIT_PGDN:
        if (page < page_count) return {page + 1, START_AT_FIRST};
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
    int key = getch();
    if (key == KEY_ESC) return false;
    if (key == KEY_EXTENDED) getch();  // an extended key is one key, not two
    return true;
}

// Page after page until Esc or F10, which it returns.
int run_pages(int type) {
    PagePlace place{1, START_AT_FIRST};
    for (;;) {
        int key = show_page(place.page, place.start_mode, PAGE_HELP[type][page_position(place.page)]);
        place = next_place(place.page, key);
        if (key == PAGE_EXIT_ESC || key == PAGE_EXIT_F10) return key;
    }
}

}  // namespace

void reset_answers() {
    for (int i = 0; i < statement_count; ++i) statement_index[i].user_answer = '?';
}

int answer_page(int page, int start_mode, int help_index) {
    PageCursor c;
    if (!find_page(page, c)) return PAGE_EXIT_ESC;
    place_cursor(c, start_mode);
    for (;;) {
        StatementRecord& record = statement_index[selection[c.current]];
        show_cursor(c, record, help_index);
        const KeyBinding* binding = read_binding();
        int result = STAY;
        if (binding)
            result = take_key(c, record, *binding);
        else
            beep();
        if (result != STAY) return result;
    }
}

int run_session(int type) {
    if (type < SESSION_EACH_ONCE || type >= SESSION_TYPE_COUNT) return PAGE_EXIT_ESC;
    build_selection(type);  // an empty selection ends the page loop at once
    // Nothing found is nothing to mark: the selection has said so.
    if (type == SESSION_CHOOSE && (selection_count == 0 || !choose_intro_accepted())) return PAGE_EXIT_ESC;
    reset_answers();
    int key = run_pages(type);
    if (type == SESSION_CHOOSE) {
        clrscr();
    } else if (key == PAGE_EXIT_F10 && type == SESSION_SECTIONS) {
        if (show_verdict() > 0) offer_review();
    } else if (key == PAGE_EXIT_F10 && type != SESSION_BROWSE) {
        if (show_results() > 0 && type == SESSION_EXAM) offer_review();
    }
    return key;
}

}  // namespace kt
