// The results screen and the review of wrong answers on the scripted console.
#include <cstring>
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

using test::answer_right;
using test::answer_six;
using test::answer_wrong;
using test::FixtureGroup;
using test::load_fixture_part;
using test::row_utf8;
using test::select_positions;

class ResultsTest : public test::SessionScreenTest {
protected:

    static void choose(std::vector<int> parts) {
        session.chosen_part_count = 0;
        for (int p : parts) session.chosen_parts[session.chosen_part_count++] = static_cast<int16_t>(p);
    }

    // The left and the right column of a screen row as UTF-8, trailing
    // blanks cut.
    static std::string column(int r, size_t from) {
        std::string cp = test::row(r);
        cp = cp.size() > from ? cp.substr(from, 40) : "";
        while (!cp.empty() && cp.back() == ' ') cp.pop_back();
        std::string out;
        for (unsigned char c : cp) {
            char u[4];
            out.append(u, static_cast<size_t>(utf8_encode(CP437_TO_UNICODE[c], u)));
        }
        return out;
    }
    static std::string left_column(int r) { return column(r, 0); }
    static std::string right_column(int r) { return column(r, 40); }
    static bool row_contains(int r, const std::string& utf8) {
        return row_utf8(r).find(utf8) != std::string::npos;
    }

    // Traffic with seven groups, the one at index 6 titled; 16 is its first.
    int load_traffic_seven() {
        return load_fixture_part(PART_TRAFFIC, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
                                                {6, 6}, {7, 6, "Hätäliikenne"_cp}});
    }
};

// ---- show_results -------------------------------------------------------------

// The emergency-traffic example in each language: the screen rows that
// differ by language, and the layout that does not.
struct ExampleCase {
    const char* name;
    int language;
    const char* heading;   // row 1
    const char* first;     // row 3, the first group
    const char* sixth;     // row 8
    const char* penalty_group;  // row 9
    const char* answered;  // row 12, ending at the maximum
    const char* penalty;   // row 13
    const char* overall;   // row 15
    const char* help;      // on row 25
};

class ResultsExample : public ResultsTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ResultsExample, EmergencyTraffic) {
    const ExampleCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    int first = load_traffic_seven() + 16;
    answer_six(first);
    choose({PART_TRAFFIC});
    select_positions({first, first + 1, first + 2, first + 3, first + 4, first + 5});
    keys.key(KEY_CR);
    EXPECT_EQ(show_results(), 5);  // total 1 of 6
    EXPECT_EQ(row_utf8(1), c.heading);
    EXPECT_EQ(row_utf8(2), "");
    EXPECT_EQ(row_utf8(3), c.first);
    EXPECT_EQ(row_utf8(8), c.sixth);
    EXPECT_EQ(row_utf8(9), c.penalty_group);
    EXPECT_EQ(row_utf8(10), "");
    EXPECT_EQ(row_utf8(11), "");
    EXPECT_EQ(row_utf8(12), c.answered);
    EXPECT_EQ(row_utf8(13), c.penalty);
    EXPECT_EQ(row_utf8(14), "");
    EXPECT_EQ(row_utf8(15), c.overall);
    EXPECT_TRUE(row_contains(25, c.help));
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ResultsExample,
    ::testing::Values(
        ExampleCase{"finnish", LANG_FI, "Tuloksesi on kohta kohdalta", "Kohta  1: -", "Kohta  6: -",
                    "Hätäliikenne: heikko", "Vastasit 3 oikein 6:sta",
                    "Saat -2 sakkopistettä hätäliikenteen vastauksistasi", "Kokonaisarvio on heikko",
                    "Enter  Jatka"},
        ExampleCase{"swedish", LANG_SV, "Ditt resultat är punkt efter punkt", "Punkt  1: -",
                    "Punkt  6: -", "Hätäliikenne: svagt", "Du svarade 3 rätt av 6",
                    "Du får -2 minuspoänger för dina nödtrafikens svar", "Totalvärdering är svagt",
                    "Enter  Fortsätt"}),
    test::CaseName{});

