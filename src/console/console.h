// Colours with the monochrome mapping, the beep, centred text, the help line
// on row 25 and the keyed choice prompt.
#pragma once

#include <climits>
#include <cstdint>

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

// The console's sixteen colours, in attribute-bit order.
enum Colour : int {
    BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHTGRAY = 7,
    DARKGRAY = 8, LIGHTBLUE = 9, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12,
    LIGHTMAGENTA = 13, YELLOW = 14, WHITE = 15,
};
constexpr int KEEP_COLOUR = -1;  // set_colors: leave this half as it is

extern int16_t ui_language;          // -1 until chosen
extern int16_t text_language;        // 0
extern int16_t monochrome;           // 0
extern int16_t current_foreground;   // -1
extern int16_t current_background;   // -1

// The text of pair in ui_language (Finnish while no language is chosen).
const char* tr(const TextPair& pair);

void set_colors(int foreground, int background);
void beep();
// A text from a data file (a title, an identifier) at the cursor, at most
// max bytes, each drawn as its character: none moves the cursor or sounds.
// Returns the count drawn.
int put_text(const char* text, int max = INT_MAX);
// Centred by put_text, so that a title in it is drawn safely too.
void print_centered(int width, const char* text);

// ---- Help line --------------------------------------------------------
constexpr int HELP_POP = -1;
constexpr int HELP_STACK_SIZE = 5;
extern int16_t help_stack[HELP_STACK_SIZE];
extern int16_t help_depth;           // 0
void show_help_line(int index);  // a HelpLine, or HELP_POP

// ---- Keyed choice prompt -------------------------------------------------
int ask_choice(const char* prompt, const char* keys);

// Puts every global of this folder back to its initial value.
void reset_console();

}  // namespace kt
