// The load screen as the user sees it: the introduction, the two part
// windows with their group lines, and the prompt at the end.
#include <algorithm>
#include <cstring>
#include <vector>

#include "support/module_load_fixture.h"

namespace kt::test {
namespace {

const std::string HEADER_FI = Line().at(11, "Väiteryhmä         Väitteitä"_cp);
const std::string SEPARATOR = Line().at(11, "----------------------------");

std::string total_line(int total) {
    return Line().at(11, "Yhteensä"_cp).ending_at(38, total);
}
std::string untitled_group(int number, int count) {
    return Line().ending_at(27, number).ending_at(38, count);
}

constexpr const char* TITLE_25 = "Title of twenty-five char";
constexpr const char* TITLE_40 = "Forty characters long title for group 3!";

class LoadScreenTest : public LoadTest {};

TEST_F(LoadScreenTest, IntroductionAndHelpLines) {
    file("RAMAAR", "K1\n" + plain_groups(1, 1));
    file("RALIIK", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 3);

    EXPECT_EQ(row(1), std::string(Line().at(18, "Tutkinto muodostuu väittämistä, joihin vastaat"_cp)));
    EXPECT_EQ(row(2), std::string(Line().at(
                          11, "joko + (väittämä on oikea) tai - (väittämä on virheellinen)."_cp)));
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4),
              std::string(Line().at(8, "Väittämät ja oikeina kelpuutettavat vastaukset perustuvat "
                                       "julkaisuihin"_cp)));
    EXPECT_EQ(attr_at(18, 1), 0x07);
    EXPECT_EQ(attr_at(8, 4), 0x0B);
    EXPECT_EQ(attr_at(77, 4), 0x0B);

    // Enter to go on at the prompt; the reading's Esc line afterwards.
    ASSERT_FALSE(board.help_line_at_read.empty());
    EXPECT_EQ(board.help_line_at_read.back(), std::string(Line().at(35, "Enter  Jatka")));
    EXPECT_EQ(row(25), std::string(Line().at(34, "Esc  Keskeytä"_cp)));
    EXPECT_EQ(attr_at(34, 25), 0x6F);
}

TEST_F(LoadScreenTest, SwedishIntroductionEndingReachesTheLastColumn) {
    console.ui_language = LANG_SV;
    file("RABEST", "K1\n" + plain_groups(1, 1));
    file("RATRAF", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(LANG_SV), 3);
    EXPECT_EQ(row(4), std::string(Line().at(4, "Påståenden och svar, som godkänns som riktiga, är "
                                              "baserade på publikationerna"_cp)));
    EXPECT_EQ(window_row(0, 1), std::string(Line().at(8, "AMATÖRRADIOFÖRESKRIFTER K1"_cp)));
    EXPECT_EQ(window_row(1, 3), std::string(Line().at(11, "Påståendegrupp     Påståenden"_cp)));
    EXPECT_EQ(window_row(1, 7), std::string(Line().at(11, "Sammanlagt").ending_at(38, 1)));
}

TEST_F(LoadScreenTest, PartWithoutTitlesShowsGroupNumbers) {
    file("RAMAAR", "K1\"1.0\n" + plain_groups(2, 2) + statement(7, 1, "Yksin"));
    file("RALIIK", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 3);

    const std::string expected[] = {
        Line().at(8, "RADIOAMATÖÖRIMÄÄRÄYKSET K1"_cp),
        "",
        HEADER_FI,
        "",
        untitled_group(1, 2),
        untitled_group(2, 2),
        untitled_group(7, 1),
        SEPARATOR,
        total_line(5),
        "",
    };
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(window_row(0, r), expected[r - 1]) << "row " << r;
    EXPECT_EQ(window_attr(0, 8, 1), 0x0B);
    EXPECT_EQ(window_attr(0, 33, 1), 0x0B);
    EXPECT_EQ(window_attr(0, 11, 3), 0x07);
    EXPECT_EQ(window_row(1, 1), std::string(Line().at(9, "RADIOAMATÖÖRILIIKENNE K2"_cp)));
}

