// The program's console: an 80 x 25 screen of character-and-attribute
// cells, a keyboard that delivers a zero byte and a scan code for special
// keys, a speaker, a clock, a 15-bit random generator, raw files, devices
// such as CON and PRN, drives and a heap.
// Everything above this folder calls these free functions; they forward to
// the active backend where a real device is involved.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/keys.h"

namespace kt {

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;

struct Cell {
    uint8_t ch;    // code page 437
    uint8_t attr;  // foreground bits 0-3, background bits 4-6, blink bit 7
};

// ---- Screen -------------------------------------------------------------
// All coordinates are 1-based. Window corners are screen coordinates; the
// cursor is relative to the current window.

void window(int left, int top, int right, int bottom);  // invalid: ignored
void clrscr();                   // clear the window, cursor to (1,1)
void clreol();                   // clear from the cursor to the window's right edge
void delline();                  // delete the cursor's row, rows below move up
void gotoxy(int x, int y);       // outside the window: ignored
int wherex();
int wherey();
int window_left();
int window_top();
int window_right();
int window_bottom();

// Output at the cursor: CR column 1, LF one row down, BS one column left,
// BEL beeps, any other byte is drawn; wraps at the window's right edge and
// scrolls the window when its last row is passed.
void putch(int c);
// c drawn as its character even when it is a control byte, so that a text
// from a data file never moves the cursor or sounds.
void put_glyph(int c);
void cputs(const char* s);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats into buf of the given size; what does not fit is cut. Returns the
// length kept, or -1 when the format fails.
int format_into(char* buf, int size, const char* fmt, va_list args);

void textattr(int attr);         // whole attribute
void textcolor(int fg);          // foreground and blink bits only
void textbackground(int bg);     // background bits only
int text_attribute();

// Save and restore a rectangle (screen coordinates), row by row.
void gettext(int left, int top, int right, int bottom, Cell* dest);
void puttext(int left, int top, int right, int bottom, const Cell* src);
Cell screen_cell(int x, int y);  // screen coordinates

// ---- Keyboard -----------------------------------------------------------
// Every screen reads keys as one value each (keys.h): a plain key is its
// byte, a special key EXTENDED with its scan code. getch() is the same
// keyboard a byte at a time (a special key as 0, then its scan code), as
// the line input reads it.
int read_key();  // blocking; the screen is shown before it waits
int getch();     // blocking, 0..255
int kbhit();     // 1 when a key is waiting
// Every key typed so far read and forgotten: what was typed during a wait
// answers no question asked after it.
void drop_typed_keys();

// Line input into buf of capacity n: at most n - 1 characters, echoed (a
// long line runs on over the rows below); Backspace and Left erase the last
// one; other extended keys, control bytes and characters beyond the
// capacity beep and are not taken; Enter ends, not stored. Returns the
// length read, or LINE_ESCAPED, buf empty, when Esc gave the question up.
constexpr int LINE_ESCAPED = -1;
int read_line(char* buf, int capacity);

// ---- What the screen takes ----------------------------------------------
// For a console that shows it beside the screen, as the web page's key bar
// and its warning before the page is left. A screen's help line, its
// question and its line input each offer their keys; the console shows them
// together. Labels are in the console's code page.
struct OfferedKey {
    int key;  // a key value, or KEY_LINE_ENTRY
    char key_label[12];
    char action_label[48];
};
constexpr int KEY_LINE_ENTRY = -1;  // the screen asks for a line of text
enum KeyOffer : int { OFFER_HELP_LINE, OFFER_QUESTION, OFFER_LINE, KEY_OFFERS };
constexpr int OFFERED_KEYS_MAX = 16;  // of each offer; more are not offered
void offer_keys(int offer, const OfferedKey* keys, int count);
void withdraw_keys(int offer);
// The keys of a question's string, each labelled with itself, and with
// what it does when actions (one for each key) are given.
void offer_key_string(int offer, const char* keys, const char* const* actions = nullptr);
// Work that leaving would lose is open (a run, a paper dialogue).
void mark_work_open(bool open);

// ---- Speaker, time, random ----------------------------------------------
constexpr int BEEP_HZ = 667, BEEP_MS = 50;  // the program's short beep
void sound(int hz);
void nosound();
void delay(int ms);                // the screen is shown before it waits
// The same, ended early by a key where the backend can wake on one (the
// key stays for the program to read).
void delay_or_key(int ms);
// False where a tone is the terminal's bell, which sounds by itself: a
// wait after it would only hold the program up.
bool tone_needs_wait();
long clock_seconds();
long long clock_ms();  // for pauses: only goes forward
void seed_random(unsigned seed);
int random15();                    // 0 .. 32767

// ---- Files --------------------------------------------------------------
// A path may begin with a drive letter and a colon (C:): the system's own
// drive on Windows, none on Linux. Backslashes in paths are taken as
// directory separators.
using FileHandle = int;
constexpr FileHandle NO_FILE = -1;
constexpr int FILE_ATTR_READONLY = 1;

// Only regular files open; the open never blocks.
FileHandle file_open_read(const char* path);
FileHandle file_open_host(const char* host);          // a host path as it stands
// Why the last file_open_read or file_open_host gave NO_FILE.
enum FileOpenFailure : int {
    OPEN_MISSING = 1,
    OPEN_DENIED,      // no permission to read
    OPEN_DIRECTORY,
    OPEN_DEVICE,
    OPEN_FIFO,
    OPEN_SOCKET,
    OPEN_UNREADABLE,  // any other reason
};
int file_open_failure();
int file_read(FileHandle f, void* buf, int n);       // bytes read, 0 at end, -1 error
int file_close(FileHandle f);
long file_length(FileHandle f);                      // -1 when unknown
int file_attributes(const char* path);               // -1 when unreadable
// Removes the write bits only, and only from a file the user owns; 0 / -1.
int file_set_readonly(const char* path);

// Output destinations: a file created under the name as typed, or a device
// (CON the screen, PRN/LPT1/LPT2 the print command, COM1..COM3 serial), or
// the printer the user chose by its key, without a name.
// A regular file is written beside its name and takes the name only when
// the whole document is in it, so a failure never costs an existing file.
using OutputHandle = int;
constexpr OutputHandle NO_OUTPUT = -1;
enum Destination : int16_t {
    DEST_FILE,         // a file or a device node, by its name
    DEST_PORT,         // LPT1, LPT2, COM1..COM3
    DEST_PRINTER,      // PRN
    DEST_SCREEN,       // CON
    DEST_THE_PRINTER,  // the printer key: the system's own printer
    DESTINATION_COUNT
};
// What a typed name stands for: DEST_FILE unless it is a device name,
// compared without case.
int destination_named(const char* name);
// What is there under a name before anything is opened, decided from the
// file system's record of it and never by opening, so that a FIFO cannot
// block: nothing yet, a regular file, a device (a device name, or a device
// node such as /dev/null), or something that cannot take a document.
enum OutputTarget { TARGET_NEW, TARGET_FILE, TARGET_DEVICE, TARGET_REFUSED };
int output_target(const char* name);
// The name is the one typed for the destination ("" for DEST_THE_PRINTER).
OutputHandle output_open(int destination, const char* name);
int output_write(OutputHandle h, const void* buf, int n);  // 0 / -1
int output_close(OutputHandle h);                          // 0 / -1
int output_discard(OutputHandle h);  // close; a partial file is removed
// True where the printer (the printer key and PRN) takes a PDF rather than
// the program's text: the browser's print dialog does, a print command not.
bool printer_takes_pdf();
// True for a destination fed to the print command. It, and a device that
// holds its flow (a serial printer offline), may keep the program waiting:
// Esc, and the time limit without progress, end that wait.
int output_is_print_command(OutputHandle h);
constexpr int PRINT_TIME_LIMIT_MS = 30000;  // without progress, devices too

// Why the last output call that failed did so (the target check included).
enum OutputFailure {
    FAIL_NONE, FAIL_NO_FOLDER, FAIL_NO_PERMISSION, FAIL_IS_FOLDER, FAIL_DISK_FULL,
    FAIL_NO_PRINT_COMMAND, FAIL_NOT_A_FILE, FAIL_PRINTER, FAIL_PRINTER_TIMEOUT,
    FAIL_PRINTER_ESCAPE,
    FAIL_NO_COPY_BESIDE,  // a file with content in a folder that takes no copy beside it
    FAIL_OWN_TERMINAL,    // the terminal the program itself is shown on
    FAIL_DEVICE_TIMEOUT,  // a device took nothing within the time limit
    FAIL_READ_ONLY_DISK,  // a file system mounted read-only, a write-protected disk
    FAIL_IO,              // the device reported an input/output error
    FAIL_TOO_LARGE,       // past the file size limit
    FAIL_SYSTEM_DEVICE,   // a name the system keeps for a device of its own (NUL, AUX)
    FAIL_NO_DEVICE,       // a device name whose device is not there (COM2 without its port)
    FAIL_VANISHED,        // the file written was removed by someone else before it was done
    FAIL_OTHER,           // the system's own words (output_failure_text)
    FAILURE_COUNT
};
int output_failure();
const char* output_failure_text();  // the system's words, for FAIL_OTHER
// What became of the name after a failed close or a discard.
enum OutputOutcome { OUTCOME_NOTHING, OUTCOME_REMOVED, OUTCOME_OLD_KEPT };
int output_outcome();
// On the way out by a signal: partial files removed, print commands ended.
// Async-signal-safe.
void end_outputs();
// After output_close of a printer failed: the file that still holds the
// text, to be named to the user; "" when there is none.
const char* output_kept_file();
// Where the printer's text waits in files of its own (Windows), the ones
// that earlier runs left and that are older than a day are removed; called
// once as the program starts.
void remove_old_print_files();

// Every byte or nothing: -1 when a write fails or stops short. Safe in a
// signal handler.
int write_all(int fd, const void* data, size_t n);
// Writes data to the file at path (a name of the system's own, without
// drives) through a temporary file beside it, so that a failure leaves the
// old file as it was. 0, or the errno of what failed. Windows only: the
// data tool on Linux replaces its outputs itself (links, devices, signals).
int replace_file(const char* path, const void* data, size_t n);
// Standard output takes the bytes as they are (Windows would add CRs).
void binary_standard_output();

// A file name as typed made into the one its user means: what the system's
// users write for a folder of theirs (on Linux ~/, the home folder)
// expanded, in place, code page 437 in and out. False, the name as typed,
// when the expansion would not fit in size or cannot be written in the
// code page.
bool expand_typed_name(char* name, int size);
// The whole path of a file written under name, for the message that names
// it: the current folder before a relative name, code page 437 in and out
// (a character the code page lacks as '?'); cut to size.
void whole_file_name(const char* name, char* buf, int size);

// ---- Before the console is taken --------------------------------------------
// The language the user reads the system in, for the texts written before
// the console is taken (--help): the locale of the messages on Linux, the
// display language on Windows.
enum UserLanguage : int { USER_ENGLISH, USER_FINNISH, USER_SWEDISH, USER_LANGUAGES };
int user_language();
// Writes UTF-8 text to standard output so that the user's console shows
// every character of it; 0 / -1.
int write_standard_text(const char* utf8);

// ---- The candidate's record: small files kept between runs ------------------------
// Files by name (no folders) in the user's own state folder: on Linux
// $XDG_STATE_HOME/ktentti (by default ~/.local/state/ktentti), on Windows
// %LOCALAPPDATA%\ktentti, in the browser its storage for the page.
// The whole file into buf: its length, STATE_MISSING when there is none,
// STATE_UNREADABLE when it cannot be read or is larger than size.
constexpr int STATE_MISSING = -1, STATE_UNREADABLE = -2;
int state_read(const char* name, char* buf, int size);
// The whole file written beside its name and renamed into place, the
// folder made first when it is missing: a reader meets the old file or
// the new one, never a part. 0 / -1.
int state_write(const char* name, const void* data, size_t n);
// The file renamed to new_name, never over a file already there. 0 / -1.
int state_set_aside(const char* name, const char* new_name);
// The folder as its users write it, for texts that name it; "" when the
// system gives none (no home folder).
void state_folder_shown(char* buf, int size);

// ---- How the program came to this system ------------------------------------
// True where it is unpacked from an archive into a folder of its own (the
// Windows zip), so that its data files beside it come from that archive.
bool program_unpacked_from_archive();
// True where the user hands the program its data files each time (the web
// page's file choice), so that no folder of the system holds them.
bool data_files_chosen_by_user();
// Where the window was opened for the program alone (a double-click), it
// would close with the last message unread: this waits for a key there.
void hold_own_window();

// ---- Drives and paths ----------------------------------------------------
// Folders come with '/' between their parts, the program's own directory
// with one at its end.
int program_directory(char* buf, int size);          // 0 / -1
int current_directory(char* buf, int size);          // 0 / -1, ends without '/'

// The system's path for a program path: '/' for every backslash. 0 / -1 (a drive Linux does not have,
// too long).
constexpr int PLATFORM_PATH_SIZE = 4096;
int host_path(const char* path, char* buf, int size);
// Appends text to the path in buf of capacity size; false, buf unchanged,
// when it would not fit.
bool path_append(char* buf, int size, const char* text);
// '/' or '\\': a program path may part its folders with either.
bool is_path_separator(char c);
// 1 when both paths name one existing folder, however each is written.
int same_folder(const char* a, const char* b);

// The folders where the system's conventions put the program's data, one
// per index from 0, in the order they are searched: the user's own first,
// then the system-wide ones (*installed 1). On Linux the XDG base
// directories, on Windows %APPDATA%\ktentti. 0 with the folder in buf (""
// when that entry names none), -1 past the last entry.
int conventional_data_folder(int index, char* buf, int size, int* installed);
// Which conventions those are, for the help text: the XDG base directories
// with a manual page, or %APPDATA% with the manual beside the program.
enum DataConvention : int { CONVENTION_XDG, CONVENTION_APPDATA, DATA_CONVENTIONS };
int data_convention();
// A folder as the system's own users write it (backslashes on Windows), for
// texts that name it; cut to size.
void shown_folder(const char* folder, char* buf, int size);

// ---- Heap ---------------------------------------------------------------
void* heap_alloc(uint32_t size);     // nullptr when refused
void heap_free(void* block);
uint32_t heap_free_bytes();          // what is still free under the cap

// ---- Abnormal termination ------------------------------------------------
// Restores the terminal, writes "Abnormal program termination" to standard
// error and exits with status 3.
[[noreturn]] void abnormal_termination();

}  // namespace kt
