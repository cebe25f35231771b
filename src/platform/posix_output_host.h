// What the POSIX output destinations share: the table of open
// outputs, why the last call failed, and the parts that open files and
// run the print command.
#pragma once

#include <sys/types.h>

#include "platform/platform.h"

namespace kt {

enum OutputKind { OUT_NONE, OUT_FILE, OUT_SCREEN, OUT_PRINTER, OUT_DEVICE };

struct Output {
    OutputKind kind;
    int fd;
    pid_t printer;                    // the print command, for OUT_PRINTER
    bool in_temporary;                // a regular file written beside its final name
    bool in_place;                    // a regular file written under its own name
    bool replaces;                    // a file of the final name was there before
    char final_path[PLATFORM_PATH_SIZE];  // host name the document ends up under
    char temporary[PLATFORM_PATH_SIZE];   // host name of the file being written
};

constexpr int MAX_OUTPUTS = 4;
extern Output outputs[MAX_OUTPUTS];

// Records why a call failed: an OutputFailure, or the errno behind one.
void fail_output(int failure);
void fail_output_errno(int error);
void set_output_outcome(int outcome);

// Regular files and device nodes named by the user.
int open_file_output(const char* name, Output* o);
int close_file_output(Output* o);
int discard_file_output(Output* o);

// The print command, fed on a pipe.
int start_printer(Output* o);
int write_to_printer(Output* o, const unsigned char* p, int n);
int finish_printer(Output* o);
void end_printer_now(const Output& o);  // async-signal-safe

}  // namespace kt
