// Study and examination runs: part choice and selection, pages, answer
// entry, the explanation and reference popups, scoring and review.
#pragma once

#include <cstdint>

#include "module/module.h"

namespace kt {

enum SessionType : int16_t {
    SESSION_EACH_ONCE = 0,
    SESSION_BROWSE = 1,
    SESSION_EXAM = 2,
    SESSION_CHOOSE = 3,
    SESSION_SECTIONS = 4,  // the 60-statement examination in three sections
    SESSION_PRACTICE = 5,  // statements chosen by the candidate's record
    SESSION_TYPE_COUNT
};

constexpr int BROWSE_PER_PART = 50;
constexpr int PAGE_ROW_BUDGET = 22;
extern const int16_t EXAM_COMPOSITION[2][MAX_GROUPS];

constexpr int GRADE_BUFFER_SIZE = 27;
constexpr int16_t PRACTICE_ALL = -1;
enum FirstTry : int8_t { FIRST_TRY_NONE, FIRST_TRY_RIGHT, FIRST_TRY_WRONG };

// A run: its type and parts, the selection with the page of each of its
// statements, the per-group counts drawn, and the few values kept from one
// run to the next.
struct SessionState {
    int16_t session_type = SESSION_EACH_ONCE;
    int16_t chosen_parts[2] = {};
    int16_t chosen_part_count = 0;
    int16_t selection[MAX_STATEMENTS] = {};
    int16_t selection_count = 0;
    int16_t selection_page[MAX_STATEMENTS] = {};
    int16_t page_count = 0;
    int16_t drawn_count[2][MAX_GROUPS] = {};
    // The row of the answer box whose explanation the page loop showed last;
    // the page drawn again puts the cursor there.
    int16_t explanation_row = 0;
    char grade_buffer[GRADE_BUFFER_SIZE] = {};
    // The group that practice chosen by the record takes from (part *
    // MAX_GROUPS + group index), or PRACTICE_ALL.
    int16_t practice_group = PRACTICE_ALL;
    // The first answer to each statement of the selection, by its place
    // there: the record counts only that one.
    int8_t first_try[MAX_STATEMENTS] = {};
};
// The run in progress, or the last one.
extern SessionState session;

constexpr int PARTS_ESCAPED = -1;
int choose_parts();  // the count chosen, or PARTS_ESCAPED, none chosen
int build_selection(int type);  // the page count, or PARTS_ESCAPED
// "No statements found", and the pause to read it.
constexpr int NOTHING_FOUND_PAUSE_MS = 5000;
void say_nothing_found();
void draw_exam();
// Appends want different statements, in the order drawn, of the group whose
// n statements begin at position first of the index.
void draw_from_group(int first, int n, int want);
int keep_marked_statements();

// ---- The examination in three sections -------------------------------------
// Emergency traffic and station safety (the traffic part's group at
// PENALTY_GROUP_INDEX), the regulations, and the rest of the traffic part,
// in this order on the pages and the sheets.
enum ExamSection : int { SECTION_SAFETY, SECTION_REGULATIONS, SECTION_TRAFFIC, SECTION_COUNT };
struct ExamSectionRow {
    int8_t part;
    int16_t size;  // statements drawn for it
};
inline constexpr ExamSectionRow EXAM_SECTIONS[SECTION_COUNT] = {
    {PART_TRAFFIC, 15},
    {PART_REGULATIONS, 25},
    {PART_TRAFFIC, 20},
};
constexpr int SECTIONS_TOTAL = 60;
static_assert(EXAM_SECTIONS[0].size + EXAM_SECTIONS[1].size + EXAM_SECTIONS[2].size == SECTIONS_TOTAL,
              "the sections make up the examination");
constexpr int SECTIONS_PASS_MARK = 45;   // correct answers needed
constexpr int SAFETY_ERRORS_ALLOWED = 4;

// The section of a group of a part.
int section_of(int part, int group);
// True when this run's selection is the examination in sections.
bool sectioned_run();
// Both parts are needed; a missing one is named, and false returned.
bool sections_loaded();
// Shares out count over the groups 0 .. groups - 1 by weight, by largest
// remainders, giving no group more than its size; what a group cannot give
// goes to the others. Returns the number shared out.
int apportion(int count, const int16_t* weights, const int16_t* sizes, int groups, int16_t* shares);
void draw_sections();
// How many statements the examination draws from each group of the
// section's part (0 for the groups of other sections).
void section_shares(int section, int16_t shares[MAX_GROUPS]);
// The first position of a group of a part, or statement_count.
int group_first_position(int part, int group);

struct SectionScore {
    int16_t count;    // statements of the section in the selection
    int16_t correct;  // of them answered correctly
};
// Why an examination in sections failed: none of these bits, it passed.
constexpr int FAILED_ON_TOTAL = 1;
constexpr int FAILED_ON_SAFETY = 2;
void score_sections(SectionScore scores[SECTION_COUNT]);
int verdict_reasons(const SectionScore scores[SECTION_COUNT]);
// The results screen; returns the number of statements not answered
// correctly (0 without a screen when the selection is empty).
int show_verdict();

// ---- Practice chosen by the record ----------------------------------------------
constexpr int PRACTICE_SIZE = 20;
void draw_practice();
// The record takes the first answer a practice run gets for the statement
// at place at of the selection.
void note_first_try(int at, bool right);
// The record takes the answers of a checked examination, and the verdict
// of one in sections.
void note_checked_answers();
// The results of practice: how many were right at the first try.
int show_first_try_score();
// The progress screen of the menu: the record of the loaded module, and
// practice chosen by it.
void show_progress();
// The chance in per cent to pass the examination in sections now: the share
// of draws many simulated examinations that pass, each statement right with
// the chance its record gives. The seed makes it the same every time.
constexpr int PASS_ESTIMATE_DRAWS = 2000;
constexpr uint32_t PASS_ESTIMATE_SEED = 0x4b4d;
int pass_chance_percent(int draws, uint32_t seed);

// ---- Pages -------------------------------------------------------------------
constexpr int ANSWER_MARK_COLUMN = 3;  // the middle of a statement's answer box
void draw_answer_box(int row, char mark, ColorRole role);
int show_statement_text(int row, const char* text, ColorRole role);
int show_statement(int row, StatementRecord& record, bool show_correct);
int show_page(int page, int start_mode, int help_index);
// Row 1 of a page: the group's title and the page number.
void show_page_heading(const StatementRecord& first, int page);

// ---- Answer entry and navigation -----------------------------------------------
constexpr int START_AT_FIRST = 0;
constexpr int START_AT_EXPLAINED = 1;
constexpr int START_AT_LAST = 2;

// What ended a page: Esc, F10 or a page key, or an explanation that was
// shown and asks for the page to be drawn again.
constexpr int PAGE_EXIT_ESC = KEY_ESC;
constexpr int PAGE_EXIT_EXPLAINED = '!';
constexpr int PAGE_EXIT_F10 = SCAN_F10;
constexpr int PAGE_EXIT_HOME = SCAN_HOME;
constexpr int PAGE_EXIT_PGUP = SCAN_PGUP;
constexpr int PAGE_EXIT_END = SCAN_END;
constexpr int PAGE_EXIT_PGDN = SCAN_PGDN;
constexpr int PAGE_EXIT_PGUP_TO_LAST = 0x100 | SCAN_PGUP;  // Up or Shift-Tab off the first statement

int run_session(int type);
int answer_page(int page, int start_mode, int help_index);
void clear_answers();
// Statements of the selection with an answer or a mark.
int answered_in_run();

// ---- Popups ------------------------------------------------------------------------
// after_wrong_sign: practice took a wrong sign, and the window says so first.
int show_explanation(int help_index, const StatementRecord& record, bool after_wrong_sign = false);
void show_reference(const StatementRecord& record);

// ---- Scoring, results and review ----------------------------------------------------
constexpr int PENALTY_GROUP_INDEX = 6;

int score_part(int16_t* scores, int part);
const char* grade_word(int width, int score, int maximum);
int show_results();
void offer_review();

}  // namespace kt
