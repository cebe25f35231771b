// Back to the state of a fresh start, for tests and a new run.
#include "paper/paper.h"

namespace kt {

void reset_paper() {
    exam_reference[0] = '\0';
    output_mode = OUTPUT_PLAIN;
    output_stream = NO_OUTPUT;
    output_path[0] = '\0';
    lines_per_page = 0;
    pending_newlines = 0;
    pending_tabs = 0;
    output_buffered = 0;
    output_failed = 0;
    writer_mode = WRITER_WRITING;
    output_pdf = 0;
    output_utf8 = 0;
    chosen_destination = DEST_FILE;
    last_reload = RELOAD_SAME;
    reload_difference = GroupNamed{};
}

}  // namespace kt
