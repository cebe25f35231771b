// Statement pages: the answer box and text rows of one statement, the rows
// a statement takes, the cut above the help line, and the page heading.
#include <string>
#include <vector>

#include "support/session_screen.h"

namespace kt {
namespace {

using test::centered;
using test::row;

class PageTest : public test::SessionScreenTest {
protected:
    void SetUp() override {
        SessionScreenTest::SetUp();
        test::load_fixture_part(PART_REGULATIONS, {{3, 2}});
    }
};

// The rows one statement should leave: its box on rows start..start+2 and
// its text lines from column 7 of row start+1.
std::vector<std::string> statement_rows(int start, char mark, const std::vector<std::string>& lines) {
    std::vector<std::string> rows(26);
    for (int r = start; r < start + 3; ++r)
        rows[static_cast<size_t>(r)] = r == start ? "┌───┐"_cp : r == start + 2 ? "└───┘"_cp : "";
    rows[static_cast<size_t>(start + 1)] = std::string("│ "_cp) + mark + " │"_cp;
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t r = static_cast<size_t>(start + 1) + i;
        if (r > 24) break;
        std::string& s = rows[r];
        s.resize(6, ' ');
        s += lines[i];
    }
    return rows;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// ---- One statement ----------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int start;
    std::vector<std::string> lines;
    int answer_row;
    int next;
};

class StatementLayout : public PageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StatementLayout, BoxTextAndNextRow) {
    const LayoutCase& c = GetParam();
    set_text(0, joined(c.lines).c_str());
    EXPECT_EQ(show_statement(c.start, statement(0), false), c.next);
    EXPECT_EQ(statement(0).answer_row, c.answer_row);
    std::vector<std::string> want = statement_rows(c.start, '?', c.lines);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), want[static_cast<size_t>(r)]) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Table, StatementLayout, ::testing::Values(
    LayoutCase{"one_line", 3, {"Väite yhdellä rivillä"_cp}, 4, 6},
    LayoutCase{"two_lines_take_three_rows", 3, {"Ensimmäinen"_cp, "toinen"}, 4, 6},
    LayoutCase{"three_lines", 3, {"yksi", "kaksi", "kolme"}, 4, 7},
    LayoutCase{"last_start_row", 22, {"alin"}, 23, 25},
    LayoutCase{"cut_after_row_24", 20, {"r21", "r22", "r23", "r24", "r25", "r26"}, 21, 25}),
    test::CaseName{});

TEST_F(PageTest, TextCutAboveTheHelpLineReturns25) {
    EXPECT_EQ(show_statement_text(23, "a\r\nb\r\nc\r\nd", ROLE_STATEMENT), 25);
    EXPECT_EQ(row(23), "      a");
    EXPECT_EQ(row(24), "      b");
    EXPECT_EQ(row(25), "");  // the help line's row stays untouched
}

