// What a test may set in the platform. The
// program reads these and leaves them at their start values; the test
// support sets them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kt {

// The file length failure, the heap's cap and the abnormal termination's
// hook are members of the platform's state (state.h).

// The print command (the system's printer file): on Linux a program on
// the PATH, on Windows "" for the print verb of text files.
extern const char DEFAULT_PRINT_COMMAND[];
extern char print_command[PLATFORM_PATH_SIZE];
// How long a print command may go without progress, ms.
extern int print_time_limit;
// What the printer takes: the system's own answer, and the one
// printer_takes_pdf() gives.
extern const bool DEFAULT_PRINTER_TAKES_PDF;
extern bool printer_pdf;

}  // namespace kt
