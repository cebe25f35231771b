// What tests, fuzzers and benchmarks set in the platform beside the
// program's own interface: forced failures, the print
// command, the heap's cap, the abnormal termination's hook and the start
// state. The program itself never calls these.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kt {

int file_exists(const char* path);     // opens for reading: 1 or 0
void set_file_length_failure(int on);  // every file's length unknown
void heap_set_cap(int64_t bytes);      // -1: no cap
// nullptr or "": the system's own (lp; on Windows the print verb).
void set_print_command(const char* path);
void set_print_time_limit(int ms);  // 0 or less: PRINT_TIME_LIMIT_MS
// Whether the printer takes PDFs: 0 or 1, less than 0 the system's own answer.
void set_printer_takes_pdf(int on);
// Runs instead of the abnormal termination; must not return.
void set_abnormal_hook(void (*hook)());

// A blank screen in grey on black, the whole screen the window.
void reset_screen();
// Row row of the screen as CP437 bytes, trailing blanks kept; the count
// copied, -1 for a row off the screen.
int screen_row_text(int row, char* buf, int size);

// Screen, generator, print command, printer, heap cap and the file
// length failure back to their start values. The backend and the abnormal hook
// belong to whoever set them and stay.
void reset_platform();

}  // namespace kt
