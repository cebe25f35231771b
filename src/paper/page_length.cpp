// How many lines a WORD page holds: two digits typed key by key, the
// default on Esc, a confirmation for short pages.
#include <cstdio>

#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

constexpr int MIN_LINES_PER_PAGE = 50;
constexpr int SHORT_PAGE_LIMIT = 55;  // fewer lines than this need a confirmation
constexpr int PAGE_LENGTH_DIGITS = 2;
constexpr int PAGE_LENGTH_PAUSE_MS = 500;

namespace {

// The page-length input: at most two digits, key by key.
struct PageLengthInput {
    char digits[PAGE_LENGTH_DIGITS + 1];
    int typed;
};

constexpr int decimal_digits(int n) { return n < 10 ? 1 : 1 + decimal_digits(n / 10); }
static_assert(decimal_digits(DEFAULT_LINES_PER_PAGE) == PAGE_LENGTH_DIGITS,
              "Esc types the default as a full input");

}  // namespace

// Esc: the default, written over what was typed.
static void enter_default(PageLengthInput& in) {
    for (int i = 0; i < in.typed; ++i) putch('\b');
    std::snprintf(in.digits, sizeof in.digits, "%d", DEFAULT_LINES_PER_PAGE);
    cputs(in.digits);
    in.typed = PAGE_LENGTH_DIGITS;
}

// Left steps back over the digit, so that the next overwrites it.
static void step_back(PageLengthInput& in) {
    putch('\b');
    --in.typed;
}

static void erase_digit(PageLengthInput& in) {
    cputs("\b \b");
    --in.typed;
}

namespace {

enum PageLengthAction { END_INPUT, TYPE_DEFAULT, ERASE, STEP_BACK };

struct PageLengthKey {
    int key;
    PageLengthAction action;
};

}  // namespace

static constexpr PageLengthKey PAGE_LENGTH_KEYS[] = {
    {KEY_CR, END_INPUT}, {KEY_LF, END_INPUT},  // Enter, Ctrl-Enter
    {KEY_ESC, TYPE_DEFAULT}, {KEY_BS, ERASE}, {EXT_LEFT, STEP_BACK},
};

// False when the key ends the input.
static bool take_page_length_key(PageLengthInput& in, PageLengthAction action) {
    switch (action) {
    case END_INPUT: beep(); return false;
    case TYPE_DEFAULT: enter_default(in); return false;
    case ERASE:
        if (in.typed > 0) erase_digit(in);
        else beep();
        break;
    case STEP_BACK:
        if (in.typed > 0) step_back(in);
        else beep();
        break;
    }
    return true;
}

// One key; false when the key ends the input.
static bool page_length_key(PageLengthInput& in, int key) {
    if (key >= '0' && key <= '9') {
        putch(key);
        in.digits[in.typed++] = static_cast<char>(key);
        return in.typed < PAGE_LENGTH_DIGITS;
    }
    if (const PageLengthKey* found = find_binding(PAGE_LENGTH_KEYS, key))
        return take_page_length_key(in, found->action);
    beep();
    return true;
}

static int read_page_length() {
    gotoxy(1, wherey());
    cprintf("%s ", tr(T_LINES_PER_PAGE));
    clreol();
    PageLengthInput in{};
    while (page_length_key(in, read_key())) {
    }
    int number = 0;
    for (int i = 0; i < in.typed; ++i) number = number * 10 + (in.digits[i] - '0');
    cputs("\r\n");
    delay(PAGE_LENGTH_PAUSE_MS);
    return number;
}

// Out of range is refused; short pages only when the user confirms them.
static bool page_length_accepted(int number) {
    if (number < MIN_LINES_PER_PAGE || number > DEFAULT_LINES_PER_PAGE) {
        cprintf("%s %d..%d\r\n", tr(T_LINES_ALLOWED), MIN_LINES_PER_PAGE,
                DEFAULT_LINES_PER_PAGE);
        return false;
    }
    if (number >= SHORT_PAGE_LIMIT) return true;
    cprintf("%s\r\n", tr(T_SHORT_PAGES));
    return ask(Q_CONFIRM_SHORT) == ANSWER_YES;
}

void ask_lines_per_page(int16_t* result) {
    int number;
    do number = read_page_length();
    while (!page_length_accepted(number));
    *result = static_cast<int16_t>(number);
}

}  // namespace kt
