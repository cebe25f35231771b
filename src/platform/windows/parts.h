// What the Windows files of this folder share: the system's own header,
// text between code page 437 and UTF-16, the output destinations' parts,
// and the console backend's parts (windows_console_*.cpp).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/outputs.h"

namespace kt::windows {

// ---- Names (names.cpp) ----------------------------------------------
// Text the program holds, in code page 437, as UTF-16 for the system; false
// when it does not fit.
bool to_wide(const char* text, wchar_t* out, int size);
// UTF-16 from the system as code page 437; false when a character has no
// byte there or it does not fit.
bool from_wide(const wchar_t* text, char* out, int size);
// A path from the system as the program holds it: code page 437, '/'
// between folders as the program joins them.
bool held_path(const wchar_t* path, char* out, int size);
// A program path (drive letters, backslashes) as the system opens it.
bool wide_path(const char* path, wchar_t* out, int size);
// Whether Windows itself would take the path's last part for a device
// (CON, NUL, COM4, "aux.txt", ...), whatever follows it.
bool reserved_device_name(const char* path);

// ---- Output destinations (devices.cpp, output_file.cpp,
// printer.cpp) ------------------------------------------------------------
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

int print_time_limit_ms();  // the printer's, the serial ports' too

int start_printer(Output* o);
int write_to_printer(Output* o, const unsigned char* p, int n);
int finish_printer(Output* o);
void discard_printer(Output* o);
void end_printer_now(const Output& o);  // from the console's own thread too

// ---- The console given back (console_restore.cpp) --------------------
extern HANDLE input;       // the console's input
extern HANDLE own_buffer;  // the screen buffer the program draws in
extern volatile LONG active;  // the console is ours
extern volatile LONG drawn;   // something was drawn in the own buffer
// 0, or why the console cannot be taken (TERMINAL_MISSING).
int take_console();
// Once, from whichever path comes first; the last screen stays readable
// in the user's buffer.
void give_console_back();
void release_own_buffer();

// ---- Drawing (console_draw.cpp) ---------------------------------------
void prepare_drawing(int monochrome_hint);
void flush_screen();
void show_enlarge_request(int cols, int rows);
void redraw_everything();  // at the next flush

// ---- Keys (console_keys.cpp) ------------------------------------------
bool key_queued();
int take_key_byte();
void forget_keys();
// Reads what the console has until a key gives bytes; false when none is
// there. A window-size event on the way sets size_changed.
bool read_available_key();
void discard_keys();

// ---- The window (console_window.cpp) -----------------------------------
extern volatile LONG size_changed;
bool too_small();
void notice_size_change();  // without reading input
void check_window_size();
// Waits for console input for at most timeout_ms (INFINITE: no limit).
void wait_for_input(DWORD timeout_ms);

}  // namespace kt::windows
