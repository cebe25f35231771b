// The in-memory module: one index of all statements of both parts, the
// group tables, the identification of each part, and one text store per part.
#pragma once

#include <cstdint>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

enum ModulePart : int8_t { PART_REGULATIONS = 0, PART_TRAFFIC = 1 };

constexpr int MAX_STATEMENTS = 3000;
constexpr int MAX_GROUPS = 15;
constexpr int TEXT_STORE_SLACK = 4096;
constexpr int GROUP_TITLE_MAX = 31;

struct StatementRecord {
    int8_t part;
    int8_t group_index;
    int16_t statement_number;
    char correct_answer;
    int8_t line_count;
    char* text;
    char* explanation;   // nullptr: none
    int16_t answer_row;
    char user_answer;
};

struct GroupEntry {
    int16_t group_number;
    char* title;         // nullptr: none
};

// The index of both parts' statements. It is the module's largest table:
// it lives apart from the module's state so that it stays in the zeroed data
// rather than in the program file; statement_count says how much of it holds.
extern StatementRecord statement_index[MAX_STATEMENTS];

// The module between two loads: its groups, the identification and text
// store of each part, and where the load that built it stands.
struct ModuleState {
    int16_t statement_count = 0;
    int16_t group_count[2] = {0, 0};
    GroupEntry group_table[2][MAX_GROUPS] = {};
    int16_t group_statement_count[2][MAX_GROUPS] = {};
    char* text_store[2] = {nullptr, nullptr};  // nullptr: none
    int32_t part_file_length[2] = {-1, -1};    // -1: absent
    char part_identifier[2][PART_IDENTIFIER_MAX + 1] = {};
    char part_version[2][PART_VERSION_MAX + 1] = {};
    // The group whose statements are being counted; -1: none yet.
    int16_t pending_group_number = -1;
};
// The one module the program holds.
extern ModuleState the_module;

extern const char* const statement_file_name[2][2];  // [part][language]
inline constexpr const TextPair* part_title = T_PART_TITLES;  // [part]

void clear_part(int part);
// The first step of every load: the stores given back, a fresh module and
// an empty index.
void clear_module();

// ---- Loader ------------------------------------------------------------------
inline constexpr const char* LOAD_INDENT = "          ";  // 10 blanks

// A part that ran over (too many groups or statements, a full store) ends
// with a note below its total.
constexpr int LOAD_NOTE_SIZE = 96;
// What a load found beside the module, and how it ended: the load screen
// draws each part's total and note, and the lines-cut warning, from it.
struct PartReport {
    int total = 0;      // statements kept
    char note[LOAD_NOTE_SIZE] = "";  // what was left out, shown below the total
    bool explanation_dropped = false;  // said below the total, on a row of its own
};
constexpr int LOAD_REJECTED = -1;
struct LoadReport {
    PartReport parts[2];
    int16_t loaded = 0;  // bits: 1 regulations, 2 traffic, once the load is through
    int16_t lines_cut = 0;
    bool interrupted = false;  // stopped with Esc
    // A file failed the integrity test (datafile.rejected): the screen is
    // left as it stood then, for the shell to end the program.
    bool rejected = false;
    // Bits: 1 regulations, 2 traffic; 0 after Esc; LOAD_REJECTED.
    int status() const;
};
LoadReport load_module(int language);
// Loads again with the texts broken into lines of width (SCREEN_LINE_WIDTH
// or WORD_LINE_WIDTH); the width stays for every later load.
LoadReport reload_module(int language, int width);
// Draws the introduction above the part windows; returns its last row.
int begin_load_screen();
void close_group(int part);
// The current group's title, if it has one, is cut in the store to
// GROUP_TITLE_MAX characters, so that pages, results and papers show what
// the load screen showed, and printed in the group column.
void cut_and_print_group_title(int part);
int delete_screen_line(int row);

}  // namespace kt
