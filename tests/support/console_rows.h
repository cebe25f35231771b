// Rows as the console draws them: a text centered on the screen, and the
// help line on row 25.
#pragma once

#include <cstring>
#include <string>

#include "console/texts.h"

namespace kt::test {

// A text centered in 80 columns as print_centered puts it, trailing blanks
// removed (as row() gives a row).
inline std::string centered(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int column = length > SCREEN_COLS ? 1 : (SCREEN_COLS - length) / 2 + 1;
    std::string s = std::string(static_cast<size_t>(column - 1), ' ') + text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Row 25 showing help line index in ui_language.
inline std::string help_row(int index) {
    char text[HELP_TEXT_MAX + 1];
    help_text(HELP_LINES[index], console.ui_language, text);
    return centered(text);
}

}  // namespace kt::test
