// The examination in three sections: the shares by largest remainders, the
// draw on small modules, and passed or failed by the two rules.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/texts.h"
#include "session/session.h"
#include "support/answers.h"
#include "support/module_fixture.h"
#include "support/session_screen.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

using test::FixtureGroup;
using test::load_fixture_part;
using test::row_utf8;

// ---- apportion ------------------------------------------------------------------

struct ShareCase {
    const char* name;
    int count;
    std::vector<int16_t> weights;
    std::vector<int16_t> sizes;
    std::vector<int16_t> shares;
    int given;
};

class Shares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Shares, ByLargestRemainders) {
    const ShareCase& c = GetParam();
    std::vector<int16_t> shares(c.weights.size(), -1);
    EXPECT_EQ(apportion(c.count, c.weights.data(), c.sizes.data(), static_cast<int>(c.weights.size()),
                        shares.data()),
              c.given);
    EXPECT_EQ(shares, c.shares);
}

constexpr int16_t BIG = 100;

INSTANTIATE_TEST_SUITE_P(Table, Shares, ::testing::Values(
    // Half of each regulations draw: six remainders of one half for three
    // statements; the larger weights win the tie.
    ShareCase{"regulations_row", 25, {5, 2, 2, 8, 5, 8, 2, 1, 6, 5, 3, 2, 1, 0, 0},
              {BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG, BIG},
              {3, 1, 1, 4, 3, 4, 1, 0, 3, 3, 1, 1, 0, 0, 0}, 25},
    // The traffic row without its emergency group (size 0: not in the section).
    ShareCase{"traffic_row_without_safety", 20, {6, 1, 3, 4, 6, 6, 0, 4, 5, 5, 4},
              {BIG, BIG, BIG, BIG, BIG, BIG, 0, BIG, BIG, BIG, BIG},
              {3, 0, 1, 2, 3, 3, 0, 2, 2, 2, 2}, 20},
    ShareCase{"one_group_takes_all", 15, {6}, {BIG}, {15}, 15},
    ShareCase{"ties_of_equal_weight_go_to_the_earlier", 5, {1, 1, 1}, {BIG, BIG, BIG}, {2, 2, 1}, 5},
    // Group 0 gives its one; its other two come from the others by weight.
    ShareCase{"short_group_filled_from_the_others", 8, {2, 1, 1}, {1, BIG, BIG}, {1, 4, 3}, 8},
    ShareCase{"exactly_its_size_is_no_shortfall", 4, {1, 1}, {2, BIG}, {2, 2}, 4},
    ShareCase{"groups_the_table_gives_nothing_fill_last", 4, {1, 0}, {2, 5}, {2, 2}, 4},
    ShareCase{"no_weights_share_alike", 5, {0, 0, 0}, {BIG, BIG, BIG}, {2, 2, 1}, 5},
    ShareCase{"section_short_gives_everything", 10, {1, 1}, {2, 3}, {2, 3}, 5},
    ShareCase{"empty_groups_give_nothing", 3, {0, 0}, {0, 0}, {0, 0}, 0}),
    test::CaseName{});

// ---- The draw -------------------------------------------------------------------

// The group sizes of a module that holds exactly what the composition
// table draws, and 15 in the traffic part's emergency group.
std::vector<FixtureGroup> groups_of(const std::vector<int>& sizes) {
    std::vector<FixtureGroup> groups;
    for (size_t g = 0; g < sizes.size(); ++g) groups.push_back({static_cast<int>(g) + 1, sizes[g]});
    return groups;
}
const std::vector<int> REGULATIONS_EXACT = {5, 2, 2, 8, 5, 8, 2, 1, 6, 5, 3, 2, 1};
const std::vector<int> TRAFFIC_EXACT = {6, 1, 3, 4, 6, 6, 15, 4, 5, 5, 4};

class SectionsTest : public test::SessionScreenTest {
protected:
    void load(const std::vector<int>& regulations, const std::vector<int>& traffic) {
        load_fixture_part(PART_REGULATIONS, groups_of(regulations));
        load_fixture_part(PART_TRAFFIC, groups_of(traffic));
    }

    // The selection's sections in order, one number per entry.
    static std::vector<int> sections_in_order() {
        std::vector<int> out;
        for (int i = 0; i < session.selection_count; ++i) {
            const StatementRecord& r = statement_index[session.selection[i]];
            out.push_back(section_of(r.part, r.group_index));
        }
        return out;
    }

    static std::vector<int> drawn(int part) {
        return std::vector<int>(session.drawn_count[part], session.drawn_count[part] + the_module.group_count[part]);
    }