TEST_F(ResultsTest, SameAnswersElsewhereHaveNoPenaltyLine) {
    int first = load_traffic_seven() + 10;  // the group at index 5
    answer_six(first);
    choose({PART_TRAFFIC});
    select_positions({first, first + 1, first + 2, first + 3, first + 4, first + 5});
    keys.key(KEY_CR);
    EXPECT_EQ(show_results(), 3);
    EXPECT_EQ(row_utf8(8), "Kohta  6: lisää opiskelua vaativa");
    EXPECT_EQ(row_utf8(9), "Hätäliikenne: -");
    EXPECT_EQ(row_utf8(12), "Vastasit 3 oikein 6:sta");
    EXPECT_EQ(row_utf8(13), "");
    EXPECT_EQ(row_utf8(14), "Kokonaisarvio on lisää opiskelua vaativa");
}

TEST_F(ResultsTest, ColumnsFollowTheChosenOrder) {
    load_fixture_part(PART_REGULATIONS, {{1, 3, "Määräykset"_cp}, {12, 2}});  // 0..4
    load_fixture_part(PART_TRAFFIC, {{3, 10}});                                // 5..14
    for (int p = 0; p < 15; ++p) answer_right(p);
    answer_wrong(1);
    answer_wrong(6);
    answer_wrong(7);
    choose({PART_TRAFFIC, PART_REGULATIONS});
    std::vector<int> all;
    for (int p = 5; p < 15; ++p) all.push_back(p);
    for (int p = 0; p < 5; ++p) all.push_back(p);
    select_positions(all);
    keys.key(' ');
    EXPECT_EQ(show_results(), 3);
    EXPECT_EQ(left_column(3), "Kohta  3: tyydyttävä");          // 8 of 10
    EXPECT_EQ(right_column(3), "Määräykset: lähes tyydyttävä");  // 2 of 3
    EXPECT_EQ(right_column(4), "Kohta 12: erinomainen");
    EXPECT_EQ(row_utf8(5), "");
    EXPECT_EQ(row_utf8(7), "Vastasit 12 oikein 15:sta");
    EXPECT_EQ(row_utf8(8), "");
    EXPECT_EQ(row_utf8(9), "Kokonaisarvio on tyydyttävä");  // (120 + 7) / 15 = 8
}

TEST_F(ResultsTest, AChosenPartWithoutTextsGetsAnEmptyColumn) {
    load_fixture_part(PART_TRAFFIC, {{1, 2}});
    answer_right(0);
    answer_right(1);
    choose({PART_REGULATIONS, PART_TRAFFIC});  // regulations is absent
    select_positions({0, 1});
    keys.key(KEY_CR);
    EXPECT_EQ(show_results(), 0);
    EXPECT_EQ(left_column(3), "");
    EXPECT_EQ(right_column(3), "Kohta  1: erinomainen");
    EXPECT_EQ(row_utf8(6), "Vastasit 2 oikein 2:sta");
    EXPECT_EQ(row_utf8(8), "Kokonaisarvio on erinomainen");
}

// With the index full before a part's first group, the load closes a
// group it never began (no title, no number): the column leaves it out.
TEST_F(ResultsTest, AGroupNeverBegunHasNoLine) {
    load_fixture_part(PART_TRAFFIC, {{3, 2}});
    the_module.group_table[PART_TRAFFIC][1] = GroupEntry{};
    the_module.group_table[PART_TRAFFIC][1].group_number = -1;
    the_module.group_count[PART_TRAFFIC] = 2;
    answer_right(0);
    answer_right(1);
    choose({PART_TRAFFIC});
    select_positions({0, 1});
    keys.key(KEY_CR);
    show_results();
    EXPECT_EQ(left_column(3), "Kohta  3: erinomainen");
    EXPECT_EQ(left_column(4), "");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row_utf8(r).find("-1"), std::string::npos) << r;
}

