// What the record makes of a statement: when it is due again (spaced
// repetition: a wrong answer at once, each right answer in a row doubles
// the wait), the chance of a right answer, and the order of practice.
#include <algorithm>

#include "record/record.h"

namespace kt {

namespace {

constexpr int64_t FIRST_WAIT_S = 24 * 60 * 60;  // a day after the first right answer
constexpr int LONGEST_DOUBLING = RECORD_RECENT_ANSWERS - 1;
// The record's answers weigh against one guess: a single right answer
// is not yet certainty.
constexpr double GUESSES_WEIGHED = 1.0;

// The order of practice: wrong most recently first, never seen next,
// then the earliest due; the index order breaks ties.
enum PracticeClass : int8_t { WRONG_LAST, NEVER_SEEN_YET, RIGHT_LAST };

using PracticeKey = RecordState::PracticeKey;

bool practice_first(const PracticeKey& a, const PracticeKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.order != b.order) return a.order < b.order;
    return a.position < b.position;
}

PracticeKey key_of(int16_t position) {
    const RecordEntry* e = entry_at(position);
    if (e == nullptr || e->recent_count == 0) return {NEVER_SEEN_YET, 0, position};
    if (!last_right(*e)) return {WRONG_LAST, -e->last_seen, position};
    return {RIGHT_LAST, due_time(*e), position};
}

}  // namespace

int right_streak(const RecordEntry& entry) {
    int n = 0;
    while (n < entry.recent_count && (entry.recent >> n) & 1) ++n;
    return n;
}

bool last_right(const RecordEntry& entry) { return entry.recent_count > 0 && (entry.recent & 1); }

int64_t due_time(const RecordEntry& entry) {
    const int streak = right_streak(entry);
    if (streak == 0) return entry.last_seen;
    return entry.last_seen + (FIRST_WAIT_S << std::min(streak - 1, LONGEST_DOUBLING));
}

bool is_due(const RecordEntry& entry, int64_t now) {
    return entry.recent_count > 0 && due_time(entry) <= now;
}

double right_chance(const RecordEntry* entry) {
    if (entry == nullptr || entry->recent_count == 0) return GUESS_CHANCE;
    int right = 0;
    for (int bit = 0; bit < entry->recent_count; ++bit) right += (entry->recent >> bit) & 1;
    return (right + GUESS_CHANCE * GUESSES_WEIGHED) / (entry->recent_count + GUESSES_WEIGHED);
}

int choose_for_practice(const int16_t* candidates, int count, int want, int16_t* chosen) {
    count = std::clamp(count, 0, MAX_STATEMENTS);
    want = std::clamp(want, 0, count);
    PracticeKey* keys = candidate_record.practice_keys;
    for (int i = 0; i < count; ++i) keys[i] = key_of(candidates[i]);
    std::partial_sort(keys, keys + want, keys + count, practice_first);
    for (int i = 0; i < want; ++i) chosen[i] = keys[i].position;
    return want;
}

}  // namespace kt