// The part's title and a long identification keep to their row: the
// header and the groups stand where they would under a short one.
TEST_F(LoadScreenTest, ALongIdentificationIsCutToItsRow) {
    const std::string id = "K1-" + std::string(32, 'i');
    file("RAMAAR", id + "\n" + plain_groups(1, 1));
    file("RALIIK", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 3);
    std::string shown = "RADIOAMATÖÖRIMÄÄRÄYKSET "_cp;
    shown += id;
    EXPECT_EQ(window_row(0, 1), shown.substr(0, 39));
    EXPECT_EQ(window_row(0, 2), "");
    EXPECT_EQ(window_row(0, 3), HEADER_FI);
    EXPECT_EQ(window_row(0, 3), window_row(1, 3));
}

TEST_F(LoadScreenTest, TitledGroupsAndAnEmptyTitledGroup) {
    file("RAMAAR", "K1\n" + plain_groups(1, 1));
    file("RALIIK", "K2\n" + title(1, "Lyhyt otsikko") + statement(1, 1, "A") +
                       title(2, TITLE_25) + statement(2, 1, "B") + statement(2, 2, "C", '-') +
                       title(3, TITLE_40) + statement(3, 1, "D") +
                       title(4, "Tyhjä ryhmä") + statement(5, 1, "E"));
    ASSERT_EQ(load(), 3);

    const std::string expected[] = {
        Line().at(9, "RADIOAMATÖÖRILIIKENNE K2"_cp),
        "",
        HEADER_FI,
        "",
        Line().at(11, "Lyhyt otsikko").ending_at(38, 1),
        Line().at(7, TITLE_25).ending_at(38, 2),
        Line().at(1, "Forty characters long title for").ending_at(38, 1),
        Line().at(11, "Tyhjä ryhmä"_cp).ending_at(38, 0),  // the titled group without statements
        untitled_group(5, 1),
        SEPARATOR,
        total_line(5),
    };
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(window_row(1, r), expected[r - 1]) << "row " << r;

    // The long title is cut in the store; the empty group's title stands
    // before its count, as every title does.
    EXPECT_STREQ(the_module.group_table[1][2].title, "Forty characters long title for");
    EXPECT_STREQ(the_module.group_table[1][3].title, "Tyhj\x84 ryhm\x84");
    EXPECT_EQ(the_module.group_statement_count[1][3], 0);
    EXPECT_EQ(the_module.group_table[1][4].title, nullptr);
}

struct GroupRows {
    const char* name;
    int groups;
    int title_row;   // 0: scrolled out
    int header_row;  // 0: scrolled out
    int first_group_row;
};

class GroupRowsTest : public LoadTest, public ::testing::WithParamInterface<GroupRows> {};

TEST_P(GroupRowsTest, SeparatorAndTotalStayOnTheLastRows) {
    const GroupRows& c = GetParam();
    file("RAMAAR", "K1\n" + plain_groups(c.groups, 1));
    ASSERT_EQ(load(), 1);

    const std::string part_title_line = Line().at(8, "RADIOAMATÖÖRIMÄÄRÄYKSET K1"_cp);
    for (int r = 1; r < c.first_group_row; ++r) {
        std::string want = r == c.title_row ? part_title_line : r == c.header_row ? HEADER_FI : "";
        EXPECT_EQ(window_row(0, r), want) << "row " << r;
    }
    for (int g = 1; g <= c.groups; ++g)
        EXPECT_EQ(window_row(0, c.first_group_row + g - 1), untitled_group(g, 1)) << "group " << g;
    EXPECT_EQ(c.first_group_row + c.groups, 18);
    EXPECT_EQ(window_row(0, 18), SEPARATOR);
    EXPECT_EQ(window_row(0, 19), total_line(c.groups));
    EXPECT_EQ(window_row(0, 20), "");
}

