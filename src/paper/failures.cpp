// What the screen says when a destination cannot be written: one line in
// the error color naming the destination and the reason, in the user's
// language.
#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

constexpr int WRITE_FAILURE_PAUSE_MS = 2000;

// The printer chosen by its key has no name the user typed.
static const char* shown_destination() {
    return paper.chosen_destination == DEST_THE_PRINTER ? tr(T_THE_PRINTER) : paper.output_path;
}

// The reason for each failure in the user's language; the system's own
// words only for what has no words here.
constexpr const TextPair* REASONS[] = {
    nullptr,                       // FAIL_NONE
    &T_REASON_NO_FOLDER,           // FAIL_NO_FOLDER
    &T_REASON_NO_PERMISSION,       // FAIL_NO_PERMISSION
    &T_REASON_IS_FOLDER,           // FAIL_IS_FOLDER
    &T_REASON_DISK_FULL,           // FAIL_DISK_FULL
    &T_REASON_NO_PRINT_COMMAND,    // FAIL_NO_PRINT_COMMAND
    &T_REASON_NOT_A_FILE,          // FAIL_NOT_A_FILE
    &T_REASON_PRINTER,             // FAIL_PRINTER
    &T_REASON_PRINTER_TIMEOUT,     // FAIL_PRINTER_TIMEOUT
    &T_REASON_PRINTER_ESCAPE,      // FAIL_PRINTER_ESCAPE
    &T_REASON_NO_COPY_BESIDE,      // FAIL_NO_COPY_BESIDE
    &T_REASON_OWN_TERMINAL,        // FAIL_OWN_TERMINAL
    &T_REASON_DEVICE_TIMEOUT,      // FAIL_DEVICE_TIMEOUT
    &T_REASON_READ_ONLY_DISK,      // FAIL_READ_ONLY_DISK
    &T_REASON_IO,                  // FAIL_IO
    &T_REASON_TOO_LARGE,           // FAIL_TOO_LARGE
    &T_REASON_SYSTEM_DEVICE,       // FAIL_SYSTEM_DEVICE
    &T_REASON_NO_DEVICE,           // FAIL_NO_DEVICE
    &T_REASON_VANISHED,            // FAIL_VANISHED
    nullptr,                       // FAIL_OTHER
};
static_assert(sizeof REASONS / sizeof REASONS[0] == FAILURE_COUNT);

static const char* failure_reason() {
    const int failure = output_failure();
    const TextPair* reason = failure >= 0 && failure < FAILURE_COUNT ? REASONS[failure] : nullptr;
    return reason ? tr(*reason) : output_failure_text();
}

static void failure_line(const TextPair& what, int pause_ms) {
    beep();
    show_error(pause_ms, "%s %s (%s)\r\n", tr(what), shown_destination(), failure_reason());
}

static const TextPair& kept_text() {
    switch (output_failure()) {
    case FAIL_NO_PRINT_COMMAND: return T_PRINT_NOT_STARTED;
    case FAIL_PRINTER_TIMEOUT: return T_PRINT_SLOW_KEPT;
    default: return T_PRINT_FAILED_KEPT;
    }
}

void report_unusable_destination() { failure_line(T_CANNOT_WRITE, 0); }

// A file is removed only when the failure left a part of one; an existing
// file that was to be replaced stays as it was.
static void write_failure_line() {
    cputs("\r\n");
    if (output_kept_file()[0]) {  // a print that did not start, failed or is slow keeps the text
        beep();
        show_error(WRITE_FAILURE_PAUSE_MS, "%s %s\r\n", tr(kept_text()), output_kept_file());
        return;
    }
    switch (output_outcome()) {
    case OUTCOME_REMOVED: failure_line(T_WRITE_FAILED, WRITE_FAILURE_PAUSE_MS); break;
    case OUTCOME_OLD_KEPT: failure_line(T_WRITE_FAILED_OLD_KEPT, WRITE_FAILURE_PAUSE_MS); break;
    default: failure_line(T_DEVICE_WRITE_FAILED, WRITE_FAILURE_PAUSE_MS); break;
    }
}

// The question is asked again after the report: keys typed before it,
// such as a second Esc at the printer, must not answer it.
void report_write_failure() {
    write_failure_line();
    drop_typed_keys();
}

}  // namespace kt
