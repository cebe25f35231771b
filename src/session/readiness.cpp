// How ready the candidate is: many examinations in sections drawn as the
// real one draws them, each statement right with the chance its record
// gives (a guess when unseen), and the share that pass.
#include <utility>

#include "record/record.h"
#include "session/session.h"

namespace kt {

namespace {

// A group's run of positions and what the examination takes from it.
struct Pool {
    int16_t first;
    int16_t size;
    int16_t share;
    int8_t section;
};

// The program's own generator, so that one record always gives one figure.
struct Xorshift {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
};

struct Estimate {
    Pool pools[2 * MAX_GROUPS];
    int pool_count;
    double chance[MAX_STATEMENTS];
    int16_t order[MAX_STATEMENTS];  // each group's run shuffled in place
};
// The simulation's work space, 30 KB: in the zeroed data rather than on the
// stack of a screen's key loop, and remade at every estimate.
Estimate estimate;

void gather_pools() {
    estimate.pool_count = 0;
    for (int section = 0; section < SECTION_COUNT; ++section) {
        const int part = EXAM_SECTIONS[section].part;
        int16_t shares[MAX_GROUPS];
        section_shares(section, shares);
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            if (shares[g] == 0) continue;
            estimate.pools[estimate.pool_count++] = {static_cast<int16_t>(group_first_position(part, g)),
                                                     the_module.group_statement_count[part][g], shares[g],
                                                     static_cast<int8_t>(section)};
        }
    }
}

bool one_draw_passes(Xorshift& random) {
    SectionScore scores[SECTION_COUNT] = {};
    for (int p = 0; p < estimate.pool_count; ++p) {
        const Pool& pool = estimate.pools[p];
        int16_t* run = estimate.order + pool.first;
        for (int k = 0; k < pool.share; ++k) {
            const int j = k + static_cast<int>(random.next() % static_cast<uint32_t>(pool.size - k));
            std::swap(run[k], run[j]);
            SectionScore& score = scores[pool.section];
            ++score.count;
            if (random.unit() < estimate.chance[run[k]]) ++score.correct;
        }
    }
    return verdict_reasons(scores) == 0;
}

}  // namespace

int pass_chance_percent(int draws, uint32_t seed) {
    if (draws <= 0) return 0;
    gather_pools();
    for (int i = 0; i < the_module.statement_count; ++i) {
        estimate.chance[i] = right_chance(entry_at(i));
        estimate.order[i] = static_cast<int16_t>(i);
    }
    Xorshift random{seed == 0 ? 1u : seed};
    int passed = 0;
    for (int d = 0; d < draws; ++d) passed += one_draw_passes(random);
    return (passed * 100 + draws / 2) / draws;
}

}  // namespace kt
