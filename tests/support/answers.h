// Selections and answers set directly, for scoring and results: positions
// into the selection, and answers right, wrong or empty.
#pragma once

#include <vector>

#include "session/session.h"

namespace kt::test {

// The positions become the selection, in order, each counted as drawn
// from its group.
inline void select_positions(const std::vector<int>& positions) {
    session.selection_count = 0;
    for (int p : positions) {
        session.selection[session.selection_count++] = static_cast<int16_t>(p);
        const StatementRecord& r = statement_index[p];
        ++session.drawn_count[r.part][r.group_index];
    }
}

inline void answer_right(int position) {
    statement_index[position].user_answer = statement_index[position].correct_answer;
}

inline void answer_wrong(int position) {
    StatementRecord& r = statement_index[position];
    r.user_answer = r.correct_answer == '+' ? '-' : '+';
}

// The answers of the emergency-traffic example from position first: two
// wrong signs, one empty, three correct.
inline void answer_six(int first) {
    answer_wrong(first);
    answer_wrong(first + 1);
    statement_index[first + 2].user_answer = '?';
    for (int i = 3; i < 6; ++i) answer_right(first + i);
}

}  // namespace kt::test
