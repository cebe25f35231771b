// A run from start to end: the selection, the page loop, and on each page
// the keys that answer statements, move the cursor and leave the page.
#include "console/texts.h"
#include "session/session.h"

namespace kt {

// ---- Help lines ----------------------------------------------------------------
enum PagePosition { PAGE_ONLY, PAGE_FIRST, PAGE_MIDDLE, PAGE_LAST, PAGE_POSITIONS };

// By SessionType and PagePosition.
constexpr HelpLine PAGE_HELP[][PAGE_POSITIONS] = {
    {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
    {HELP_NEXT_OR_STOP, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE, HELP_PRACTICE_LAST},
    {HELP_EXAM_ONLY, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST},
    {HELP_CHOOSE_ONLY, HELP_CHOOSE_FIRST, HELP_CHOOSE_MIDDLE, HELP_CHOOSE_LAST},
};
// On the last statement of the whole selection Enter has nowhere to go.
constexpr HelpLine LAST_STATEMENT_HELP[] = {
    HELP_EXAM_LAST_STATEMENT, HELP_EXAM_LAST_STATEMENT, HELP_EXAM_LAST_STATEMENT,
    HELP_CHOOSE_LAST_STATEMENT,
};

static int page_position(int page) {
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
static const KeyBinding* find_binding(const KeyBinding (&table)[N], int key) {
    for (const KeyBinding& binding : table)
        if (binding.key == key) return &binding;
    return nullptr;
}

static const KeyBinding* read_binding() {
    int key = getch();
    if (key == KEY_EXTENDED) return find_binding(EXTENDED_KEYS, getch());
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    return find_binding(ORDINARY_KEYS, key);
}

// ---- Answers -------------------------------------------------------------------
static bool answer_taken(char answer, const StatementRecord& record) {
    if (session_type == SESSION_CHOOSE) return answer == 'X';
    if (exam_flag) return true;
    return answer == record.correct_answer;
}

static bool explanations_allowed() { return session_type != SESSION_CHOOSE && !exam_flag; }

void reset_answers() {
    for (int i = 0; i < statement_count; ++i) statement_index[i].user_answer = '?';
}

// ---- The page's key loop ---------------------------------------------------------
int answer_page(int page, int start_mode, int help_index) {
    int first = 0;
    while (first < selection_count && selection_page[first] != page) ++first;
    if (first == selection_count) return KEY_ESC;
    int last = first;
    while (last + 1 < selection_count && selection_page[last + 1] == page) ++last;

    int current = first;
    if (start_mode == START_AT_LAST) {
        current = last;
    } else if (start_mode != START_AT_FIRST) {
        while (current < last && statement_index[selection[current]].answer_row != explanation_row)
            ++current;
    }

    for (;;) {
        StatementRecord& record = statement_index[selection[current]];
        gotoxy(3, record.answer_row);
        if (current == selection_count - 1 && session_type >= SESSION_EACH_ONCE &&
            session_type <= SESSION_CHOOSE)
            help_line_then_text_area(LAST_STATEMENT_HELP[session_type]);
        else
            help_line_then_text_area(help_index);

        const KeyBinding* binding = read_binding();
        if (binding == nullptr) {
            beep();
            continue;
        }
        switch (binding->action) {
        case ACT_NEXT:
            if (current == last) return PAGE_EXIT_PGDN;
            ++current;
            break;
        case ACT_PREVIOUS:
            if (current == first) return PAGE_EXIT_PGUP_TO_LAST;
            --current;
            break;
        case ACT_UP:
            if (current == first)
                beep();
            else
                --current;
            break;
        case ACT_DOWN:
            if (current == last)
                beep();
            else
                ++current;
            break;
        case ACT_LEAVE:
            return binding->value;
        case ACT_ANSWER: {
            char answer = static_cast<char>(binding->value);
            if (answer_taken(answer, record)) {
                record.user_answer = answer;
                putch(answer);
                if (current < last) ++current;
                break;
            }
            beep();
            if (!explanations_allowed()) break;
            // A wrong answer in practice shows why, and leaves the statement open.
            show_explanation(HELP_CONTINUE, record);
            record.user_answer = '!';
            putch('!');
            return PAGE_EXIT_EXPLAINED;
        }
        case ACT_CLEAR:
            record.user_answer = '?';
            putch('?');
            break;
        case ACT_EXPLAIN:
            if (!explanations_allowed()) {
                beep();
                break;
            }
            show_explanation(HELP_CONTINUE, record);
            return PAGE_EXIT_EXPLAINED;
        case ACT_REFERENCE:
            show_reference(record);
            break;
        }
    }
}

// ---- The run ------------------------------------------------------------------------
int run_session(int type) {
    if (type < SESSION_EACH_ONCE || type > SESSION_CHOOSE) return KEY_ESC;
    build_selection(type);  // an empty selection ends the page loop at once

    if (type == SESSION_CHOOSE) {
        cprintf("%s\r\n", tr(T_CHOOSE_INTRO));
        help_line_then_text_area(HELP_CONTINUE);
        int key = getch();
        if (key == KEY_ESC) return KEY_ESC;
        if (key == 0) getch();  // an extended key is one key, not two
    }
    reset_answers();

    int page = 1;
    int start_mode = START_AT_FIRST;
    int key;
    for (;;) {
        int help_index = PAGE_HELP[type][page_position(page)];
        key = show_page(page, start_mode, help_index);
        switch (key) {
        case PAGE_EXIT_HOME:
            page = 1;
            start_mode = START_AT_FIRST;
            break;
        case PAGE_EXIT_PGUP:
        case PAGE_EXIT_PGUP_TO_LAST:
            if (page > 1) {
                --page;
                start_mode = key == PAGE_EXIT_PGUP_TO_LAST ? START_AT_LAST : START_AT_FIRST;
            } else {
                beep();
                start_mode = START_AT_FIRST;
            }
            break;
        case PAGE_EXIT_END:
            if (page != page_count) {
                page = page_count;
                start_mode = START_AT_FIRST;
            } else {
                beep();
                start_mode = START_AT_EXPLAINED;
            }
            break;
        case PAGE_EXIT_PGDN:
            if (page < page_count) {
                ++page;
                start_mode = START_AT_FIRST;
            } else {
                beep();
                start_mode = START_AT_EXPLAINED;
            }
            break;
        default:  // Esc and F10 too: the run ends on a beep
            beep();
            start_mode = START_AT_EXPLAINED;
            break;
        }
        if (key == KEY_ESC || key == PAGE_EXIT_F10) break;
    }

    if (type == SESSION_CHOOSE) {
        clrscr();
    } else if (key == PAGE_EXIT_F10 && type != SESSION_BROWSE) {
        if (show_results() > 0 && type == SESSION_EXAM) offer_review();
    }
    return key;
}

}  // namespace kt
