// Scores per group with the emergency-traffic penalty, and the grade words.
#include <gtest/gtest.h>

#include <string>

#include "console/texts.h"
#include "session/session.h"
#include "support/answers.h"
#include "support/case_name.h"
#include "support/fresh_state.h"
#include "support/module_fixture.h"

namespace kt {
namespace {

using test::answer_six;
using test::load_fixture_part;
using test::select_positions;

class ScoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_console();
        reset_session();
        test::clear_fixture_module();
        console.ui_language = LANG_FI;
    }
    void TearDown() override { test::clear_fixture_module(); }
};

TEST_F(ScoringTest, EmergencyTrafficGroupCostsAPointPerWrongSign) {
    // Traffic groups at indexes 0..6, two statements each except 5 and 6.
    int first = load_fixture_part(PART_TRAFFIC, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
                                                 {6, 6}, {7, 6}});
    int group5 = first + 10, group6 = first + 16;
    answer_six(group5);
    answer_six(group6);
    select_positions({group6, group6 + 1, group6 + 2, group6 + 3, group6 + 4, group6 + 5,
            group5, group5 + 1, group5 + 2, group5 + 3, group5 + 4, group5 + 5});
    int16_t scores[MAX_GROUPS];
    for (auto& s : scores) s = 99;
    EXPECT_EQ(score_part(scores, PART_TRAFFIC), -2);
    EXPECT_EQ(scores[PENALTY_GROUP_INDEX], 1);
    EXPECT_EQ(scores[5], 3);  // the same answers elsewhere: no penalty
    for (int g = 0; g < 5; ++g) EXPECT_EQ(scores[g], 0) << g;
}

TEST_F(ScoringTest, PenaltyOnlyInTrafficAndNotForEmptyOrMarked) {
    // Group index 6 of regulations has no penalty.
    load_fixture_part(PART_REGULATIONS, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 4}});
    int first = load_fixture_part(PART_TRAFFIC, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
                                                 {7, 4}});
    // Regulations group 7 at 6..9, traffic group 7 at first + 6 .. first + 9.
    const char marks[4] = {'X', '?', '!', '+'};  // the last one wrong: correct is '-'
    for (int i = 0; i < 4; ++i) {
        statement_index[6 + i].user_answer = marks[i];
        statement_index[first + 6 + i].user_answer = marks[i];
    }
    select_positions({6, 7, 8, 9, first + 6, first + 7, first + 8, first + 9});
    int16_t scores[MAX_GROUPS];
    EXPECT_EQ(score_part(scores, PART_REGULATIONS), 0);
    EXPECT_EQ(scores[6], 0);
    EXPECT_EQ(score_part(scores, PART_TRAFFIC), -1);
    EXPECT_EQ(scores[6], -1);
}

TEST_F(ScoringTest, OnlyTheSelectedStatementsOfThePartCount) {
    load_fixture_part(PART_REGULATIONS, {{1, 4}});
    for (int i = 0; i < 4; ++i) statement_index[i].user_answer = statement_index[i].correct_answer;
    select_positions({0, 2});
    int16_t scores[MAX_GROUPS];
    EXPECT_EQ(score_part(scores, PART_REGULATIONS), 0);
    EXPECT_EQ(scores[0], 2);
    EXPECT_EQ(score_part(scores, PART_TRAFFIC), 0);
    EXPECT_EQ(scores[0], 0);
}

// ---- grade_word ---------------------------------------------------------------

struct GradeCase {
    const char* name;
    int language;
    int width, score, maximum;
    const char* word;  // UTF-8
};

std::string to_cp437(const char* utf8) {
    std::string out;
    std::string_view s(utf8);
    size_t pos = 0;
    while (pos < s.size()) {
        long cp = utf8_decode(s.data(), s.size(), pos);
        out.push_back(static_cast<char>(unicode_to_cp437(static_cast<char32_t>(cp))));
    }
    return out;
}

class GradeWord : public ScoringTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeWord, RoundsLooksUpAndCuts) {
    const GradeCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    EXPECT_EQ(std::string(grade_word(c.width, c.score, c.maximum)), to_cp437(c.word));
}

INSTANTIATE_TEST_SUITE_P(Table, GradeWord, ::testing::Values(
    GradeCase{"seventeen_of_twenty", LANG_FI, 79, 17, 20, "hyvä"},
    GradeCase{"thirteen_of_twenty", LANG_FI, 79, 13, 20, "lähes tyydyttävä"},
    GradeCase{"one_of_two_rounds_up", LANG_FI, 79, 1, 2, "lisää opiskelua vaativa"},
    GradeCase{"three_of_six", LANG_FI, 79, 3, 6, "lisää opiskelua vaativa"},
    GradeCase{"zero_of_six", LANG_FI, 79, 0, 6, "heikko"},
    GradeCase{"forty_five_of_fifty", LANG_FI, 79, 45, 50, "hyvä"},
    GradeCase{"sixty_percent", LANG_FI, 79, 3, 5, "oikeansuuntainen"},
    GradeCase{"eighty_percent", LANG_FI, 79, 4, 5, "tyydyttävä"},
    GradeCase{"all_right", LANG_FI, 79, 6, 6, "erinomainen"},
    GradeCase{"negative_score", LANG_FI, 79, -2, 6, "heikko"},
    GradeCase{"nothing_drawn", LANG_FI, 79, 0, 0, "-"},
    GradeCase{"nothing_drawn_negative_width", LANG_FI, -3, 0, 0, "-"},
    GradeCase{"swedish", LANG_SV, 79, 45, 50, "bra"},
    GradeCase{"swedish_seventy", LANG_SV, 79, 7, 10, "nästan nöjesaktigt"},
    // Longer than the width: cut once at the last blank.
    GradeCase{"cut_once", LANG_FI, 13, 3, 6, "lisää opiskelua"},
    GradeCase{"width_equal_to_length_not_cut", LANG_FI, 23, 3, 6, "lisää opiskelua vaativa"},
    GradeCase{"width_one_less_cut", LANG_FI, 22, 3, 6, "lisää opiskelua"},
    GradeCase{"swedish_cut_once", LANG_SV, 3, 6, 10, "Du är på rätt"},
    GradeCase{"no_blank_stays_whole", LANG_FI, 5, 6, 10, "oikeansuuntainen"},
    // A label of 39 characters leaves 38 - 39 = -1: never cut.
    GradeCase{"negative_width_never_cuts", LANG_FI, -1, 3, 6, "lisää opiskelua vaativa"}),
    test::CaseName{});

TEST_F(ScoringTest, GradeWordReusesItsBuffer) {
    const char* first = grade_word(79, 6, 6);
    EXPECT_EQ(first, session.grade_buffer);
    grade_word(79, 0, 6);
    EXPECT_STREQ(first, "heikko");
}

}  // namespace
}  // namespace kt