    // Each group's entries are its own statements, as many as drawn_count
    // says, all different.
    static void expect_consistent() {
        std::set<int> seen(session.selection, session.selection + session.selection_count);
        EXPECT_EQ(seen.size(), static_cast<size_t>(session.selection_count)) << "a statement drawn twice";
        int counted[2][MAX_GROUPS] = {};
        for (int i = 0; i < session.selection_count; ++i) {
            const StatementRecord& r = statement_index[session.selection[i]];
            ++counted[r.part][r.group_index];
        }
        for (int part = 0; part < 2; ++part)
            for (int g = 0; g < MAX_GROUPS; ++g)
                EXPECT_EQ(counted[part][g], session.drawn_count[part][g]) << part << "/" << g;
    }

    static std::vector<int> expected_order(int safety, int regulations, int traffic) {
        std::vector<int> order(static_cast<size_t>(safety), SECTION_SAFETY);
        order.insert(order.end(), static_cast<size_t>(regulations), SECTION_REGULATIONS);
        order.insert(order.end(), static_cast<size_t>(traffic), SECTION_TRAFFIC);
        return order;
    }
};

TEST_F(SectionsTest, ExactSharesInSectionOrder) {
    load(REGULATIONS_EXACT, TRAFFIC_EXACT);
    seed_random(99);
    EXPECT_GT(build_selection(SESSION_SECTIONS), 0);
    EXPECT_EQ(session.session_type, SESSION_SECTIONS);
    EXPECT_EQ(session.selection_count, SECTIONS_TOTAL);
    EXPECT_EQ(sections_in_order(), expected_order(15, 25, 20));
    EXPECT_EQ(drawn(PART_REGULATIONS), (std::vector<int>{3, 1, 1, 4, 3, 4, 1, 0, 3, 3, 1, 1, 0}));
    EXPECT_EQ(drawn(PART_TRAFFIC), (std::vector<int>{3, 0, 1, 2, 3, 3, 15, 2, 2, 2, 2}));
    expect_consistent();
    // Inside a section the groups follow in their order, each on its own pages.
    for (int i = 1; i < session.selection_count; ++i) {
        const StatementRecord& a = statement_index[session.selection[i - 1]];
        const StatementRecord& b = statement_index[session.selection[i]];
        if (section_of(a.part, a.group_index) == section_of(b.part, b.group_index)) {
            EXPECT_LE(a.group_index, b.group_index) << i;
        }
        if (a.part != b.part || a.group_index != b.group_index) {
            EXPECT_LT(session.selection_page[i - 1], session.selection_page[i]) << i;
        }
    }
}

TEST_F(SectionsTest, TheDrawDiffersFromRunToRun) {
    std::vector<int> big(13, 30);
    std::vector<int> traffic(11, 30);
    load(big, traffic);
    seed_random(1);
    build_selection(SESSION_SECTIONS);
    std::vector<int16_t> first(session.selection, session.selection + session.selection_count);
    build_selection(SESSION_SECTIONS);
    EXPECT_NE(std::vector<int16_t>(session.selection, session.selection + session.selection_count), first);
    expect_consistent();
}

TEST_F(SectionsTest, AShortGroupIsFilledFromItsSection) {
    std::vector<int> regulations = REGULATIONS_EXACT;
    std::vector<int> traffic = TRAFFIC_EXACT;
    regulations[0] = 1;  // its share is 3
    traffic[0] = 1;      // its share is 3
    for (int& n : regulations) n += n > 1 ? 10 : 0;
    for (int& n : traffic) n += n > 1 ? 10 : 0;
    load(regulations, traffic);
    build_selection(SESSION_SECTIONS);
    EXPECT_EQ(session.selection_count, SECTIONS_TOTAL);
    EXPECT_EQ(sections_in_order(), expected_order(15, 25, 20));
    EXPECT_EQ(session.drawn_count[PART_REGULATIONS][0], 1);
    EXPECT_EQ(session.drawn_count[PART_TRAFFIC][0], 1);
    expect_consistent();
}

TEST_F(SectionsTest, ASectionTheModuleCannotFillTakesWhatThereIs) {
    std::vector<int> traffic = TRAFFIC_EXACT;
    traffic[PENALTY_GROUP_INDEX] = 9;
    load(REGULATIONS_EXACT, traffic);
    build_selection(SESSION_SECTIONS);
    EXPECT_EQ(sections_in_order(), expected_order(9, 25, 20));
    expect_consistent();
}

TEST_F(SectionsTest, TrafficWithoutAnEmergencyGroupLeavesSectionOneEmpty) {
    load(REGULATIONS_EXACT, {6, 1, 3, 4, 6, 6});
    build_selection(SESSION_SECTIONS);
    // Only 26 traffic statements: all of them go to section 3, which wants 20.
    EXPECT_EQ(sections_in_order(), expected_order(0, 25, 20));
    expect_consistent();
}

struct MissingCase {
    const char* name;
    bool regulations, traffic;
    std::vector<const char*> named;  // the message rows
};

