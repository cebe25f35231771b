// Part choice, the four ways of building a selection, and the page split.
#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "console/texts.h"
#include "session/session.h"
#include "support/module_fixture.h"
#include "support/session_screen.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

using test::attr_at;
using test::FixtureGroup;
using test::load_fixture_part;
using test::row_utf8;

class SelectionTest : public test::SessionScreenTest {
protected:

    // A small module of both parts: regulations at 0..4, traffic at 5..8.
    void load_both_small() {
        load_fixture_part(PART_REGULATIONS, {{1, 3}, {2, 2}});
        load_fixture_part(PART_TRAFFIC, {{1, 2}, {2, 2}});
    }

    std::vector<int> selected() const {
        return std::vector<int>(session.selection, session.selection + session.selection_count);
    }

    bool screen_shows(const std::string& utf8) const {
        for (int r = 1; r <= 25; ++r)
            if (row_utf8(r).find(utf8) != std::string::npos) return true;
        return false;
    }
};

std::vector<int> range(int from, int to) {  // from .. to - 1
    std::vector<int> v(static_cast<size_t>(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// ---- choose_parts ------------------------------------------------------------

TEST_F(SelectionTest, OneLoadedPartIsChosenWithoutAQuestion) {
    load_fixture_part(PART_TRAFFIC, {{1, 2}});
    // No keys are scripted: a question would run out of keys.
    EXPECT_EQ(choose_parts(), 1);
    EXPECT_EQ(session.chosen_part_count, 1);
    EXPECT_EQ(session.chosen_parts[0], PART_TRAFFIC);
    EXPECT_EQ(row_utf8(1), "Moduli koostuu osista");
    EXPECT_EQ(row_utf8(3), "    1. RADIOAMATÖÖRILIIKENNE");
    EXPECT_EQ(attr_at(5, 3), 14);
    EXPECT_EQ(row_utf8(5), "");
    EXPECT_EQ(text_attribute() & 0x0F, 7);
}

TEST_F(SelectionTest, NothingLoadedChoosesNothing) {
    EXPECT_EQ(choose_parts(), 0);
    EXPECT_EQ(session.chosen_part_count, 0);
    EXPECT_EQ(row_utf8(3), "");
}

TEST_F(SelectionTest, TwoPartsAskInTheUsersLanguage) {
    load_both_small();
    console.ui_language = LANG_SV;
    keys.keys("2\r");
    EXPECT_EQ(choose_parts(), 1);
    EXPECT_EQ(row_utf8(1), "Modulen innehåller delarna");
    EXPECT_EQ(row_utf8(3), "    1. AMATÖRRADIOFÖRESKRIFTER");
    EXPECT_EQ(row_utf8(4), "    2. AMATÖRRADIOTRAFIK");
    EXPECT_EQ(row_utf8(5), "");
    EXPECT_EQ(row_utf8(6), "Välj de delar, som Du nu vill gå igenom, genom att ange deras nummer.");
    EXPECT_EQ(row_utf8(7), "");
    EXPECT_EQ(row_utf8(8), "Utvalda delar: 2");
    EXPECT_EQ(attr_at(1, 6), 7);   // the instruction
    EXPECT_EQ(attr_at(1, 8), 7);   // the prompt
    EXPECT_EQ(attr_at(16, 8), 14); // the typed line
    EXPECT_EQ(wherey(), 9);        // the line was ended
    EXPECT_EQ(text_attribute() & 0x0F, 7);
    EXPECT_EQ(console.current_foreground, 7);
}

// Lines typed at the question, the last one taken; each before it named a
// part that is not there and was answered with the parts' numbers.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> parts;
    int beeps;
};

class ChoiceLine : public SelectionTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceLine, ChoosesAndBeeps) {
    const ChoiceCase& c = GetParam();
    load_both_small();
    for (const std::string& line : c.lines) {
        keys.keys(line);
        keys.key(KEY_CR);
    }
    int n = choose_parts();
    EXPECT_EQ(n, static_cast<int>(c.parts.size()));
    EXPECT_EQ(std::vector<int>(session.chosen_parts, session.chosen_parts + session.chosen_part_count), c.parts);
    EXPECT_EQ(keys.beeps(), c.beeps);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(screen_shows("Osien numerot"), false) << "the answer stays after a good line";
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceLine, ::testing::Values(
    ChoiceCase{"empty_line", {""}, {}, 0},
    ChoiceCase{"one", {"1"}, {0}, 0},
    ChoiceCase{"two_then_one", {"2 1"}, {1, 0}, 0},
    ChoiceCase{"comma_separates", {"1,2"}, {0, 1}, 0},
    ChoiceCase{"letters_separate", {"x2y1z"}, {1, 0}, 0},
    ChoiceCase{"one_twice", {"1 1"}, {0}, 1},
    ChoiceCase{"three", {"3", "2"}, {1}, 1},
    ChoiceCase{"zero", {"0", "1"}, {0}, 1},
    ChoiceCase{"twelve_names_both", {"12"}, {0, 1}, 0},
    ChoiceCase{"twenty_one_names_both", {"21"}, {1, 0}, 0},
    ChoiceCase{"eleven_names_one_twice", {"11"}, {0}, 1},
    ChoiceCase{"thirteen_names_no_part", {"13", "1"}, {0}, 1},
    ChoiceCase{"a_zero_digit_names_no_part", {"120", "2"}, {1}, 1},
    ChoiceCase{"leading_zero", {"02"}, {1}, 0},
    ChoiceCase{"a_wrong_one_spoils_the_line", {"2 3 1", "1"}, {0}, 1},
    ChoiceCase{"wrong_twice", {"3", "4", "2 1"}, {1, 0}, 2},
    ChoiceCase{"empty_after_a_wrong_one_leaves", {"3", ""}, {}, 1},
    ChoiceCase{"huge_number", {"99999999999999999999 1", "2"}, {1}, 1},
    ChoiceCase{"backspace_erases", {"1\b2"}, {1}, 0}),
    test::CaseName{});

// Esc goes back: no part chosen, no beep, the rest of the line unread.
TEST_F(SelectionTest, EscAtThePartsQuestionChoosesNone) {
    load_both_small();
    keys.keys("1\x1b");
    EXPECT_EQ(choose_parts(), PARTS_ESCAPED);
    EXPECT_EQ(session.chosen_part_count, 0);
    EXPECT_EQ(keys.beeps(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
}

struct WrongNumberCase {
    const char* name;
    int language;
    const char* answer;
};

class WrongPartNumber : public SelectionTest, public ::testing::WithParamInterface<WrongNumberCase> {};

// The answer on the row below the question, in the warning colour; the
// question again on its own row, cleared of the wrong line.
TEST_P(WrongPartNumber, NamesThePartsAndAsksAgain) {
    const WrongNumberCase& c = GetParam();
    load_both_small();
    console.ui_language = static_cast<int16_t>(c.language);
    const std::string prompt = c.language == LANG_FI ? "Valitut osat:" : "Utvalda delar:";
    keys.keys("13\r2\r");
    EXPECT_EQ(choose_parts(), 1);
    const test::ScreenShot& again = keys.shots.at(3);  // as the 2 of the second line is read
    EXPECT_EQ(again.row(8), prompt);
    EXPECT_EQ(again.row(9), c.answer);
    EXPECT_EQ(again.attr_at(1, 9), 13);
    EXPECT_EQ(again.cursor_row, 8);
    EXPECT_EQ(again.cursor_col, static_cast<int>(prompt.size()) + 2);
    EXPECT_EQ(row_utf8(8), prompt + " 2");
    EXPECT_EQ(row_utf8(9), "");
}

INSTANTIATE_TEST_SUITE_P(Table, WrongPartNumber, ::testing::Values(
    WrongNumberCase{"finnish", LANG_FI, "Osien numerot ovat 1 ja 2."},
    WrongNumberCase{"swedish", LANG_SV, "Delarnas nummer \x84r 1 och 2."}),
    test::CaseName{});

// ---- build_selection: each once, browsing, empty ------------------------------

TEST_F(SelectionTest, EmptyLineBuildsNothingAndSaysNothing) {
    load_both_small();
    keys.keys("\r");
    session.page_count = 7;
    session.selection_count = 3;
    EXPECT_EQ(build_selection(SESSION_EXAM), 0);
    EXPECT_EQ(session.session_type, SESSION_EXAM);
    EXPECT_EQ(session.selection_count, 0);
    EXPECT_EQ(session.page_count, 0);
    EXPECT_FALSE(screen_shows("En löydä"));
    EXPECT_EQ(std::count(keys.waits.begin(), keys.waits.end(), 5000), 0);
}

TEST_F(SelectionTest, EachOnceListsTheChosenPartsInTheirOrder) {
    load_both_small();
    keys.keys("2 1\r");
    EXPECT_GT(build_selection(SESSION_EACH_ONCE), 0);
    EXPECT_EQ(session.session_type, SESSION_EACH_ONCE);
    std::vector<int> expected = range(5, 9);
    for (int p : range(0, 5)) expected.push_back(p);
    EXPECT_EQ(selected(), expected);
    EXPECT_EQ(session.drawn_count[0][0], 3);
    EXPECT_EQ(session.drawn_count[0][1], 2);
    EXPECT_EQ(session.drawn_count[1][0], 2);
    EXPECT_EQ(session.drawn_count[1][1], 2);
    // One page per group, traffic's first.
    EXPECT_EQ(session.page_count, 4);
    EXPECT_EQ(std::vector<int>(session.selection_page, session.selection_page + 9),
              (std::vector<int>{1, 1, 2, 2, 3, 3, 3, 4, 4}));
}

TEST_F(SelectionTest, ChoosingRunListsEveryStatementLikeEachOnce) {
    load_fixture_part(PART_REGULATIONS, {{1, 3}, {2, 2}});
    session.drawn_count[0][1] = 9;  // left from an earlier run
    EXPECT_GT(build_selection(SESSION_CHOOSE), 0);
    EXPECT_EQ(selected(), range(0, 5));
    EXPECT_EQ(session.drawn_count[0][1], 2);
}

// The browsing draw computed afresh: positions over the whole index, those
// of other parts and repeats thrown away, then ordered by part and group
// with the draw order kept inside a group.
std::vector<int> expected_browse(unsigned seed, const std::vector<int>& parts) {
    seed_random(seed);
    std::vector<int> taken;
    for (int part : parts) {
        int available = 0;
        for (int i = 0; i < the_module.statement_count; ++i) available += statement_index[i].part == part;
        size_t target = taken.size() + static_cast<size_t>(std::min(available, BROWSE_PER_PART));
        while (taken.size() < target) {
            long position = static_cast<long>(random15()) * the_module.statement_count / 32767;
            if (position >= the_module.statement_count || statement_index[position].part != part) continue;
            if (std::find(taken.begin(), taken.end(), position) != taken.end()) continue;
            taken.push_back(static_cast<int>(position));
        }
    }
    std::stable_sort(taken.begin(), taken.end(), [](int a, int b) {
        const StatementRecord& x = statement_index[a];
        const StatementRecord& y = statement_index[b];
        return x.part != y.part ? x.part < y.part : x.group_index < y.group_index;
    });
    return taken;
}

TEST_F(SelectionTest, BrowsingDrawsFiftyPerPartOrderedByPartAndGroup) {
    load_fixture_part(PART_REGULATIONS, {{1, 20}, {2, 25}, {3, 15}});   // 0..59
    load_fixture_part(PART_TRAFFIC, {{1, 30}, {2, 40}});                // 60..129
    const unsigned seed = 4711;
    std::vector<int> expected = expected_browse(seed, {1, 0});
    seed_random(seed);
    keys.keys("2 1\r");
    EXPECT_GT(build_selection(SESSION_BROWSE), 0);
    EXPECT_EQ(selected(), expected);

    std::vector<int> got = selected();
    ASSERT_EQ(got.size(), 100u);
    EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 100u);
    // Regulations first, although traffic was chosen first.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(statement_index[got[i]].part, 0) << i;
    for (int i = 50; i < 100; ++i) EXPECT_EQ(statement_index[got[i]].part, 1) << i;
    for (int part = 0; part < 2; ++part) {
        int sum = 0;
        for (int g = 0; g < MAX_GROUPS; ++g) sum += session.drawn_count[part][g];
        EXPECT_EQ(sum, 50) << part;
    }
    for (int g = 0; g < 3; ++g) {
        int n = 0;
        for (int p : got) n += statement_index[p].part == 0 && statement_index[p].group_index == g;
        EXPECT_EQ(session.drawn_count[0][g], n) << g;
    }
}

TEST_F(SelectionTest, BrowsingAPartOfFewerThanFiftyTakesItWholeAndEnds) {
    load_fixture_part(PART_REGULATIONS, {{1, 20}, {2, 10}});  // 0..29
    load_fixture_part(PART_TRAFFIC, {{1, 60}});               // 30..89
    const unsigned seed = 99;
    std::vector<int> expected = expected_browse(seed, {0, 1});
    seed_random(seed);
    keys.keys("1 2\r");
    EXPECT_GT(build_selection(SESSION_BROWSE), 0);
    EXPECT_EQ(selected(), expected);
    ASSERT_EQ(session.selection_count, 80);
    std::vector<int> first(session.selection, session.selection + 30);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, range(0, 30));
    EXPECT_EQ(session.drawn_count[0][0], 20);
    EXPECT_EQ(session.drawn_count[0][1], 10);
    EXPECT_EQ(session.drawn_count[1][0], 50);
}

TEST_F(SelectionTest, BrowsingASmallPartAloneTakesAllOfIt) {
    load_fixture_part(PART_TRAFFIC, {{1, 3}, {2, 4}});
    seed_random(1);
    EXPECT_GT(build_selection(SESSION_BROWSE), 0);
    std::vector<int> got = selected();
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, range(0, 7));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(statement_index[got[i]].group_index, 0);
}

