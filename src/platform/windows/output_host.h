// What the output destinations' files share: the open outputs, files
// written beside their names, and the print program (devices.cpp,
// output_file.cpp, printer.cpp).
#pragma once

#include "platform/outputs.h"
#include "platform/windows/api.h"

namespace kt::windows {

struct Output {
    int destination = NO_DESTINATION;  // a free slot
    bool printing;      // handed to the print verb
    HANDLE handle;
    HANDLE printer;     // the print program's process, while it is waited for
    HANDLE job;         // and what it started, ended with it
    bool in_temporary;  // a file written beside its final name (or the printer's own)
    bool in_place;      // a file written under its own name
    bool replaces;      // a file of the final name was there before
    wchar_t final_path[PLATFORM_PATH_SIZE];
    wchar_t temporary[PLATFORM_PATH_SIZE];
};

extern Output outputs[MAX_OUTPUTS];

// Records the failure the system's error code stands for.
void fail_output_error(DWORD error);
int write_handle(HANDLE handle, const void* data, DWORD n);  // 0 / -1, failure recorded

int open_file_output(const char* name, Output* o);
int close_file_output(Output* o);
int discard_file_output(Output* o);

int start_printer(Output* o);
int write_to_printer(Output* o, const unsigned char* p, int n);
int finish_printer(Output* o);
void discard_printer(Output* o);
void end_printer_now(const Output& o);  // from the console's own thread too

}  // namespace kt::windows
