// The examination as it is sat today: 60 statements in three sections,
// each spread over its groups in proportion to the composition table.
#include <cstring>

#include "console/texts.h"
#include "session/session.h"

namespace kt {

int section_of(int part, int group) {
    if (part == PART_REGULATIONS) return SECTION_REGULATIONS;
    return group == PENALTY_GROUP_INDEX ? SECTION_SAFETY : SECTION_TRAFFIC;
}

bool sectioned_run() { return session.session_type == SESSION_SECTIONS; }

bool sections_loaded() {
    bool both = true;
    for (int part = 0; part < 2; ++part) {
        if (the_module.part_file_length[part] != -1) continue;
        show_error(0, "%s %s\r\n", tr(T_SECTIONS_PART_MISSING), tr(T_PART_TITLES[part]));
        both = false;
    }
    if (!both) delay(MESSAGE_PAUSE_MS);
    return both;
}

// The one that gets the next statement left over: the largest remainder,
// on a tie the larger weight, then the earlier group.
static int largest_remainder(const int32_t* remainders, const int16_t* weights, int groups) {
    int best = -1;
    for (int g = 0; g < groups; ++g) {
        if (remainders[g] < 0) continue;
        if (best < 0 || remainders[g] > remainders[best] ||
            (remainders[g] == remainders[best] && weights[g] > weights[best]))
            best = g;
    }
    return best;
}

// Largest remainders over the open groups alone: count * weight / sum,
// rounded down, and one more each for the largest remainders.
static void share_by_weight(int count, const int16_t* weights, const bool* open, int groups,
                            int16_t* shares) {
    int32_t sum = 0;
    for (int g = 0; g < groups; ++g)
        if (open[g]) sum += weights[g];
    // Open groups that the table gives nothing share alike.
    int16_t alike[MAX_GROUPS];
    const int16_t* w = weights;
    if (sum == 0) {
        for (int g = 0; g < groups; ++g) alike[g] = 1;
        for (int g = 0; g < groups; ++g)
            if (open[g]) ++sum;
        w = alike;
    }
    int32_t remainders[MAX_GROUPS];
    int given = 0;
    for (int g = 0; g < groups; ++g) {
        remainders[g] = -1;
        if (!open[g]) continue;
        shares[g] = static_cast<int16_t>(int32_t{count} * w[g] / sum);
        remainders[g] = int32_t{count} * w[g] % sum;
        given += shares[g];
    }
    for (; given < count; ++given) {
        int g = largest_remainder(remainders, w, groups);
        ++shares[g];
        remainders[g] = -1;
    }
}

int apportion(int count, const int16_t* weights, const int16_t* sizes, int groups, int16_t* shares) {
    // A group that cannot give its share gives all it has, and the share is
    // worked out again over the others; each round closes at least one group.
    bool open[MAX_GROUPS];
    for (int g = 0; g < groups; ++g) open[g] = sizes[g] > 0;
    for (;;) {
        int left = count;
        int open_count = 0;
        for (int g = 0; g < groups; ++g) {
            shares[g] = open[g] ? 0 : sizes[g];
            if (open[g])
                ++open_count;
            else
                left -= sizes[g];
        }
        if (open_count == 0 || left <= 0) return count - (left > 0 ? left : 0);
        share_by_weight(left, weights, open, groups, shares);
        bool closed = false;
        for (int g = 0; g < groups; ++g) {
            if (!open[g] || shares[g] < sizes[g]) continue;
            // Exactly its size is no shortfall, but the group is used up.
            closed |= shares[g] > sizes[g];
            open[g] = false;
        }
        if (!closed) return count;
    }
}

int group_first_position(int part, int group) {
    for (int i = 0; i < the_module.statement_count; ++i)
        if (statement_index[i].part == part && statement_index[i].group_index == group) return i;
    return the_module.statement_count;
}

void section_shares(int section, int16_t shares[MAX_GROUPS]) {
    const int part = EXAM_SECTIONS[section].part;
    int16_t weights[MAX_GROUPS] = {};
    int16_t sizes[MAX_GROUPS] = {};
    for (int g = 0; g < MAX_GROUPS; ++g) shares[g] = 0;
    for (int g = 0; g < the_module.group_count[part]; ++g) {
        if (section_of(part, g) != section) continue;
        weights[g] = EXAM_COMPOSITION[part][g];
        sizes[g] = the_module.group_statement_count[part][g];
    }
    apportion(EXAM_SECTIONS[section].size, weights, sizes, the_module.group_count[part], shares);
}

static void draw_section(int section) {
    const int part = EXAM_SECTIONS[section].part;
    int16_t shares[MAX_GROUPS];
    section_shares(section, shares);
    for (int g = 0; g < the_module.group_count[part]; ++g) {
        if (shares[g] == 0) continue;
        session.drawn_count[part][g] = shares[g];
        draw_from_group(group_first_position(part, g), the_module.group_statement_count[part][g], shares[g]);
    }
}

void draw_sections() {
    session.selection_count = 0;
    std::memset(session.drawn_count, 0, sizeof session.drawn_count);
    for (int section = 0; section < SECTION_COUNT; ++section) draw_section(section);
}

}  // namespace kt
