// Colours with the monochrome mapping, the beep, texts from data files and
// centred text.
#include <cstring>

#include "console/console.h"

namespace kt {

int16_t ui_language = -1;
int16_t text_language = LANG_FI;
int16_t monochrome = 0;
int16_t current_foreground = -1;
int16_t current_background = -1;

const char* tr(const TextPair& pair) { return pair[ui_language]; }

// A monochrome display knows only light grey (odd colours) and black.
static int mono(int colour) { return monochrome ? (colour & 1 ? LIGHTGRAY : BLACK) : colour; }

void set_colors(int foreground, int background) {
    if (foreground >= 0) {
        int fg = mono(foreground);
        if (fg != current_foreground) {
            current_foreground = static_cast<int16_t>(fg);
            textattr(fg);  // that colour on black, no blink
        }
    }
    if (background >= 0) {
        int bg = mono(background);
        if (bg != current_background) {
            current_background = static_cast<int16_t>(bg);
            textbackground(bg);
        }
    }
}

void set_foreground_exact(int colour) {
    textcolor(colour);
    current_foreground = static_cast<int16_t>(colour);
}

void beep() {
    sound(BEEP_HZ);
    // Keys typed ahead are worked off at once: a pause for each one refused
    // would hold the rest up for minutes.
    if (!kbhit()) delay(BEEP_MS);
    nosound();
}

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