TEST_F(ResultsTest, ALabelOfThirtyNineCharactersNeverCutsTheWord) {
    const char* title = "Radioamatöörin velvollisuudet ja oikeud"_cp;  // 39 characters
    ASSERT_EQ(std::strlen(title), 39u);
    load_fixture_part(PART_REGULATIONS, {{1, 2, title}});
    answer_right(0);
    choose({PART_REGULATIONS});
    select_positions({0, 1});
    keys.key(KEY_CR);
    show_results();
    // 39 + 2 + 23 characters wrap in the 40 columns.
    EXPECT_EQ(row_utf8(3) + row_utf8(4),
              "Radioamatöörin velvollisuudet ja oikeud: lisää opiskelua vaativa");
    EXPECT_EQ(row_utf8(7), "Vastasit 1 oikein 2:sta");
}

TEST_F(ResultsTest, LongLabelsCutTheWordOnceAtItsLastBlank) {
    const char* title = "Luvat ja todistukset"_cp;  // 20: the word gets 18 columns
    load_fixture_part(PART_REGULATIONS, {{1, 6, title}});
    for (int p = 0; p < 3; ++p) answer_right(p);
    choose({PART_REGULATIONS});
    select_positions({0, 1, 2, 3, 4, 5});
    keys.key(KEY_CR);
    show_results();
    EXPECT_EQ(row_utf8(3), "Luvat ja todistukset: lisää opiskelua");
}

TEST_F(ResultsTest, ColumnsTooTallForTheHeadingStartOnRowOne) {
    // Eight labels of 38 characters: each line wraps, sixteen rows in all.
    std::vector<std::string> titles;
    std::vector<FixtureGroup> groups;
    for (int g = 0; g < 8; ++g) {
        std::string t = "Group " + std::to_string(g + 1);
        t.resize(38, '.');
        titles.push_back(t);
    }
    for (int g = 0; g < 8; ++g) groups.push_back({g + 1, 1, titles[static_cast<size_t>(g)].c_str()});
    load_fixture_part(PART_REGULATIONS, groups);
    choose({PART_REGULATIONS});
    select_positions({0, 1, 2, 3, 4, 5, 6, 7});
    keys.key(KEY_CR);
    EXPECT_EQ(show_results(), 8);
    EXPECT_EQ(row_utf8(1), titles[0] + ":");
    EXPECT_EQ(row_utf8(2), "heikko");
    EXPECT_EQ(row_utf8(15), titles[7] + ":");
    EXPECT_EQ(row_utf8(16), "heikko");
    EXPECT_EQ(row_utf8(19), "Vastasit 0 oikein 8:sta");
    EXPECT_EQ(row_utf8(21), "Kokonaisarvio on heikko");
}

TEST_F(ResultsTest, FifteenGroupsFitBelowTheHeading) {
    std::vector<FixtureGroup> groups;
    for (int g = 0; g < MAX_GROUPS; ++g) groups.push_back({g + 1, 1});
    load_fixture_part(PART_REGULATIONS, groups);  // 0..14
    // Traffic from 15; its group at index 6 at 27..32.
    load_fixture_part(PART_TRAFFIC, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 6}});
    // One wrong sign in the emergency group brings the penalty line too.
    answer_wrong(27);
    choose({PART_REGULATIONS, PART_TRAFFIC});
    std::vector<int> all;
    for (int p = 0; p < 15; ++p) all.push_back(p);
    for (int p = 27; p < 33; ++p) all.push_back(p);
    select_positions(all);
    keys.key(KEY_CR);
    show_results();
    EXPECT_EQ(row_utf8(1), "Tuloksesi on kohta kohdalta");
    EXPECT_EQ(left_column(3), "Kohta  1: heikko");
    EXPECT_EQ(left_column(17), "Kohta 15: heikko");
    EXPECT_EQ(right_column(9), "Kohta  7: heikko");  // -1 of 6
    EXPECT_EQ(row_utf8(20), "Vastasit 0 oikein 21:sta");
    EXPECT_EQ(row_utf8(21), "Saat -1 sakkopistettä hätäliikenteen vastauksistasi");
    EXPECT_EQ(row_utf8(22), "");
    EXPECT_EQ(row_utf8(23), "Kokonaisarvio on heikko");
    EXPECT_EQ(wherey(), 24);  // the review question still has row 24
}