INSTANTIATE_TEST_SUITE_P(
    Load, GroupRowsTest,
    ::testing::Values(GroupRows{"thirteen_fit", 13, 1, 3, 5},
                      GroupRows{"fourteen_lose_the_empty_row", 14, 1, 2, 4},
                      GroupRows{"fifteen_lose_both_empty_rows", 15, 1, 2, 3}),
    test::CaseName{});

// A part that runs over keeps its title, its group lines whole, the
// separator, the total and the note below it, all inside its window and
// without scrolling: the rows for the note come from the empty rows and
// then the header.
struct OverrunCase {
    const char* name;
    int language;
    int groups;  // of the file, each of per_group statements
    int per_group;
    int kept_groups;
    const char* above;  // the rows above the groups: T title, H header, - empty
    std::vector<std::string> note;
};
void PrintTo(const OverrunCase& c, std::ostream* os) { *os << c.name; }

class Overrun : public LoadTest, public ::testing::WithParamInterface<OverrunCase> {};

TEST_P(Overrun, NoteBelowTheTotalAndTheTitleStays) {
    const OverrunCase& c = GetParam();
    bool fi = c.language == LANG_FI;
    console.ui_language = static_cast<int16_t>(c.language);
    file(fi ? "RAMAAR" : "RABEST", "K1\n" + plain_groups(c.groups, c.per_group));
    ASSERT_EQ(load(c.language), 1);

    std::vector<std::string> want;
    for (const char* a = c.above; *a; ++a) {
        if (*a == 'T') want.push_back(Line().at(8, fi ? "RADIOAMATÖÖRIMÄÄRÄYKSET K1"_cp : "AMATÖRRADIOFÖRESKRIFTER K1"_cp));
        if (*a == 'H') want.push_back(Line().at(11, fi ? "Väiteryhmä         Väitteitä"_cp : "Påståendegrupp     Påståenden"_cp));
        if (*a == '-') want.push_back("");
    }
    int sum = 0;
    for (int g = 1; g <= c.kept_groups; ++g) {
        int count = std::clamp(MAX_STATEMENTS - (g - 1) * c.per_group, 0, c.per_group);
        want.push_back(untitled_group(g, count));
        sum += count;
    }
    want.push_back(SEPARATOR);
    want.push_back(Line().at(11, fi ? "Yhteensä"_cp : "Sammanlagt").ending_at(38, sum));
    for (const std::string& n : c.note) want.push_back(n);
    want.resize(20);
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(window_row(0, r), want[static_cast<size_t>(r - 1)]) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Load, Overrun,
    ::testing::Values(
        OverrunCase{"sixteen_groups", LANG_FI, 16, 1, 15, "TH", {"Yli 15 väiteryhmää, loput hylätty!"_cp}},
        OverrunCase{"sixteen_groups_in_swedish", LANG_SV, 16, 1, 15, "T",
                    {"Över 15 påståendegrupper, resten kassera"_cp, "de!"}},
        OverrunCase{"index_full_early", LANG_FI, 11, 299, 11, "T-H-", {"Väitteitä on yli 3000; hylkään loput"_cp}},
        OverrunCase{"index_full_in_a_new_group", LANG_SV, 14, 250, 13, "TH-",
                    {"Påståendena är fler än 3000; jag kassera"_cp, "r resten"}}),
    CaseName{});

