// The title screen, the language question and the first load.
#include <cstdio>

#include "console/texts.h"
#include "shell/shell.h"

namespace kt {


int ask_language() {
    cputs(T_LANGUAGE_QUESTION);
    cputs(T_LANGUAGE_LIST);
    return ask(Q_LANGUAGE);
}

static void centered_row(int row, ColorRole role, const char* text) {
    gotoxy(1, row);
    set_role(role);
    print_centered(SCREEN_COLS, text);
}

static void draw_title() {
    char version[32];
    std::snprintf(version, sizeof version, "%s%s", tr(T_VERSION_WORD), PROGRAM_VERSION);
    clrscr();
    centered_row(2, ROLE_TITLE, tr(T_TITLE));
    centered_row(3, ROLE_TEXT, version);
    centered_row(4, ROLE_NOTE, T_AUTHOR);
    centered_row(6, ROLE_NOTE, tr(T_CREDIT));
    gotoxy(1, 8);
    set_role(ROLE_TEXT);
}

// Any key ends the pause; it is taken here, so that it answers nothing
// else (an Esc would stop the load). The pause keeps to the clock: the
// looks between the waits, and waits that a browser or a busy machine
// makes longer, do not add up to a longer one.
static void title_pause() {
    const long long end = clock_ms() + TITLE_PAUSE_MS;
    for (long long left = TITLE_PAUSE_MS; left > 0; left = end - clock_ms()) {
        if (kbhit()) {
            if (getch() == KEY_EXTENDED) getch();  // its scan code
            return;
        }
        delay_or_key(static_cast<int>(left < TITLE_LOOK_MS ? left : TITLE_LOOK_MS));
    }
}

// No data file opened: where they were looked for, so that the user can
// put them there, and what gives them back. Files the user hands over are
// named instead: no folder of the system was looked in.
static void show_where_looked() {
    clrscr();
    set_role(ROLE_ERROR);
    if (data_files_chosen_by_user()) {
        for (const auto& names : statement_file_name)
            cprintf("%s '%s' %s\r\n", tr(T_FILE_WORD), names[console.text_language], tr(T_FILE_MISSING));
        set_role(ROLE_TEXT);
    } else {
        cprintf("%s\r\n\n", tr(T_SEARCHED_FOLDERS));
        set_role(ROLE_TEXT);
        show_searched_folders();
    }
    cprintf("\r\n%s\r\n", tr(T_DATA_REMEDIES[missing_file_remedy()]));
    help_line_then_text_area(HELP_CONTINUE);
    for (int key; (key = getch()) != KEY_CR;)
        if (key == KEY_EXTENDED) getch();  // its scan code
    help_line_then_text_area(HELP_POP);
}

int title_screen() {
    seed_random(static_cast<unsigned>(clock_seconds()));
    datafile.guidance_language = -1;
    clrscr();
    the_module.text_store[0] = the_module.text_store[1] = nullptr;
    if (console.ui_language == -1) {
        const int language = ask_language();
        if (language == NO_LANGUAGE) return 0;  // Esc: nothing loaded, a normal end
        console.ui_language = console.text_language = static_cast<int16_t>(language);
    }
    draw_title();
    title_pause();
    const int result = load_module(console.ui_language).status();
    if (result == LOAD_REJECTED) return result;
    const int32_t* lengths = the_module.part_file_length;
    if (lengths[PART_REGULATIONS] == -1 && lengths[PART_TRAFFIC] == -1) show_where_looked();
    return result;
}

}  // namespace kt
