// The chance to pass the examination in sections, estimated from records
// made by hand: all right, all wrong, nothing seen, and a weak first section.
#include <gtest/gtest.h>

#include "record/record.h"
#include "session/session.h"
#include "support/case_name.h"
#include "support/fresh_record.h"
#include "support/module_fixture.h"

namespace kt {
namespace {

// Regulations: two groups of 20. Traffic: seven groups of 20, the seventh
// (index 6) the emergency group, section 1.
class Readiness : public ::testing::Test {
protected:
    void SetUp() override {
        test::clear_fixture_module();
        test::load_fixture_part(PART_REGULATIONS, {{1, 20}, {2, 20}});
        test::load_fixture_part(PART_TRAFFIC, {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {6, 20}, {7, 20}});
        reset_record();
        candidate_record.status = RECORD_NO_PLACE;
        attach_record(LANG_FI);
    }
    void TearDown() override {
        reset_record();
        test::clear_fixture_module();
    }
    // Every statement of the section answered right times over (or wrong).
    static void answer_section(int section, bool right, int times = RECORD_RECENT_ANSWERS) {
        for (int i = 0; i < the_module.statement_count; ++i) {
            const StatementRecord& s = statement_index[i];
            if (section_of(s.part, s.group_index) != section) continue;
            for (int t = 0; t < times; ++t) note_answer(i, right, 1000 + t);
        }
    }
    static int estimate() { return pass_chance_percent(PASS_ESTIMATE_DRAWS, PASS_ESTIMATE_SEED); }
};

struct ReadinessCase {
    const char* name;
    int right_sections;  // bit s: section s answered right, else wrong; -1 nothing seen
    int low, high;       // the estimate lies within, in per cent
};

class ReadinessFrom : public Readiness, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(ReadinessFrom, HandMadeRecord) {
    const ReadinessCase& c = GetParam();
    if (c.right_sections >= 0)
        for (int s = 0; s < SECTION_COUNT; ++s) answer_section(s, (c.right_sections >> s) & 1);
    const int percent = estimate();
    EXPECT_GE(percent, c.low);
    EXPECT_LE(percent, c.high);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadinessFrom, ::testing::Values(
    ReadinessCase{"all_right", 0b111, 97, 100},
    ReadinessCase{"all_wrong", 0b000, 0, 1},
    ReadinessCase{"nothing_seen_is_guessing", -1, 0, 1},
    ReadinessCase{"section_1_weak_the_rest_strong", 0b110, 0, 49},
    ReadinessCase{"only_section_1_strong", 0b001, 0, 1}),
    test::CaseName{});

TEST_F(Readiness, OneRecordGivesOneFigure) {
    answer_section(SECTION_SAFETY, true, 2);
    answer_section(SECTION_REGULATIONS, true, 1);
    answer_section(SECTION_TRAFFIC, false, 1);
    const int first = estimate();
    EXPECT_EQ(estimate(), first);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
}

TEST_F(Readiness, ASingleRightAnswerIsNotYetCertainty) {
    for (int s = 0; s < SECTION_COUNT; ++s) answer_section(s, true, 1);
    const int once = estimate();
    for (int s = 0; s < SECTION_COUNT; ++s) answer_section(s, true, 3);
    EXPECT_LT(once, estimate());
}

}  // namespace
}  // namespace kt