// The notice stands on a row of its own below the total, once for the
// part: printed when the explanation came, it would break into a group line.
TEST_F(LoadScreenTest, DroppedExplanationsAreReportedBelowTheTotal) {
    file("RAMAAR", "K1\n" + statement(1, 1, "Eka") + explanation("Selitys") +
                       explanation("Toinen selitys") + title(2, "Otsikko") +
                       explanation("Otsikon jälkeen") + statement(2, 1, "Toka"));
    ASSERT_EQ(load(), 1);

    const std::string expected[] = {
        untitled_group(1, 1),
        Line().at(11, "Otsikko").ending_at(38, 1),
        SEPARATOR,
        total_line(2),
        "Seloste hylätty!"_cp,
        "",
    };
    for (int r = 5; r <= 10; ++r) EXPECT_EQ(window_row(0, r), expected[r - 5]) << "row " << r;

    ASSERT_EQ(the_module.statement_count, 2);
    EXPECT_STREQ(statement_index[0].explanation, "Selitys");
    EXPECT_EQ(statement_index[1].explanation, nullptr);
    // Neither dropped text is in the store: the texts lie back to back.
    const char* end = statement_index[1].text + std::strlen(statement_index[1].text);
    std::string used(const_cast<const char*>(the_module.text_store[0]), end);
    EXPECT_EQ(used, std::string("Eka\0Selitys\0Otsikko\0Toka", 24));
}

// The parts' windows give up the same rows, whichever needs them: the
// titles, the headers and the group lines stand side by side, and a part of
// 15 groups keeps its title. 15 groups of 200 statements fill the index, so
// that the 3001st statement, in the other part, brings its note too.
struct SideBySide {
    const char* name;
    int groups[2];
    int per_group[2];
    const char* note[2];
};
void PrintTo(const SideBySide& c, std::ostream* os) { *os << c.name; }
int statement_count_before(int part, const SideBySide& c) { return part == 0 ? 0 : c.groups[0] * c.per_group[0]; }

class SideBySideTest : public LoadTest, public ::testing::WithParamInterface<SideBySide> {};

TEST_P(SideBySideTest, TitlesHeadersAndGroupsOnTheSameRows) {
    const SideBySide& c = GetParam();
    file("RAMAAR", "K1\n" + plain_groups(c.groups[0], c.per_group[0]));
    file("RALIIK", "K2\n" + plain_groups(c.groups[1], c.per_group[1]));
    ASSERT_EQ(load(), 3);
    const std::string titles[] = {Line().at(8, "RADIOAMATÖÖRIMÄÄRÄYKSET K1"_cp),
                                  Line().at(9, "RADIOAMATÖÖRILIIKENNE K2"_cp)};
    for (int part = 0; part < 2; ++part) {
        EXPECT_EQ(window_row(part, 1), titles[part]) << "part " << part;
        EXPECT_EQ(window_row(part, 2), HEADER_FI) << "part " << part;
        int kept = 0, shown = 0;
        for (int g = 1; g <= c.groups[part]; ++g) {
            const int count = std::clamp(MAX_STATEMENTS - statement_count_before(part, c) - (g - 1) * c.per_group[part],
                                         0, c.per_group[part]);
            EXPECT_EQ(window_row(part, 2 + g), untitled_group(g, count)) << "part " << part << " group " << g;
            kept += count;
            ++shown;
        }
        EXPECT_EQ(window_row(part, 3 + shown), SEPARATOR) << "part " << part;
        EXPECT_EQ(window_row(part, 4 + shown), total_line(kept)) << "part " << part;
        EXPECT_EQ(window_row(part, 5 + shown), c.note[part]) << "part " << part;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Load, SideBySideTest,
    ::testing::Values(SideBySide{"fifteen_groups_left", {15, 3}, {1, 1}, {"", ""}},
                      SideBySide{"fifteen_groups_right", {3, 15}, {1, 1}, {"", ""}},
                      SideBySide{"fifteen_groups_each", {15, 15}, {1, 1}, {"", ""}},
                      SideBySide{"statement_3001_on_the_right", {15, 1}, {200, 1},
                                 {"", "Väitteitä on yli 3000; hylkään loput"_cp}}),
    CaseName{});

TEST_F(LoadScreenTest, MonochromeKeepsTheTitleLineCyan) {
    console.monochrome = 1;
    file("RAMAAR", "K1\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(window_attr(0, 8, 1), 0x0B);  // set directly, not mapped
    EXPECT_EQ(attr_at(8, 4), 0x07);          // through the mapping
    EXPECT_EQ(attr_at(34, 25), 0x70);
}

}  // namespace
}  // namespace kt::test
