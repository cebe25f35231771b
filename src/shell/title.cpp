// The title screen, the language question and the first load.
#include <cstdio>

#include "console/texts.h"
#include "shell/shell.h"

namespace kt {

constexpr int TITLE_PAUSE_MS = 3000;  // the title stays this long before the load

int ask_language() {
    cputs(T_LANGUAGE_QUESTION);
    cputs(T_LANGUAGE_LIST);
    return ask_choice(T_LANGUAGE_PROMPT, LANGUAGE_KEYS) == 1 ? LANG_SV : LANG_FI;
}

static void centered_row(int row, int color, const char* text) {
    gotoxy(1, row);
    set_colors(color, KEEP_COLOR);
    print_centered(SCREEN_COLS, text);
}

static void draw_title() {
    char version[32];
    std::snprintf(version, sizeof version, "%s%s", tr(T_VERSION_WORD), PROGRAM_VERSION);
    clrscr();
    centered_row(2, WHITE, tr(T_TITLE));
    centered_row(3, LIGHTGRAY, version);
    centered_row(4, LIGHTCYAN, T_AUTHOR);
    centered_row(6, LIGHTCYAN, tr(T_CREDIT));
    gotoxy(1, 8);
    set_colors(LIGHTGRAY, KEEP_COLOR);
}

int title_screen() {
    seed_random(static_cast<unsigned>(clock_seconds()));
    guidance_language = -1;
    clrscr();
    text_store[0] = text_store[1] = nullptr;
    if (ui_language == -1) ui_language = text_language = static_cast<int16_t>(ask_language());
    draw_title();
    delay(TITLE_PAUSE_MS);
    return load_module(ui_language);
}

}  // namespace kt