class MissingPart : public SectionsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPart, IsNamedAndStopsTheCommand) {
    const MissingCase& c = GetParam();
    if (c.regulations) load_fixture_part(PART_REGULATIONS, groups_of(REGULATIONS_EXACT));
    if (c.traffic) load_fixture_part(PART_TRAFFIC, groups_of(TRAFFIC_EXACT));
    EXPECT_EQ(sections_loaded(), c.named.empty());
    for (size_t i = 0; i < c.named.size(); ++i) {
        EXPECT_EQ(row_utf8(1 + static_cast<int>(i)), c.named[i]);
        EXPECT_EQ(test::attr_at(1, 1 + static_cast<int>(i)), LIGHTMAGENTA);
    }
    EXPECT_EQ(row_utf8(1 + static_cast<int>(c.named.size())), "");
    EXPECT_EQ(std::count(keys.waits.begin(), keys.waits.end(), MESSAGE_PAUSE_MS),
              c.named.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingPart, ::testing::Values(
    MissingCase{"both_loaded", true, true, {}},
    MissingCase{"traffic_missing", true, false,
                {"Tutkinto tarvitsee molemmat osat, puuttuu: RADIOAMATÖÖRILIIKENNE"}},
    MissingCase{"regulations_missing", false, true,
                {"Tutkinto tarvitsee molemmat osat, puuttuu: RADIOAMATÖÖRIMÄÄRÄYKSET"}},
    MissingCase{"both_missing", false, false,
                {"Tutkinto tarvitsee molemmat osat, puuttuu: RADIOAMATÖÖRIMÄÄRÄYKSET",
                 "Tutkinto tarvitsee molemmat osat, puuttuu: RADIOAMATÖÖRILIIKENNE"}}),
    test::CaseName{});

// ---- Passed or failed -------------------------------------------------------------

// Answers for a drawn examination of the exact module: in section 1 so many
// wrong signs and so many left empty, elsewhere so many wrong signs; every
// other statement answered correctly.
struct VerdictCase {
    const char* name;
    int safety_wrong;
    int safety_empty;
    int others_wrong;
    int correct;
    int reasons;
};

class Verdict : public SectionsTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdict, FollowsTheTwoRules) {
    const VerdictCase& c = GetParam();
    load(REGULATIONS_EXACT, TRAFFIC_EXACT);
    build_selection(SESSION_SECTIONS);
    ASSERT_EQ(session.selection_count, SECTIONS_TOTAL);
    int safety = 0, others = 0;
    for (int i = 0; i < session.selection_count; ++i) {
        int position = session.selection[i];
        const StatementRecord& r = statement_index[position];
        test::answer_right(position);
        if (section_of(r.part, r.group_index) == SECTION_SAFETY) {
            if (safety < c.safety_wrong)
                test::answer_wrong(position);
            else if (safety < c.safety_wrong + c.safety_empty)
                statement_index[position].user_answer = '?';
            ++safety;
        } else if (others++ < c.others_wrong) {
            test::answer_wrong(position);
        }
    }
    SectionScore scores[SECTION_COUNT];
    score_sections(scores);
    EXPECT_EQ(scores[SECTION_SAFETY].count, 15);
    EXPECT_EQ(scores[SECTION_REGULATIONS].count, 25);
    EXPECT_EQ(scores[SECTION_TRAFFIC].count, 20);
    EXPECT_EQ(scores[SECTION_SAFETY].correct, 15 - c.safety_wrong - c.safety_empty);
    EXPECT_EQ(scores[0].correct + scores[1].correct + scores[2].correct, c.correct);
    EXPECT_EQ(verdict_reasons(scores), c.reasons);
}

INSTANTIATE_TEST_SUITE_P(Table, Verdict, ::testing::Values(
    VerdictCase{"all_correct", 0, 0, 0, 60, 0},
    VerdictCase{"45_correct_with_four_errors_in_section_1", 4, 0, 11, 45, 0},
    VerdictCase{"44_correct_fails_on_the_total", 0, 0, 16, 44, FAILED_ON_TOTAL},
    VerdictCase{"55_correct_with_five_errors_in_section_1", 5, 0, 0, 55, FAILED_ON_SAFETY},
    VerdictCase{"an_empty_box_in_section_1_is_an_error", 4, 1, 0, 55, FAILED_ON_SAFETY},
    VerdictCase{"both_rules", 5, 0, 11, 44, FAILED_ON_TOTAL | FAILED_ON_SAFETY}),
    test::CaseName{});

TEST_F(SectionsTest, EmptyBoxesOutsideSectionOneCountAsErrorsOfTheTotal) {
    load(REGULATIONS_EXACT, TRAFFIC_EXACT);
    build_selection(SESSION_SECTIONS);
    for (int i = 0; i < session.selection_count; ++i) test::answer_right(session.selection[i]);
    // Sixteen left empty in sections 2 and 3: 44 correct.
    for (int i = 15; i < 31; ++i) statement_index[session.selection[i]].user_answer = '?';
    SectionScore scores[SECTION_COUNT];
    score_sections(scores);
    EXPECT_EQ(verdict_reasons(scores), FAILED_ON_TOTAL);
}

}  // namespace
}  // namespace kt
