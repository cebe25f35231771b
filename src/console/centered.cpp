// Texts from data files drawn as their characters, and centered text.
#include <cstring>

#include "console/console.h"

namespace kt {

// A tab of the data takes its one cell as a blank: its glyph, a ring,
// would read as a character of the text.
void put_text_byte(char c) { put_glyph(c == '\t' ? ' ' : static_cast<unsigned char>(c)); }

int put_text(const char* text, int max) {
    int n = 0;
    for (; n < max && text[n] != '\0'; ++n) put_text_byte(text[n]);
    return n;
}

void print_centered(int width, const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int column = length > width ? 1 : (width - length) / 2 + 1;
    gotoxy(column, wherey());
    put_text(text);
}

}  // namespace kt
