// The candidate's record: for each statement met, how often it was
// answered, whether its last answers were right and when it was last seen,
// and each examination in sections with its scores and verdict. It is the
// only state kept between runs: read once at the start, written whole
// after each change (record/file.cpp, the format in README).
#pragma once

#include <cstdint>

#include "module/module.h"

namespace kt {

constexpr int RECORD_FORMAT_VERSION = 1;
constexpr char RECORD_FILE_NAME[] = "record.txt";
constexpr char RECORD_ASIDE_NAME[] = "record.unreadable";  // a number after it when taken
constexpr int RECORD_MAX_ENTRIES = 8192;    // more than two modules' worth
constexpr int RECORD_MAX_MODULES = 16;
constexpr int RECORD_MAX_EXAMS = 200;       // the oldest go first
constexpr int RECORD_RECENT_ANSWERS = 8;    // how many of the last answers are kept
constexpr int RECORD_SECTIONS = 3;          // of the examination in sections
constexpr int RECORD_FILE_MAX = 1 << 20;    // far above 8192 lines
constexpr int RECORD_DATE_SIZE = 17;        // "2027-01-04 13:40" and the terminator
constexpr int64_t NEVER_SEEN = 0;

// One statement: its module, part and reference number (group number
// times 1000 plus its number in the group), what the record knows of it.
struct RecordEntry {
    int16_t module;       // index into the record's modules
    int8_t part;
    int32_t number;
    uint16_t answered;    // times answered
    uint8_t recent;       // the last answers, bit 0 the latest: 1 right
    uint8_t recent_count; // how many bits of recent hold answers
    int64_t last_seen;    // seconds since 1970, NEVER_SEEN
    uint32_t digest[2];   // of its text in each language (LANG_FI, LANG_SV); 0 not seen in it
};

struct ExamRecord {
    char date[RECORD_DATE_SIZE];
    int16_t correct[RECORD_SECTIONS];
    int16_t size[RECORD_SECTIONS];
    bool passed;
};

enum RecordStatus : int8_t {
    RECORD_OFF,       // KTENTTI_RECORD=off, or never opened: nothing is read or written
    RECORD_ON,
    RECORD_NO_PLACE,  // the system gives no folder: kept for this run only
};

struct RecordState {
    RecordStatus status;
    bool save_failed;  // the last write did not reach the file
    char modules[RECORD_MAX_MODULES][PART_IDENTIFIER_MAX + 1];
    int16_t module_count;
    RecordEntry entries[RECORD_MAX_ENTRIES];
    int32_t entry_count;
    ExamRecord exams[RECORD_MAX_EXAMS];
    int16_t exam_count;
    // The entry of each loaded statement by its position, -1 while it has
    // none; attach_record fills it after every load.
    int32_t entry_of[MAX_STATEMENTS];

    // Working room, kept here rather than on the stack (the web edition's
    // is small): the entries by their statements since the last attach,
    // the order of practice, and the file's text.
    struct Lookup {
        int32_t slots[2 * RECORD_MAX_ENTRIES];  // a power of two, half empty at most
        int16_t language;
        int16_t module_of_part[2];  // -1: the part's module is not in the record yet
    } lookup;
    struct PracticeKey {
        int8_t kind;
        int64_t order;  // within the kind, smaller first
        int16_t position;
    } practice_keys[MAX_STATEMENTS];
    char text[RECORD_FILE_MAX];
};

// The one record of the program.
extern RecordState candidate_record;
// The record closed and empty, with the status given.
void fresh_record(RecordStatus status);

// ---- The file -----------------------------------------------------------------------
// Reads the record once: nothing when KTENTTI_RECORD is off; a record that
// cannot be read is set aside under its own name and a fresh one begun,
// and the one line saying so is in message (empty otherwise, CP437).
constexpr int RECORD_MESSAGE_SIZE = 160;
void open_record(char message[RECORD_MESSAGE_SIZE]);
// Writes the whole record when it is on; false when that failed, and
// save_failed says so until a write succeeds.
bool save_record();
// Forgets everything and writes the empty record.
bool clear_record();

// The text form: written into buf (its length, or -1 when it does not
// fit); read from text into state (false: not a record of this format).
int format_record(const RecordState& state, char* buf, int size);
bool parse_record(const char* text, int length, RecordState& state);

// ---- Statements -------------------------------------------------------------------
// Finds or makes the entries of the loaded module's statements in the
// language of its texts; one whose text differs from the digest kept for
// that language starts afresh.
void attach_record(int language);
uint32_t text_digest(const char* text);
// The entry of a loaded statement, or nullptr while it has none.
const RecordEntry* entry_at(int position);
// One answer to the statement at position: right or not, at time now.
void note_answer(int position, bool right, int64_t now);
// An examination in sections, as its verdict found it.
void note_exam(int64_t now, const int16_t correct[RECORD_SECTIONS], const int16_t size[RECORD_SECTIONS],
               bool passed);

// ---- What the record says of a statement ----------------------------------------------
// Right answers in a row, the latest first.
int right_streak(const RecordEntry& entry);
bool last_right(const RecordEntry& entry);
// When it is due again: at once after a wrong answer, later the longer
// its run of right answers.
int64_t due_time(const RecordEntry& entry);
bool is_due(const RecordEntry& entry, int64_t now);
// The chance of a right answer that the record gives; unseen: the guess.
constexpr double GUESS_CHANCE = 0.5;
double right_chance(const RecordEntry* entry);
// Chooses up to want positions of the candidates for practice (wrong most
// recently first, then unseen, then the longest due), into chosen; returns
// how many.
int choose_for_practice(const int16_t* candidates, int count, int want, int16_t* chosen);

}  // namespace kt
