// What the record makes of answers: the order of practice (wrong most
// recently first, then never seen, then the earliest due, a run of right
// answers pushing a statement later), the chance of a right answer, and a
// changed text that starts its statement afresh.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "record/record.h"
#include "support/case_name.h"
#include "support/fresh_record.h"
#include "support/module_fixture.h"

namespace kt {
namespace {

constexpr int64_t DAY = 24 * 60 * 60;

class RecordTest : public ::testing::Test, protected test::KeptTexts {
protected:
    void SetUp() override {
        test::clear_fixture_module();
        test::load_fixture_part(PART_REGULATIONS, {{1, 6}, {2, 4}});
        reset_record();
        candidate_record.status = RECORD_NO_PLACE;  // kept, never written
        attach_record(LANG_FI);
    }
    void TearDown() override {
        reset_record();
        test::clear_fixture_module();
    }
    // "R@3 W@5": right on day 3, wrong on day 5.
    static void answer(int position, const std::string& history) {
        std::istringstream in(history);
        std::string event;
        while (in >> event) note_answer(position, event[0] == 'R', std::stoll(event.substr(2)) * DAY);
    }
    static std::vector<int> order(std::vector<int16_t> candidates, int want) {
        std::vector<int16_t> chosen(candidates.size());
        int n = choose_for_practice(candidates.data(), static_cast<int>(candidates.size()), want, chosen.data());
        return {chosen.begin(), chosen.begin() + n};
    }
};

struct OrderCase {
    const char* name;
    const char* first;   // the history of statement 0
    const char* second;  // of statement 1
    bool first_comes_first;
};

class PracticeOrder : public RecordTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PracticeOrder, OfTwoStatements) {
    const OrderCase& c = GetParam();
    answer(0, c.first);
    answer(1, c.second);
    const std::vector<int> expected = c.first_comes_first ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
    EXPECT_EQ(order({0, 1}, 2), expected);
    EXPECT_EQ(order({1, 0}, 2), expected);  // whatever order they come in
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeOrder, ::testing::Values(
    OrderCase{"wrong_before_unseen", "W@1", "", true},
    OrderCase{"unseen_before_right", "", "R@1", true},
    OrderCase{"the_more_recent_wrong_first", "W@50", "W@80", false},
    OrderCase{"the_older_right_first", "R@1", "R@5", true},
    OrderCase{"a_run_of_rights_comes_later", "R@10", "R@8 R@9 R@10", true},
    OrderCase{"a_longer_run_later_still", "R@1 R@2 R@3", "R@1 R@2 R@3 R@4 R@5", true},
    OrderCase{"wrong_after_rights_is_wrong", "R@1 R@2 W@3", "", true},
    OrderCase{"right_after_wrong_is_right", "W@1 R@2", "", false},
    OrderCase{"both_unseen_in_module_order", "", "", true}),
    test::CaseName{});

TEST_F(RecordTest, ChoosesTheWantedNumberInTheRecordsOrder) {
    answer(3, "R@1");
    answer(7, "W@2");
    answer(5, "W@9");
    answer(8, "R@4");
    // 5 and 7 wrong (5 later), then 0 1 2 4 6 9 unseen, then 3 and 8.
    EXPECT_EQ(order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4), (std::vector<int>{5, 7, 0, 1}));
    EXPECT_EQ(order({3, 8, 7}, 10), (std::vector<int>{7, 3, 8}));
    EXPECT_EQ(order({}, 20), std::vector<int>{});
}

TEST_F(RecordTest, DueAtOnceAfterWrongAndAfterADoublingWaitWhenRight) {
    answer(0, "R@10");
    answer(1, "R@8 R@9 R@10");
    answer(2, "R@9 W@10");
    EXPECT_EQ(due_time(*entry_at(0)), 11 * DAY);
    EXPECT_EQ(due_time(*entry_at(1)), 14 * DAY);
    EXPECT_TRUE(is_due(*entry_at(2), 10 * DAY));
    EXPECT_FALSE(is_due(*entry_at(0), 10 * DAY + DAY / 2));
    EXPECT_TRUE(is_due(*entry_at(0), 11 * DAY));
    EXPECT_EQ(right_streak(*entry_at(1)), 3);
    EXPECT_EQ(entry_at(3), nullptr);  // never answered: no entry
}

TEST_F(RecordTest, KeepsTheLastEightAnswersAndCountsAll) {
    answer(0, "W@1 R@2 R@3 R@4 R@5 R@6 R@7 R@8 R@9 R@10");
    const RecordEntry& e = *entry_at(0);
    EXPECT_EQ(e.answered, 10);
    EXPECT_EQ(e.recent_count, RECORD_RECENT_ANSWERS);
    EXPECT_EQ(right_streak(e), RECORD_RECENT_ANSWERS);
    EXPECT_EQ(e.last_seen, 10 * DAY);
    EXPECT_GT(right_chance(&e), 0.9);
    EXPECT_EQ(right_chance(nullptr), GUESS_CHANCE);
    answer(1, "W@1 W@2 W@3");
    EXPECT_LT(right_chance(entry_at(1)), 0.2);
}

TEST_F(RecordTest, AChangedTextStartsItsStatementFresh) {
    answer(0, "W@1 R@2");
    answer(1, "W@1");
    statement_index[0].text = keep("A statement written anew");
    attach_record(LANG_FI);
    ASSERT_NE(entry_at(0), nullptr);
    EXPECT_EQ(entry_at(0)->answered, 0);
    EXPECT_EQ(entry_at(0)->recent_count, 0);
    EXPECT_EQ(entry_at(1)->answered, 1);  // the others keep theirs
}

TEST_F(RecordTest, TheOtherLanguageSharesTheRecordAndKeepsItsOwnDigest) {
    const char* finnish = statement_index[0].text;
    answer(0, "R@1");
    // The same statement in Swedish: another text, the same place.
    statement_index[0].text = keep("P\x86st\x86" "ende 1.1");
    attach_record(LANG_SV);
    EXPECT_EQ(entry_at(0)->answered, 1);
    answer(0, "W@2");
    EXPECT_NE(entry_at(0)->digest[LANG_SV], 0u);
    // Back in Finnish with the Finnish text: both answers are there.
    statement_index[0].text = const_cast<char*>(finnish);
    attach_record(LANG_FI);
    EXPECT_EQ(entry_at(0)->answered, 2);
    // A changed Swedish text starts it fresh in Swedish only when seen there.
    statement_index[0].text = keep("Ett annat p\x86st\x86" "ende");
    attach_record(LANG_SV);
    EXPECT_EQ(entry_at(0)->answered, 0);
}

TEST_F(RecordTest, AnotherModuleKeepsItsOwnRecord) {
    answer(0, "W@1");
    std::snprintf(the_module.part_identifier[PART_REGULATIONS], sizeof the_module.part_identifier[0], "KERHO");
    attach_record(LANG_FI);
    EXPECT_EQ(entry_at(0), nullptr);
    answer(0, "R@2");
    EXPECT_EQ(candidate_record.module_count, 2);
    std::snprintf(the_module.part_identifier[PART_REGULATIONS], sizeof the_module.part_identifier[0], "K0");
    attach_record(LANG_FI);
    EXPECT_FALSE(last_right(*entry_at(0)));
}

TEST_F(RecordTest, NothingIsKeptWhenTheRecordIsOff) {
    candidate_record.status = RECORD_OFF;
    answer(0, "R@1");
    EXPECT_EQ(candidate_record.entry_count, 0);
    EXPECT_EQ(entry_at(0), nullptr);
}

}  // namespace
}  // namespace kt
