// Colors with the monochrome mapping, the beep, centered text, the help line
// on row 25 and the keyed choice prompt.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kt {

enum Language : int16_t { LANG_FI = 0, LANG_SV = 1 };

// A user-visible text in both languages, CP437 bytes.
struct TextPair {
    const char* fi;
    const char* sv;
    constexpr const char* operator[](int language) const {
        return language == LANG_SV ? sv : fi;
    }
};

// The console's sixteen colors, in attribute-bit order.
enum Color : int {
    BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHTGRAY = 7,
    DARKGRAY = 8, LIGHTBLUE = 9, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12,
    LIGHTMAGENTA = 13, YELLOW = 14, WHITE = 15,
};
constexpr int KEEP_COLOR = -1;  // set_colors: leave this half as it is

// The text of pair in ui_language (Finnish while no language is chosen).
const char* tr(const TextPair& pair);

void set_colors(int foreground, int background);

// ---- Colour roles ------------------------------------------------------------
// What a colour is for; call sites name a role, and the table in colors.cpp
// gives each its colours and, in a column of its own, those of a monochrome
// display. The backends draw the attributes they are given.
enum ColorRole : int8_t {
    ROLE_TEXT,          // light grey, the background kept
    ROLE_SCREEN,        // light grey on black
    ROLE_HELP_LINE,     // white on brown
    ROLE_ERROR,         // light magenta: errors and warnings, a failed verdict
    ROLE_TITLE,         // white: the title, a passed verdict, the chance to pass
    ROLE_NOTE,          // light cyan: the title's credits, the load screen
    ROLE_STATEMENT,     // light grey: a statement and its box
    ROLE_CORRECT,       // light cyan: a statement shown with its correct answer
    ROLE_EXPLANATION,   // cyan: an explanation
    // As drawn on every display (the part list and its numbers stay in
    // their colours on a monochrome one):
    ROLE_PART_TITLE,    // light cyan: a part's name on the load screen
    ROLE_PART_LIST,     // yellow: the parts and the typed numbers
    ROLE_PART_WARNING,  // light magenta: a number that is no part
    ROLE_PART_TEXT,     // light grey, beside them
    ROLE_WRONG_SIGN,    // light magenta: the sign refused, above the explanation
    ROLE_COUNT
};
struct RoleColors {
    int8_t foreground, background;            // KEEP_COLOR: left as it is
    int8_t mono_foreground, mono_background;  // on a monochrome display
    bool exact;  // given as the foreground alone, the background kept
};
extern const RoleColors ROLE_COLORS[ROLE_COUNT];
void set_role(ColorRole role);
void beep();
// A text from a data file (a title, an identifier) at the cursor, at most
// max bytes, each drawn as its character (a tab as a blank): none moves the
// cursor or sounds.
// Returns the count drawn.
int put_text(const char* text, int max = INT_MAX);
void put_text_byte(char c);  // one byte of such a text
// Centered by put_text, so that a title in it is drawn safely too.
void print_centered(int width, const char* text);
// The message in the error color, the color back to light grey, then
// pause_ms milliseconds for reading it (none when 0).
constexpr int MESSAGE_PAUSE_MS = 2500;
void show_error(int pause_ms, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- Help line --------------------------------------------------------
// A key as a help line names it, and the key value that it stands for (the
// web key bar sends it); the short label is for a full line.
struct HelpKey {
    int key;  // 0: none, the entry is a hint
    const char* label;
    const char* short_label;  // nullptr: the label
};
// A key and what it does on its screen.
struct HelpEntry {
    HelpKey key;
    TextPair action;
    TextPair short_action = {nullptr, nullptr};  // nullptr: the action
};
// How a line is laid out, from the widest to the narrowest: the first that
// fits into a row without filling its last cell is taken, and when none
// does, entries before the last are left out.
enum HelpForm : int8_t {
    HELP_FORM_WIDE,         // "Key  action │ Key  action"
    HELP_FORM_SHORT,        // the same with the short actions
    HELP_FORM_TIGHT,        // "Key action │Key action", short actions
    HELP_FORM_TIGHT_KEYS,   // and the short key labels
    HELP_FORM_COUNT
};
constexpr int HELP_ENTRIES_MAX = 5;
constexpr int HELP_TEXT_MAX = SCREEN_COLS - 1;  // the last cell would scroll the row
struct HelpLineRow {
    HelpEntry entries[HELP_ENTRIES_MAX] = {};
    int8_t count = 0;
    HelpForm widest = HELP_FORM_WIDE;  // the first form tried
    TextPair written = {nullptr, nullptr};  // a language's text as written, or nullptr
};
// The text of line in language by the rule above, in out (at least
// HELP_TEXT_MAX + 1 bytes); a text as written is taken as it stands.
void help_text(const HelpLineRow& line, int language, char* out);
// The keys of the help line on view (none before the first), for a key
// bar that offers them.
std::span<const HelpEntry> current_help_keys();

constexpr int HELP_LINE_ROW = SCREEN_ROWS;
constexpr int TEXT_AREA_BOTTOM = SCREEN_ROWS - 1;  // the text area is rows 1 to this
constexpr int HELP_POP = -1;
constexpr int HELP_STACK_SIZE = 5;
// Shows help line index (a HelpLine, or HELP_POP for the one beneath the
// last pushed) on row 25, then makes the text area, rows 1 to 24, the
// window, whatever the window was: the cursor keeps its coordinates, or
// goes to the top left when they lie outside.
void help_line_then_text_area(int index);
// The foreground exactly as given, with no monochrome mapping and the
// background kept; set_colors is told of it.
void set_foreground_exact(int color);

// ---- Keyed choice prompt -------------------------------------------------
// The primitive: the position in keys of the key pressed. Actions, one for
// each key, say what the keys do beside the screen (the web key bar).
int ask_choice(const char* prompt, const char* keys, const char* const* actions = nullptr);

// A key in each language.
struct KeyPair {
    char fi;
    char sv;
    constexpr char operator[](int language) const { return language == LANG_SV ? sv : fi; }
};
// One key of a single-key question and the answer it gives (a value of the
// question's own enum), in one row so that the two cannot drift apart.
struct ChoiceKey {
    KeyPair key;
    int8_t answer;
};
struct Question {
    TextPair prompt;
    std::span<const ChoiceKey> keys;
};
constexpr int QUESTION_KEYS_MAX = 15;
// Asks question in ui_language: the answer of the key pressed.
int ask(const Question& question);
// The same on row 25 in the help line's colours, so that a screen asks
// without disturbing its text; the help line shown before comes back
// after, and the cursor where it was.
int help_line_question(const Question& question);

// ---- Key bindings ----------------------------------------------------------
// Every screen binds keys in a table of rows with a member key; a letter is
// looked up in upper case. The binding of key, or nullptr.
template <typename Binding, size_t N>
constexpr const Binding* find_binding(const Binding (&table)[N], int key) {
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    for (const Binding& binding : table)
        if (binding.key == key) return &binding;
    return nullptr;
}
// On the paged screens (statement pages, guidance) F3, F7, F8 and the
// keypad's Enter do what Esc, PgUp, PgDn and Enter do: the key they stand
// for, so that a table binds each action once.
int paged_key(int key);

// ---- The console's state -------------------------------------------------
// The languages, the colours in force with the monochrome choice, and the
// help lines shown.
struct ConsoleState {
    int16_t ui_language = -1;  // until chosen
    // The language the texts of a load are taken in.
    int16_t text_language = LANG_FI;
    int16_t monochrome = 0;
    int16_t current_foreground = -1;
    int16_t current_background = -1;
    int16_t help_stack[HELP_STACK_SIZE] = {};
    int16_t help_depth = 0;
};
// The one console the program draws on.
extern ConsoleState console;

}  // namespace kt
