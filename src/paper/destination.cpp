// Where a paper document goes (printer, device, file, WORD-formatted file)
// and how many lines a WORD page holds.
#include <cstring>

#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

int16_t output_mode = OUTPUT_PLAIN;
OutputHandle output_stream = NO_OUTPUT;
char output_path[OUTPUT_PATH_MAX + 1] = "";
int16_t lines_per_page = 0;

// Positions of the printer-or-file question.
enum { CHOSE_PRINTER = 0, CHOSE_FILE = 1, CHOSE_FILE_CTRL_V = 2, CHOSE_WORD = 3, CHOSE_ESC = 4 };

// The platform knows the device names; each kind of device is a kind of
// destination.
int destination_kind(const char* name) {
    switch (output_device_kind(name)) {
    case DEVICE_PORT: return DEST_PORT;
    case DEVICE_PRINTER: return DEST_PRINTER;
    case DEVICE_SCREEN: return DEST_SCREEN;
    default: return DEST_FILE;
    }
}

// The WORD decision of a file choice; T and Ctrl-V keep whatever holds,
// except that a second statements document asks whether WORD goes on.
static void decide_word(int choice, int document) {
    if (choice == CHOSE_WORD)
        output_mode = OUTPUT_WORD;
    else if (output_mode == OUTPUT_WORD && document == DOC_STATEMENTS &&
             ask_choice(tr(T_CONTINUE_WORD), tr(yes_no_keys)) == 1)
        output_mode = OUTPUT_PLAIN;
    if (output_mode == OUTPUT_WORD) cprintf("%s\r\n", tr(T_WORD_NOTICE));
}

static void ask_file_name(int document) {
    gotoxy(1, wherey());
    cprintf("%s %s%s: ", tr(T_NAME_REQUEST), tr(T_NAME_DOC_WORDS[document ? 1 : 0]),
            tr(T_NAME_SUFFIX));
    clreol();
    read_line(output_path, OUTPUT_PATH_MAX + 1);
}

int choose_output(int document) {
    for (;;) {
        int choice = ask_choice(tr(T_OUTPUT_QUESTION), tr(T_OUTPUT_KEYS));
        if (choice == CHOSE_ESC) return ESCAPE_CHOSEN;
        if (choice == CHOSE_PRINTER) {
            std::strcpy(output_path, "prn");
        } else {
            decide_word(choice, document);
            ask_file_name(document);
        }
        if (output_path[0] == '\0') {
            beep();
            continue;
        }
        cputs("\r\n");
        int kind = destination_kind(output_path);
        if (kind == DEST_FILE && file_exists(output_path)) {
            cprintf("%s ", tr(T_FILE_EXISTS));
            if (ask_choice(tr(T_OVERWRITE), tr(yes_no_keys)) != 0) continue;
        }
        // A file is created, and shown, under the name as typed.
        output_stream = output_open(output_path);
        if (output_stream < 0) {
            output_stream = NO_OUTPUT;
            return -1;
        }
        output_failed = 0;
        output_buffered = 0;
        return kind;
    }
}

// The page-length input: at most two digits, key by key.
struct PageLengthInput {
    char digits[3];
    int typed;
};

constexpr int MIN_LINES_PER_PAGE = 50;
constexpr int SHORT_PAGE_LIMIT = 55;  // fewer lines than this need a confirmation
constexpr int PAGE_LENGTH_DIGITS = 2;
constexpr int PAGE_LENGTH_PAUSE_MS = 500;

// Esc: the default, written over what was typed.
static void enter_default(PageLengthInput& in) {
    for (int i = 0; i < in.typed; ++i) putch('\b');
    cputs("60");
    std::strcpy(in.digits, "60");
    in.typed = PAGE_LENGTH_DIGITS;
}

// An extended key: Left steps back over the digit, so the next overwrites it.
static void step_back(PageLengthInput& in) {
    if (getch() == SCAN_LEFT && in.typed > 0) {
        putch('\b');
        --in.typed;
    } else {
        beep();
    }
}

// One key; false when the key ends the input.
static bool page_length_key(PageLengthInput& in, int c) {
    if (c >= '0' && c <= '9') {
        putch(c);
        in.digits[in.typed++] = static_cast<char>(c);
    } else if (c == '\r' || c == '\n') {  // Enter, Ctrl-Enter
        beep();
        return false;
    } else if (c == KEY_ESC) {
        enter_default(in);
    } else if (c == '\b' && in.typed > 0) {
        cputs("\b \b");
        --in.typed;
    } else if (c == 0) {
        step_back(in);
    } else {
        beep();
    }
    return in.typed < PAGE_LENGTH_DIGITS;
}

static int read_page_length() {
    gotoxy(1, wherey());
    cprintf("%s ", tr(T_LINES_PER_PAGE));
    clreol();
    PageLengthInput in{};
    while (page_length_key(in, getch())) {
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
        cprintf("%s 50..60\r\n", tr(T_LINES_ALLOWED));
        return false;
    }
    if (number >= SHORT_PAGE_LIMIT) return true;
    cprintf("%s\r\n", tr(T_SHORT_PAGES));
    return ask_choice(tr(T_CONFIRM_SHORT), tr(yes_no_keys)) == 0;
}

void ask_lines_per_page(int16_t* result) {
    int number;
    do number = read_page_length();
    while (!page_length_accepted(number));
    *result = static_cast<int16_t>(number);
}

}  // namespace kt