struct TypeCase {
    const char* name;
    int type;
};

class EmptyPart : public SelectionTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(EmptyPart, SaysNothingWasFoundAndWaits) {
    // A part whose file holds no statement: one group numbered -1, count 0.
    load_fixture_part(PART_REGULATIONS, {{-1, 0}});
    EXPECT_EQ(build_selection(GetParam().type), 0);
    EXPECT_EQ(session.selection_count, 0);
    EXPECT_EQ(session.page_count, 0);
    EXPECT_TRUE(screen_shows("En löydä haluttuja väittämiä!"));
    EXPECT_EQ(std::count(keys.waits.begin(), keys.waits.end(), 5000), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, EmptyPart,
                         ::testing::Values(TypeCase{"each_once", SESSION_EACH_ONCE},
                                           TypeCase{"browse", SESSION_BROWSE},
                                           TypeCase{"exam", SESSION_EXAM},
                                           TypeCase{"choose", SESSION_CHOOSE}),
                         test::CaseName{});

// ---- The examination draw -------------------------------------------------------

// The draw computed afresh from the formula: inside each group, repeats
// and the value n thrown away.
std::vector<int> expected_exam(unsigned seed, const std::vector<int>& parts) {
    seed_random(seed);
    std::vector<int> out;
    for (int part : parts) {
        int base = 0;
        while (base < the_module.statement_count && statement_index[base].part != part) ++base;
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            int n = the_module.group_statement_count[part][g];
            int want = std::min<int>(EXAM_COMPOSITION[part][g], n);
            std::vector<int> group;
            while (static_cast<int>(group.size()) < want) {
                int r = static_cast<int>(static_cast<long>(random15()) * n / 32767);
                if (r == n) continue;
                if (std::find(group.begin(), group.end(), base + r) == group.end())
                    group.push_back(base + r);
            }
            out.insert(out.end(), group.begin(), group.end());
            base += n;
        }
    }
    return out;
}

