// What a test may set in the platform. The
// program reads these and leaves them at their start values; the test
// support sets them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kt {

// File lengths reported unknown (files.cpp).
extern bool file_lengths_fail;
// The most the heap may hold in use; -1: no cap (heap.cpp).
extern int64_t heap_cap;
// Runs instead of the abnormal termination and must not return (abnormal.cpp).
extern void (*abnormal_hook)();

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