TEST_F(ResultsTest, PerfectAnswersLeaveNothingMissing) {
    load_fixture_part(PART_REGULATIONS, {{1, 5}});
    for (int p = 0; p < 5; ++p) answer_right(p);
    choose({PART_REGULATIONS});
    select_positions({0, 1, 2, 3, 4});
    keys.key(KEY_CR);
    EXPECT_EQ(show_results(), 0);
    EXPECT_EQ(row_utf8(6), "Vastasit 5 oikein 5:sta");
    EXPECT_EQ(row_utf8(8), "Kokonaisarvio on erinomainen");
}

TEST_F(ResultsTest, AnExtendedKeyClosesTheScreenWhole) {
    load_fixture_part(PART_REGULATIONS, {{1, 2}});
    choose({PART_REGULATIONS});
    select_positions({0, 1});
    keys.extended(SCAN_LEFT);  // its scan code is the letter K
    show_results();
    EXPECT_EQ(keys.keys_left(), 0);
}

TEST_F(ResultsTest, AnEmptySelectionShowsNothing) {
    load_fixture_part(PART_REGULATIONS, {{1, 2}});
    cputs("left as it was");
    session.selection_count = 0;
    EXPECT_EQ(show_results(), 0);  // no key scripted: a wait would throw
    EXPECT_EQ(row_utf8(1), "left as it was");
}

// ---- offer_review ---------------------------------------------------------------

class ReviewTest : public ResultsTest {
protected:
    // Five statements: 0 and 3 right, 1 wrong, 2 unanswered, 4 marked X.
    void SetUp() override {
        ResultsTest::SetUp();
        load_fixture_part(PART_REGULATIONS, {{1, 5}});
        answer_right(0);
        answer_wrong(1);
        answer_right(3);
        statement_index[4].user_answer = 'X';
        choose({PART_REGULATIONS});
        select_positions({0, 1, 2, 3, 4});
        gotoxy(1, 10);
    }
    static bool screen_shows(const std::string& utf8) {
        for (int r = 1; r <= 24; ++r)
            if (row_contains(r, utf8)) return true;
        return false;
    }
};

TEST_F(ReviewTest, NoEndsWithoutShowingAnything) {
    keys.keys("e");
    offer_review();
    EXPECT_TRUE(row_contains(10, "Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E"));
    EXPECT_EQ(row_utf8(25), "");  // the empty help line
    EXPECT_FALSE(screen_shows("Väittämä 1.2"));
    EXPECT_EQ(keys.keys_left(), 0);
}

TEST_F(ReviewTest, EscapeEndsTheQuestion) {
    console.ui_language = LANG_SV;
    keys.key(KEY_ESC);
    offer_review();
    EXPECT_TRUE(row_contains(10, "Skall jag visa påståendena, som Du svarade fel? J/N"));
    EXPECT_FALSE(screen_shows("Väittämä 1.2"));
}

TEST_F(ReviewTest, EnterGoesThroughEveryStatementNotAnsweredCorrectly) {
    // Three statements to show: each takes one Enter, and no more keys
    // are read (the right ones are skipped).
    keys.keys("K\r\r\r");
    offer_review();
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_TRUE(screen_shows("Väittämä 1.5"));  // the last one, marked X
}

TEST_F(ReviewTest, EscapeInTheWindowStopsTheReview) {
    keys.keys("k\r");
    keys.key(KEY_ESC);
    keys.key(KEY_CR);  // left unread
    offer_review();
    EXPECT_EQ(keys.keys_left(), 1);
    EXPECT_TRUE(screen_shows("Väittämä 1.3"));  // the unanswered one, second
}

TEST_F(ReviewTest, SpaceInTheWindowStopsTheReview) {
    keys.keys("K \r");
    offer_review();
    EXPECT_EQ(keys.keys_left(), 1);
    EXPECT_TRUE(screen_shows("Väittämä 1.2"));
    EXPECT_FALSE(screen_shows("Väittämä 1.3"));
}

}  // namespace
}  // namespace kt
