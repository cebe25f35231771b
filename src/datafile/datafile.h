// Data files: the checksummed reader, the statement line readers, the
// building of text lines with hyphen joining, and the guidance viewer.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace kt {

// ---- Search places and the checksummed reader ------------------------------
// A module is read in a few dozen system calls, in the blocks a plain read
// of the files takes; a smaller block costs a load more calls than the
// 48 KiB it saves.
constexpr int READ_BUFFER_SIZE = 64 * 1024;
constexpr int END_BYTE = 0x1A;
constexpr uint16_t CHECKSUM_START = 0x4B4D;
constexpr int DATA_NAME_MAX = 13;
constexpr int SEARCH_DIR_MAX = 4096;  // a Linux directory can be long
// No module comes near this; a larger file is refused before it is read.
constexpr long DATA_FILE_MAX = 16L * 1024 * 1024;

// The folders looked at besides the two places, set at start-up: the one
// named for the data files comes before place 0, the others after place 1,
// in table order. An empty path is no folder. An installed folder belongs to
// the package manager, which the read-only marking must leave alone.
constexpr int DATA_FOLDERS_MAX = 16;
struct DataFolder {
    char path[SEARCH_DIR_MAX + 1];
    bool installed;
};
// The table is as large as the reader's block and starts empty: it lives
// apart from the state below so that it stays in the zeroed data, and only
// the rows the start-up fills become resident.
extern DataFolder data_folders[DATA_FOLDERS_MAX];    // all empty
// Whether the file at path lies directly in an installed folder.
bool in_installed_folder(const char* path);
// The path as the user can find it: one relative to the current directory
// gets that directory in front, and the separators are the system's own.
void full_data_path(const char* path, char* out, int size);
// What fixes the data file at path (a DataRemedy); one that is missing
// has none of its own.
int data_remedy(const char* path);
int missing_file_remedy();
// Every folder the search looks in, one a line, in its order.
void show_searched_folders();
// Empties every row; a row never used is left untouched, so that its page
// of the table does not become resident.
void clear_data_folders();

int open_statement_file(const char* name);  // 0 / -1
// Why the last open_statement_file gave -1: a FileOpenFailure, or
// OPEN_TOO_LARGE for a file over DATA_FILE_MAX.
constexpr int OPEN_TOO_LARGE = OPEN_UNREADABLE + 1;
// What follows "Tiedosto 'NAME'" to say that reason.
const char* open_failure_words(int failure);
int next_file_byte();                       // 0..255, -1 when the data have ended
// The rest of the current line: its bytes up to the line feed (taken, not
// stored) or the end of the data, carriage returns dropped, at most max of
// them stored in buffer and ended by a zero byte (buffer holds max + 1).
// Every byte taken is summed as next_file_byte sums it. Returns the count
// stored; line tells how the line ended.
struct LineRead {
    bool data_ended;  // the data ended, not a line feed
    bool cut;         // bytes beyond max were dropped
    bool zero_byte;   // a zero byte was stored: as a string the line is shorter
};
int read_line_bytes(char* buffer, int max, LineRead& line);
// The current line where it stands in the block, when it is a usual line
// there: whole in the block, at most max characters, and none of them a
// zero byte, the end byte or a carriage return. It is taken as
// read_line_bytes takes it; its length is returned and start points at it.
// It is not zero-terminated: a carriage return or line feed follows it.
// -1 when it is not such a line, and then nothing is taken.
int take_usual_line(const char*& start, int max);
// The reader's verdict on a file that fails the integrity test: the file is
// closed, datafile.rejected set, and every byte after that is -1. Whoever
// reads stops there without drawing, so that the shell can end the program
// with report_rejected_file's message where the reading stood.
void reject_data_file();
void report_rejected_file();  // the file is not genuine, and what fixes it
void close_data_file();                     // for a reading abandoned early

// The checksum over a whole block of data bytes, as the producer computes it.
uint16_t data_checksum(const uint8_t* data, long length);

// What the integrity test makes of a file. The reader and the ktentti-data
// tool both judge the trailer with trailer_verdict, so they cannot disagree.
enum ImageVerdict : int16_t {
    IMAGE_GOOD = 0,
    IMAGE_NO_END_BYTE,          // the data end before END_BYTE (also an empty file)
    IMAGE_TRAILER_INCOMPLETE,   // fewer than two bytes after END_BYTE
    IMAGE_BYTES_AFTER_TRAILER,  // something follows the two checksum bytes
    IMAGE_WRONG_SUM,            // the stored sum is not the computed one
};
// high and low are the trailer bytes (-1 when missing); more tells whether a
// byte follows them; sum is the running checksum of the data.
ImageVerdict trailer_verdict(int high, int low, bool more, uint16_t sum);

struct ImageCheck {
    ImageVerdict verdict;
    long data_length;    // bytes before the first END_BYTE (all when none)
    long extra_bytes;    // bytes after the trailer
    uint16_t stored;     // the trailer's sum, when it has two bytes
    uint16_t computed;   // the sum of the data bytes
};
// Judges a whole file image by the reader's rules.
ImageCheck check_data_image(const uint8_t* image, long size);
// The first line (1-based) of the data bytes that holds more than
// SOURCE_LINE_MAX bytes, carriage returns not counted as the reader does
// not: the program would cut it. 0 when there is none.
long first_long_line(const uint8_t* data, long size);

// The marking after a good read: removes the write permission of path unless
// it is already read-only, lies in an installed folder, or belongs to
// another user.
void mark_read_only(const char* path);

