// Back to the state of a fresh start, for tests and a new run.
#include <cstring>

#include "datafile/datafile.h"

namespace kt {

void reset_datafile() {
    close_data_file();
    for (int i = 0; i < 2; ++i) {
        search_drive[i][0] = '\0';
        search_dir[i][0] = '\0';
    }
    program_in_current_dir = 0;
    named_data_folder[0] = '\0';
    clear_data_folders();
    data_open_failure = OPEN_MISSING;
    data_file_path[0] = '\0';
    data_file_name[0] = '\0';
    std::memset(read_buffer, 0, sizeof read_buffer);
    read_count = 0;
    read_pos = 0;
    running_checksum = 0;

    clear_source_line();
    header_group_number = 0;
    header_statement_number = 0;

    text_line.line_width = SCREEN_LINE_WIDTH;
    text_line.length = 0;
    text_line.marker = MARKER_NONE;
    text_line.text[0] = '\0';
    line_group_number = 0;
    line_statement_number = 0;
    data_lost = 0;
    lines_cut_in_load = 0;

    guidance_language = -1;
    std::memset(guidance_text, 0, sizeof guidance_text);
    for (GuidancePage& page : guidance_pages) page = {nullptr, 0};
    guidance_page_count = 0;
}

}  // namespace kt
