// The program shell: command line, title screen, language question, main menu.
#pragma once

#include "paper/paper.h"

namespace kt {

// Only the first arguments are looked at (--help and --version too); the
// rest are ignored.
constexpr int ARGUMENTS_EXAMINED = 2;
// Reads them for the language (SU / SV prefixes) and BW.
void parse_command_line(int argc, const char* const* argv);
// Records the search places from the program's own directory, and the data
// folders from the environment (locate_data_folders).
void locate_program();
void locate_data_folders();
// Where the data files are installed, the last folder looked at.
extern const char* const INSTALLED_DATA_FOLDER;
// How --help and --version send the reader to the manual and the licence:
// where they are installed, or, before an install, in the source tree the
// program was built in (its build folder one below the tree's top).
void manual_command(char* buf, int size);  // "man ktentti", or man -l and the page
void licence_place(char* buf, int size);

// The title stays this long before the load, unless a key ends it; it
// looks for one this often.
constexpr int TITLE_PAUSE_MS = 3000, TITLE_LOOK_MS = 50;
int title_screen();
int ask_language();  // LANG_FI, LANG_SV, or NO_LANGUAGE after Esc

// A line of the main menu: its key in each language, its text (which
// begins with the key) and the command it runs.
struct MenuRow {
    char fi;
    char sv;
    TextPair text;
    void (*command)();
    bool opens_work;  // a run or a paper dialogue, which an end unasked would lose
};
std::span<const MenuRow> menu_rows();
void main_menu();
void open_candidate_record();

// The whole program after the terminal is up: returns the exit status.
int run_program(int argc, const char* const* argv);
// A data file that failed the integrity test ends the program: its message
// where the reading stood, then the abnormal termination.
[[noreturn]] void end_for_rejected_file();

}  // namespace kt