TEST_F(SelectionTest, ExaminationOfRegulationsFollowsTheComposition) {
    std::vector<FixtureGroup> groups;
    for (int g = 0; g < MAX_GROUPS; ++g) groups.push_back({g + 1, 10});
    load_fixture_part(PART_REGULATIONS, groups);
    const unsigned seed = 12345;
    std::vector<int> expected = expected_exam(seed, {0});
    seed_random(seed);
    EXPECT_GT(build_selection(SESSION_EXAM), 0);
    EXPECT_EQ(selected(), expected);
    ASSERT_EQ(session.selection_count, 50);

    int at = 0;
    for (int g = 0; g < MAX_GROUPS; ++g) {
        EXPECT_EQ(session.drawn_count[0][g], EXAM_COMPOSITION[0][g]) << g;
        std::set<int> distinct;
        for (int i = 0; i < EXAM_COMPOSITION[0][g]; ++i, ++at) {
            int p = session.selection[at];
            EXPECT_EQ(statement_index[p].group_index, g) << at;
            EXPECT_TRUE(p >= g * 10 && p < g * 10 + 10) << at;
            distinct.insert(p);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), EXAM_COMPOSITION[0][g]) << g;
    }
    // Thirteen groups with draws; the two of eight statements (3 rows each)
    // need a second page.
    EXPECT_EQ(session.page_count, 15);
}

