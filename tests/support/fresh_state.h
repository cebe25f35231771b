// Each subsystem back to the state of a fresh start: a test assigns a fresh
// value, after giving back what the old one held (an open file, the heap).
// Header-only, so that a test program links only the subsystems whose
// state it renews.
#pragma once

#include "shell/shell.h"
#include "support/fresh_record.h"

namespace kt {

inline void reset_console() { console = ConsoleState{}; }

inline void reset_datafile() {
    close_data_file();
    datafile = DataFileState{};
    clear_data_folders();
}

// The stores given back, a fresh module and an empty index.
inline void reset_module() { clear_module(); }

inline void reset_session() { session = SessionState{}; }

inline void reset_paper() { paper = PaperState{}; }

// Every subsystem above the platform.
inline void reset_program() {
    reset_console();
    reset_datafile();
    reset_module();
    reset_record();
    reset_session();
    reset_paper();
}

}  // namespace kt
