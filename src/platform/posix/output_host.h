// What the POSIX output destinations share: the table of open outputs
// and the parts that open files and run the print command.
#pragma once

#include <sys/types.h>

#include "platform/outputs.h"

namespace kt {

struct Output {
    int destination = NO_DESTINATION;  // a free slot
    bool printing;                    // fed to the print command
    bool device;                      // a device node: written without blocking
    bool terminal;                    // a terminal: control bytes of the text held off
    int fd;
    pid_t printer;                    // the print command while it runs
    bool in_temporary;                // a regular file written beside its final name
    bool in_place;                    // a regular file written under its own name
    bool replaces;                    // a file of the final name was there before
    char final_path[PLATFORM_PATH_SIZE];  // host name the document ends up under
    char temporary[PLATFORM_PATH_SIZE];   // host name of the file being written
};

extern Output outputs[MAX_OUTPUTS];

// A time limit for a wait that counts only the time the program ran: a
// step between two looks counts at most STEP_MAX_MS, so that time stopped
// (Ctrl-Z, SIGSTOP) does not use it up.
class WaitLimit {
public:
    explicit WaitLimit(int limit_ms) { restart(limit_ms); }
    void restart(int limit_ms);
    bool passed();  // also counts the step since the last look

private:
    static constexpr long long STEP_MAX_MS = 500;  // ten wait slices
    long long left_ms_ = 0;
    long long last_ms_ = 0;
};

// Records the failure an errno stands for.
void fail_output_errno(int error);

// Whether a device is the terminal the program is shown on, whatever name
// it was reached by (/dev/tty, /dev/stdout, the pty's own name).
bool own_terminal(dev_t device);
// Opens a device node for writing that never blocks; refuses the program's
// own terminal. 0 / -1.
int open_device(const char* host, Output* o);
// Writes to a device or the print command without blocking: what it does
// not take at once is waited for in slices, until Esc or the time limit
// without progress. 0 / -1, the failure recorded.
int send_waiting(Output* o, const char* p, size_t n);

// Regular files and device nodes named by the user.
int open_file_output(const char* name, Output* o);
int close_file_output(Output* o);
int discard_file_output(Output* o);

// The print command, fed on a pipe.
int start_printer(Output* o);
int write_to_printer(Output* o, const unsigned char* p, int n);
int finish_printer(Output* o);
void end_printer_now(const Output& o);  // async-signal-safe
void give_up_printer(Output* o);         // after Esc or the time limit

}  // namespace kt