TEST_F(SelectionTest, ExaminationOfBothPartsInTheChosenOrder) {
    // Traffic group 1 (index 1) is empty; regulations group 4 (index 3)
    // has 3 of the 8 asked for; the rest are large enough.
    load_fixture_part(PART_REGULATIONS, {{1, 6}, {2, 4}, {3, 4}, {4, 3}, {5, 9}});
    load_fixture_part(PART_TRAFFIC, {{1, 8}, {2, 0}, {3, 5}});
    const unsigned seed = 2024;
    std::vector<int> expected = expected_exam(seed, {1, 0});
    seed_random(seed);
    keys.keys("2 1\r");
    EXPECT_GT(build_selection(SESSION_EXAM), 0);
    EXPECT_EQ(selected(), expected);

    // Traffic 6 + 0 + 3, then regulations 5 + 2 + 2 + 3 + 5.
    ASSERT_EQ(session.selection_count, 9 + 17);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(statement_index[session.selection[i]].part, 1) << i;
    for (int i = 9; i < 26; ++i) EXPECT_EQ(statement_index[session.selection[i]].part, 0) << i;
    EXPECT_EQ(session.drawn_count[1][0], 6);
    EXPECT_EQ(session.drawn_count[1][1], 0);
    EXPECT_EQ(session.drawn_count[1][2], 3);
    EXPECT_EQ(session.drawn_count[0][3], 3);
    std::vector<int> whole_group(session.selection + 9 + 5 + 2 + 2, session.selection + 9 + 5 + 2 + 2 + 3);
    std::sort(whole_group.begin(), whole_group.end());
    EXPECT_EQ(whole_group, range(14, 17));
}

