// Colors with the monochrome mapping, and the beep.
#include "console/console.h"

namespace kt {

// A monochrome display knows only light grey (odd colors) and black.
static int mono(int color) { return console.monochrome ? (color & 1 ? LIGHTGRAY : BLACK) : color; }

void set_colors(int foreground, int background) {
    if (foreground >= 0) {
        int fg = mono(foreground);
        if (fg != console.current_foreground) {
            console.current_foreground = static_cast<int16_t>(fg);
            textattr(fg);  // that color on black, no blink
        }
    }
    if (background >= 0) {
        int bg = mono(background);
        if (bg != console.current_background) {
            console.current_background = static_cast<int16_t>(bg);
            textbackground(bg);
        }
    }
}

void set_foreground_exact(int color) {
    textcolor(color);
    console.current_foreground = static_cast<int16_t>(color);
}

void beep() {
    sound(BEEP_HZ);
    // Keys typed ahead are worked off at once: a pause for each one refused
    // would hold the rest up for minutes. A bell rings by itself.
    if (tone_needs_wait() && !kbhit()) delay(BEEP_MS);
    nosound();
}

}  // namespace kt
