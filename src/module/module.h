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

extern StatementRecord statement_index[MAX_STATEMENTS];
extern int16_t statement_count;
extern int16_t group_count[2];
extern GroupEntry group_table[2][MAX_GROUPS];
extern int16_t group_statement_count[2][MAX_GROUPS];
extern char* text_store[2];              // nullptr: none
extern int32_t part_file_length[2];      // -1: absent
extern char part_identifier[2][PART_IDENTIFIER_MAX + 1];
extern char part_version[2][PART_VERSION_MAX + 1];

extern const char* const statement_file_name[2][2];  // [part][language]
inline constexpr const TextPair* part_title = T_PART_TITLES;  // [part]

void clear_part(int part);
// The first step of every load; it also puts every other global of this
// folder back to its initial value, so tests use it as the folder's reset.
void reset_module();

// ---- Loader ------------------------------------------------------------------
inline constexpr const char* LOAD_INDENT = "          ";  // 10 blanks

extern int16_t pending_group_number;     // -1
extern int16_t load_interrupted;         // 0; 1 when the last load was stopped with Esc

int load_module(int language);           // bits: 1 regulations, 2 traffic
// Loads again with the texts broken into lines of width (SCREEN_LINE_WIDTH
// or WORD_LINE_WIDTH); the width stays for every later load.
int reload_module(int language, int width);
// Draws the introduction above the part windows; returns its last row.
int begin_load_screen();
void close_group(int part);
// The current group's title, if it has one, is cut in the store to
// GROUP_TITLE_MAX characters, so that pages, results and papers show what
// the load screen showed, and printed in the group column.
void cut_and_print_group_title(int part);
int delete_screen_line(int row);
// A part that ran over (too many groups or statements, a full store) ends
// with a note below its total.
constexpr int LOAD_NOTE_SIZE = 96;

}  // namespace kt