TEST_F(SelectionTest, ExaminationTwiceWithOneSeedDrawsTheSame) {
    load_fixture_part(PART_TRAFFIC, {{1, 40}, {2, 40}});
    seed_random(7);
    draw_exam();  // no part chosen yet: nothing
    EXPECT_EQ(session.selection_count, 0);
    session.chosen_parts[0] = PART_TRAFFIC;
    session.chosen_part_count = 1;
    seed_random(7);
    draw_exam();
    std::vector<int> first = selected();
    seed_random(7);
    draw_exam();
    EXPECT_EQ(selected(), first);
    EXPECT_EQ(first.size(), 7u);
}

// ---- The page split -------------------------------------------------------------

struct PageCase {
    const char* name;
    std::vector<std::vector<int>> groups;  // line_count of each statement, per group
    std::vector<int> pages;
};

class PageSplit : public SelectionTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageSplit, GivesEachStatementItsPage) {
    const PageCase& c = GetParam();
    ASSERT_LE(c.groups.size(), 3u);
    std::vector<FixtureGroup> gs;
    for (size_t g = 0; g < 3; ++g)
        gs.push_back({static_cast<int>(g) + 1, g < c.groups.size() ? static_cast<int>(c.groups[g].size()) : 0});
    load_fixture_part(PART_REGULATIONS, gs);
    int at = 0;
    for (const auto& group : c.groups)
        for (int lines : group) statement_index[at++].line_count = static_cast<int8_t>(lines);