// ---- Statement file lines --------------------------------------------------
constexpr int SOURCE_LINE_MAX = 200;
constexpr int PART_IDENTIFIER_MAX = 30;
constexpr int PART_VERSION_MAX = 20;
constexpr char MARKER_TRUE = '+';
constexpr char MARKER_FALSE = '-';
constexpr char MARKER_EXPLANATION = '!';
constexpr char MARKER_GROUP_TITLE = '*';
constexpr char MARKER_NONE = ' ';

// The text left of the line: length characters at start, not zero-ended
// (start may be nullptr when length is 0). A usual line's text stays where
// it stands in the reader's block, which the next read may refill; any
// other line is read into text.
struct SourceLine {
    int16_t capacity;
    int16_t length;
    char marker;
    const char* start;
    char text[SOURCE_LINE_MAX + 1];
};
int read_raw_line(char* buffer, int max);
int read_source_line();
// A general header at the start of text[0..length) taken out, its marker
// in marker (MARKER_NONE without one); the length left.
int strip_line_header(char* text, int length, char& marker);
void clear_source_line();

// ---- Text lines -----------------------------------------------------------
constexpr int SCREEN_LINE_WIDTH = 67;
constexpr int WORD_LINE_WIDTH = 83;
constexpr int TEXT_LINE_MAX = 100;

// A text line is built in its own buffer, or where its reader keeps it:
// given a place with room for TEXT_LINE_MAX + 2 bytes, a line that begins
// an item is built at the place and any other one byte after it, so that
// the line stands where it is to be stored. text points at it.
struct TextLine {
    int16_t line_width;
    int16_t length;
    int16_t marker;
    char* text;
    char* place;  // nullptr: none, the own buffer
    char own[TEXT_LINE_MAX + 1];
};
int read_text_line();
bool hyphen_joins(const char* position);
bool is_lower_letter(int c);
bool is_vowel(int c);
void triple_beep();   // beep, 50 ms, beep, 50 ms, beep

// ---- Guidance ----------------------------------------------------------------
constexpr int GUIDANCE_TEXT_SIZE = 2048;
constexpr int GUIDANCE_MAX_PAGES = 4;
constexpr int GUIDANCE_LINE_MAX = 80;
constexpr int GUIDANCE_PAGE_ROWS = 24;

struct GuidancePage {
    const char* first_line;
    int16_t lines;
};
int load_guidance();
void show_guidance();

// ---- The state of the data files -------------------------------------------
// The search places, the reader's file with its position in the block, the
// line being read and the text line built from it, and the guidance read.
struct DataFileState {
    // The two places: the program's folder and the current directory.
    char search_dir[2][SEARCH_DIR_MAX + 1] = {"", ""};  // ends with '/' or is empty
    int16_t program_in_current_dir = 0;
    char named_data_folder[SEARCH_DIR_MAX + 1] = "";
    // The system's conventional data folders that did not fit the table, from
    // this index of conventional_data_folder on: looked at after the table's
    // rows but its last (the installed folder). -1: all fitted.
    int32_t more_data_folders_from = -1;
    int16_t data_open_failure = OPEN_MISSING;

    FileHandle data_file = NO_FILE;
    char data_file_path[SEARCH_DIR_MAX + DATA_NAME_MAX + 8] = "";
    char data_file_name[DATA_NAME_MAX + 1] = "";
    int32_t read_count = 0;  // 0: the reader is closed
    int32_t read_pos = 0;
    // Where the block's first unusual byte stands: from there on lines go
    // byte by byte.
    int32_t first_unusual = 0;
    uint16_t running_checksum = 0;
    // The last file read failed the integrity test (reject_data_file).
    bool rejected = false;

    SourceLine source_line = {SOURCE_LINE_MAX, 0, 0, nullptr, ""};
    int16_t header_group_number = 0;
    int16_t header_statement_number = 0;

    TextLine text_line = {SCREEN_LINE_WIDTH, 0, MARKER_NONE, nullptr, nullptr, ""};
    int16_t line_group_number = 0;
    int16_t line_statement_number = 0;
    // Lines cut since the load began (the load clears it): the warning's
    // triple beep sounds for the first only, so that a file of long lines
    // does not make every load slow.
    int16_t lines_cut_in_load = 0;

    int16_t guidance_language = -1;
    char guidance_text[GUIDANCE_TEXT_SIZE] = {};
    GuidancePage guidance_pages[GUIDANCE_MAX_PAGES] = {};
    int16_t guidance_page_count = 0;
};
// The one reading of data files the program does at a time.
extern DataFileState datafile;

}  // namespace kt

// ---- Packing (shared with the ktentti-data tool and the tests) ---------------
#include <string>
#include <string_view>

namespace kt {

struct PackError {
    long line = 0;       // 1-based, in the source
    long column = 0;     // 1-based, in characters
    std::string reason;
};

// UTF-8 text (LF or CR LF line ends) to a data file image: CP437 bytes with
// CR LF line ends, END_BYTE, the checksum high byte, then the low byte.
// Refuses a character that CP437 lacks and a 0x1A in the text.
bool pack_data(std::string_view utf8, std::string& out, PackError& error);

// The data bytes of an image (those before its first END_BYTE) as UTF-8
// with LF line ends: a CR LF pair becomes LF, every other byte its
// character. pack_data of the result gives a packed image back unchanged.
std::string unpack_data(const uint8_t* image, long size);

// What a verdict means, for messages: "good", "missing end byte", ...
std::string describe_image_check(const ImageCheck& check);

}  // namespace kt
