// The colour roles: what each colour on the screen is for, with its colours
// in colour and on a monochrome display.
#include "console/console.h"

namespace kt {

// By ColorRole. The monochrome column is what a display of light grey and
// black shows of the colour column (odd colours grey, even ones black),
// except for the roles that keep their colours there.
const RoleColors ROLE_COLORS[ROLE_COUNT] = {
    {LIGHTGRAY, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},       // ROLE_TEXT
    {LIGHTGRAY, BLACK, LIGHTGRAY, BLACK, false},                 // ROLE_SCREEN
    {WHITE, BROWN, BLACK, LIGHTGRAY, false},                     // ROLE_HELP_LINE
    {LIGHTMAGENTA, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},    // ROLE_ERROR
    {WHITE, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},           // ROLE_TITLE
    {LIGHTCYAN, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},       // ROLE_NOTE
    {LIGHTGRAY, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},       // ROLE_STATEMENT
    {LIGHTCYAN, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},       // ROLE_CORRECT
    {CYAN, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},            // ROLE_EXPLANATION
    {LIGHTCYAN, KEEP_COLOR, LIGHTCYAN, KEEP_COLOR, true},        // ROLE_PART_TITLE
    {YELLOW, KEEP_COLOR, YELLOW, KEEP_COLOR, true},              // ROLE_PART_LIST
    {LIGHTMAGENTA, KEEP_COLOR, LIGHTMAGENTA, KEEP_COLOR, true},  // ROLE_PART_WARNING
    {LIGHTGRAY, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, true},        // ROLE_PART_TEXT
    {LIGHTMAGENTA, KEEP_COLOR, LIGHTGRAY, KEEP_COLOR, false},    // ROLE_WRONG_SIGN
};

void set_role(ColorRole role) {
    const RoleColors& c = ROLE_COLORS[role];
    const bool mono = console.monochrome != 0;
    if (c.exact) {
        set_foreground_exact(mono ? c.mono_foreground : c.foreground);
        return;
    }
    // The monochrome column is already grey and black, which the mapping
    // of set_colors leaves as they are.
    set_colors(mono ? c.mono_foreground : c.foreground, mono ? c.mono_background : c.background);
}

}  // namespace kt
