// What the screen says when a destination cannot be written: one line in
// the error colour naming the destination and the reason, in the user's
// language.
#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

constexpr int WRITE_FAILURE_PAUSE_MS = 2000;

// The printer chosen by its key has no name the user typed.
static const char* shown_destination() {
    return chosen_destination == DEST_THE_PRINTER ? tr(T_THE_PRINTER) : output_path;
}

static const char* failure_reason() {
    switch (output_failure()) {
    case FAIL_NO_FOLDER: return tr(T_REASON_NO_FOLDER);
    case FAIL_NO_PERMISSION: return tr(T_REASON_NO_PERMISSION);
    case FAIL_IS_FOLDER: return tr(T_REASON_IS_FOLDER);
    case FAIL_DISK_FULL: return tr(T_REASON_DISK_FULL);
    case FAIL_NO_PRINT_COMMAND: return tr(T_REASON_NO_PRINT_COMMAND);
    case FAIL_NOT_A_FILE: return tr(T_REASON_NOT_A_FILE);
    case FAIL_PRINTER: return tr(T_REASON_PRINTER);
    case FAIL_PRINTER_TIMEOUT: return tr(T_REASON_PRINTER_TIMEOUT);
    case FAIL_PRINTER_ESCAPE: return tr(T_REASON_PRINTER_ESCAPE);
    case FAIL_NO_COPY_BESIDE: return tr(T_REASON_NO_COPY_BESIDE);
    case FAIL_OWN_TERMINAL: return tr(T_REASON_OWN_TERMINAL);
    case FAIL_DEVICE_TIMEOUT: return tr(T_REASON_DEVICE_TIMEOUT);
    default: return output_failure_text();
    }
}

static void failure_line(const TextPair& what, int pause_ms) {
    beep();
    show_error(pause_ms, "%s %s (%s)\r\n", tr(what), shown_destination(), failure_reason());
}

void report_unusable_destination() { failure_line(T_CANNOT_WRITE, 0); }

// A file is removed only when the failure left a part of one; an existing
// file that was to be replaced stays as it was.
void report_write_failure() {
    cputs("\r\n");
    if (output_kept_file()[0]) {  // a printer that did not start keeps the text
        beep();
        show_error(WRITE_FAILURE_PAUSE_MS, "%s %s\r\n", tr(T_PRINT_NOT_STARTED), output_kept_file());
        return;
    }
    switch (output_outcome()) {
    case OUTCOME_REMOVED: failure_line(T_WRITE_FAILED, WRITE_FAILURE_PAUSE_MS); break;
    case OUTCOME_OLD_KEPT: failure_line(T_WRITE_FAILED_OLD_KEPT, WRITE_FAILURE_PAUSE_MS); break;
    default: failure_line(T_DEVICE_WRITE_FAILED, WRITE_FAILURE_PAUSE_MS); break;
    }
}

}  // namespace kt