    int last_rows = build_selection(SESSION_EACH_ONCE);
    EXPECT_EQ(last_rows, std::max(c.groups.back().back() + 1, 3));
    EXPECT_EQ(std::vector<int>(session.selection_page, session.selection_page + session.selection_count), c.pages);
    EXPECT_EQ(session.page_count, c.pages.back());
}

INSTANTIATE_TEST_SUITE_P(Table, PageSplit, ::testing::Values(
    PageCase{"seven_short_fill_eighth_new_page", {{1, 2, 1, 2, 1, 2, 1, 2}},
             {1, 1, 1, 1, 1, 1, 1, 2}},
    PageCase{"no_lines_still_three_rows", {{0, 0, 0, 0, 0, 0, 0, 0}}, {1, 1, 1, 1, 1, 1, 1, 2}},
    PageCase{"exactly_22_rows_fit", {{5, 5, 5, 3, 1}}, {1, 1, 1, 1, 2}},
    PageCase{"twenty_two_rows_alone", {{1, 21, 1}}, {1, 2, 3}},
    PageCase{"thirty_one_rows_alone", {{30, 30, 1}}, {1, 2, 3}},
    PageCase{"new_group_new_page", {{1}, {1, 1}, {1}}, {1, 2, 2, 3}}),
    test::CaseName{});

// ---- keep_marked_statements --------------------------------------------------------

TEST_F(SelectionTest, KeepMarkedKeepsTheMarkedInOrder) {
    load_fixture_part(PART_REGULATIONS, {{1, 6}});
    for (int i = 0; i < 5; ++i) session.selection[i] = static_cast<int16_t>(5 - i);  // 5 4 3 2 1
    session.selection_count = 5;
    session.page_count = 2;
    statement_index[4].user_answer = 'X';
    statement_index[2].user_answer = 'X';
    statement_index[3].user_answer = '+';
    statement_index[0].user_answer = 'X';  // not in the selection
    EXPECT_EQ(keep_marked_statements(), 2);
    EXPECT_EQ(selected(), (std::vector<int>{4, 2}));
    EXPECT_EQ(session.page_count, 2);
}

TEST_F(SelectionTest, KeepMarkedWithoutMarksLeavesNothing) {
    load_fixture_part(PART_REGULATIONS, {{1, 4}});
    for (int i = 0; i < 4; ++i) session.selection[i] = static_cast<int16_t>(i);
    session.selection_count = 4;
    statement_index[1].user_answer = '-';
    EXPECT_EQ(keep_marked_statements(), 0);
    EXPECT_EQ(session.selection_count, 0);
}

}  // namespace
}  // namespace kt
