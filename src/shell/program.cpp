// The program from the command line to the exit status.
#include "record/record.h"
#include "shell/shell.h"

namespace kt {

int run_program(int argc, const char* const* argv) {
    parse_command_line(argc, argv);
    locate_program();
    remove_old_print_files();
    int result = title_screen();
    if (datafile.rejected) end_for_rejected_file();
    if (result >= 1) {
        open_candidate_record();
        main_menu();
        clrscr();
        clear_part(PART_REGULATIONS);  // releases the text stores
        clear_part(PART_TRAFFIC);
    }
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    return result;
}

// Read once, after the first load: its one message, if any, in the language
// chosen.
void open_candidate_record() {
    char message[RECORD_MESSAGE_SIZE];
    open_record(message);
    if (message[0] == '\0') return;
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    clrscr();
    show_error(MESSAGE_PAUSE_MS, "%s\r\n", message);
}

void end_for_rejected_file() {
    report_rejected_file();
    abnormal_termination();
}

}  // namespace kt
