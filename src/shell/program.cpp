// The program from the command line to the exit status.
#include "shell/shell.h"

namespace kt {

int run_program(int argc, const char* const* argv) {
    parse_command_line(argc, argv);
    locate_program();
    remove_old_print_files();
    int result = title_screen();
    if (datafile.rejected) end_for_rejected_file();
    if (result >= 1) {
        main_menu();
        clrscr();
        clear_part(PART_REGULATIONS);  // releases the text stores
        clear_part(PART_TRAFFIC);
    }
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    return result;
}

void end_for_rejected_file() {
    report_rejected_file();
    abnormal_termination();
}

}  // namespace kt
