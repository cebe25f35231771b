// The globals of a run: its type and parts, the selection with its pages,
// the per-group counts, and the few values kept from one run to the next.
#include <cstring>

#include "session/session.h"

namespace kt {

// How many statements the examination takes from each group.
const int16_t EXAM_COMPOSITION[2][MAX_GROUPS] = {
    {5, 2, 2, 8, 5, 8, 2, 1, 6, 5, 3, 2, 1, 0, 0},
    {6, 1, 3, 4, 6, 6, 6, 4, 5, 5, 4, 0, 0, 0, 0},
};

int16_t session_type = SESSION_EACH_ONCE;
int16_t chosen_parts[2] = {};
int16_t chosen_part_count = 0;
int16_t selection[MAX_STATEMENTS] = {};
int16_t selection_count = 0;
int16_t selection_page[MAX_STATEMENTS] = {};
int16_t page_count = 0;
int16_t drawn_count[2][MAX_GROUPS] = {};
int16_t explanation_row = 0;
int16_t practice_group = PRACTICE_ALL;
int8_t first_try[MAX_STATEMENTS] = {};
char grade_buffer[GRADE_BUFFER_SIZE] = {};

void reset_session() {
    session_type = SESSION_EACH_ONCE;
    chosen_parts[0] = chosen_parts[1] = 0;
    chosen_part_count = 0;
    std::memset(selection, 0, sizeof selection);
    selection_count = 0;
    std::memset(selection_page, 0, sizeof selection_page);
    page_count = 0;
    std::memset(drawn_count, 0, sizeof drawn_count);
    explanation_row = 0;
    practice_group = PRACTICE_ALL;
    std::memset(first_try, 0, sizeof first_try);
    std::memset(grade_buffer, 0, sizeof grade_buffer);
}

}  // namespace kt