TEST_F(PageTest, TextOutsideTheWindowIsNotPrinted) {
    gotoxy(30, 10);
    EXPECT_EQ(show_statement_text(25, "ei näy"_cp, ROLE_STATEMENT), 25);
    EXPECT_EQ(show_statement_text(0, "ei näy"_cp, ROLE_STATEMENT), 0);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(PageTest, StatementBelowRow22IsNotDrawn) {
    set_text(0, "ei mahdu");
    statement(0).answer_row = 9;
    EXPECT_EQ(show_statement(23, statement(0), false), 0);
    EXPECT_EQ(statement(0).answer_row, 9);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

// ---- Marks and colors -------------------------------------------------------------------

struct MarkCase {
    const char* name;
    char user_answer;
    bool show_correct;
    int mono;
    char shown;
    char kept;  // user_answer afterwards
    int attr;
};

class StatementMark : public PageTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(StatementMark, BoxShowsTheMarkInItsColor) {
    const MarkCase& c = GetParam();
    console.monochrome = static_cast<int16_t>(c.mono);
    set_colors(7, 0);
    statement(0).user_answer = c.user_answer;  // the correct answer is '+'
    show_statement(3, statement(0), c.show_correct);
    EXPECT_EQ(test::char_at(3, 4), c.shown);
    EXPECT_EQ(statement(0).user_answer, c.kept);
    EXPECT_EQ(test::attr_at(1, 3), c.attr);  // box
    EXPECT_EQ(test::attr_at(3, 4), c.attr);
    EXPECT_EQ(test::attr_at(7, 4), c.attr);  // text
    EXPECT_EQ(text_attribute(), 7);          // the foreground is back to 7
}

INSTANTIATE_TEST_SUITE_P(Table, StatementMark, ::testing::Values(
    MarkCase{"explained_is_drawn_and_kept_as_question", '!', false, 0, '?', '?', 7},
    MarkCase{"unanswered", '?', false, 0, '?', '?', 7},
    MarkCase{"answer_minus", '-', false, 0, '-', '-', 7},
    MarkCase{"marked_for_paper", 'X', false, 0, 'X', 'X', 7},
    MarkCase{"correct_shown_in_11", '-', true, 0, '+', '-', 11},
    MarkCase{"correct_shown_mono_in_7", '-', true, 1, '+', '-', 7}),
    test::CaseName{});

// On a monochrome display every box and text stays visible: grey.
TEST_F(PageTest, BoxAndTextInTheirRolesThenGrey) {
    for (int mono : {0, 1}) {
        console.monochrome = static_cast<int16_t>(mono);
        draw_answer_box(3, '+', ROLE_CORRECT);
        EXPECT_EQ(test::attr_at(1, 3), mono ? LIGHTGRAY : LIGHTCYAN);
        show_statement_text(10, "teksti", ROLE_EXPLANATION);
        EXPECT_EQ(test::attr_at(7, 10), mono ? LIGHTGRAY : CYAN);
        EXPECT_EQ(text_attribute(), LIGHTGRAY);
    }
}

// ---- Page heading ----------------------------------------------------------------------

struct HeadingCase {
    const char* name;
    int language;
    std::string title;  // empty: the group has none
    int page;
    std::string heading;
};

class PageHeading : public PageTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PageHeading, CenteredOnRow1) {
    const HeadingCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    if (!c.title.empty()) the_module.group_table[0][0].title = keep(c.title.c_str());
    session.selection[0] = 1;
    session.selection_page[0] = static_cast<int16_t>(c.page);
    session.selection_count = 1;
    session.page_count = static_cast<int16_t>(c.page);
    keys.key(KEY_ESC);
    EXPECT_EQ(show_page(c.page, START_AT_FIRST, HELP_NEXT_OR_STOP), KEY_ESC);

    ASSERT_LE(c.heading.size(), 81u);
    if (c.heading.size() <= 80) {
        EXPECT_EQ(row(1), centered(c.heading.c_str()));
        EXPECT_EQ(row(2), "");
    } else {  // from column 1; the 81st character goes on to row 2
        EXPECT_EQ(row(1), c.heading.substr(0, 80));
        EXPECT_EQ(row(2), c.heading.substr(80));
    }
    EXPECT_EQ(row(3), "┌───┐"_cp);
}

const std::string T59(59, 'T');
const std::string T100(100, 'T');

INSTANTIATE_TEST_SUITE_P(Table, PageHeading, ::testing::Values(
    HeadingCase{"fi_without_title", LANG_FI, "", 2, "     *** Väiteryhmä 3, sivu 2 ***"_cp},
    HeadingCase{"sv_without_title", LANG_SV, "", 2, "     *** Påståendegrupp 3, sida 2 ***"_cp},
    HeadingCase{"fi_title", LANG_FI, "Määräykset"_cp, 1, "     *** Määräykset, sivu 1 ***"_cp},
    HeadingCase{"sv_title", LANG_SV, "Bestämmelser"_cp, 4, "     *** Bestämmelser, sida 4 ***"_cp},
    HeadingCase{"title_filling_81_is_whole", LANG_FI, T59, 12, "     *** " + T59 + ", sivu 12 ***"},
    HeadingCase{"long_title_cut_page_kept", LANG_FI, T100, 12, "     *** " + T59 + ", sivu 12 ***"},
    HeadingCase{"long_title_cut_short_page", LANG_SV, T100, 2,
                "     *** " + std::string(60, 'T') + ", sida 2 ***"}),
    test::CaseName{});

// ---- A page ------------------------------------------------------------------------------

TEST_F(PageTest, DrawsOnlyItsOwnStatementsFromRow3) {
    test::load_fixture_part(PART_TRAFFIC, {{5, 1}});  // positions 2
    set_text(0, "ensimmäinen\r\nkahdella rivillä"_cp);
    set_text(1, "toinen");
    set_text(2, "toisen sivun");
    session.selection[0] = 0, session.selection[1] = 1, session.selection[2] = 2;
    session.selection_page[0] = 1, session.selection_page[1] = 1, session.selection_page[2] = 2;
    session.selection_count = 3;
    session.page_count = 2;
    keys.key(KEY_ESC);
    EXPECT_EQ(show_page(1, START_AT_FIRST, HELP_PRACTICE_FIRST), KEY_ESC);
    EXPECT_EQ(row(1), centered("     *** Väiteryhmä 3, sivu 1 ***"_cp));
    EXPECT_EQ(row(4), "│ ? │ ensimmäinen"_cp);
    EXPECT_EQ(row(5), "└───┘ kahdella rivillä"_cp);
    EXPECT_EQ(row(6), "┌───┐"_cp);
    EXPECT_EQ(row(7), "│ ? │ toinen"_cp);
    EXPECT_EQ(row(8), "└───┘"_cp);
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(statement(0).answer_row, 4);
    EXPECT_EQ(statement(1).answer_row, 7);
    EXPECT_EQ(statement(2).answer_row, 0);  // not on this page
}

TEST_F(PageTest, PageWithoutStatementsIsEmptyAndEndsAtOnce) {
    session.selection[0] = 0;
    session.selection_page[0] = 1;
    session.selection_count = 1;
    session.page_count = 1;
    gotoxy(1, 10);
    cputs("vanha");
    EXPECT_EQ(show_page(2, START_AT_FIRST, HELP_NEXT_OR_STOP), KEY_ESC);
    EXPECT_TRUE(keys.shots.empty());  // no key was read
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(PageTest, RedrawGivesTheSameAnswerRows) {
    session.selection[0] = 0, session.selection[1] = 1;
    session.selection_page[0] = session.selection_page[1] = 1;
    session.selection_count = 2;
    session.page_count = 1;
    keys.key(KEY_ESC);
    show_page(1, START_AT_FIRST, HELP_NEXT_OR_STOP);
    int first = statement(0).answer_row, second = statement(1).answer_row;
    keys.key(KEY_ESC);
    show_page(1, START_AT_FIRST, HELP_NEXT_OR_STOP);
    EXPECT_EQ(statement(0).answer_row, first);
    EXPECT_EQ(statement(1).answer_row, second);
}

}  // namespace
}  // namespace kt
