// The paper exam document: page headers with the candidate's fields, group
// headings and the penalty note, page breaks, the template's agreement with
// the sheets, WORD layout and the Swedish texts, against expected bytes.
#include <cstring>
#include <string>
#include <vector>

#include "support/fresh_state.h"
#include "support/paper_fixture.h"

namespace kt {
namespace {

using test::blanks;
using test::crlf_lines;
using test::FixtureGroup;
using test::load_fixture_part;
using test::M;
using test::visible;

const std::string UNDERSCORES_32(32, '_');
const std::string UNDERSCORES_30(30, '_');

std::string padded(const std::string& s, size_t width) {
    return s.size() >= width ? s : s + blanks(static_cast<int>(width - s.size()));
}

// Header line 1 of a plain Finnish page with the reference R-42.
std::string plain_line1(int page, int pages) {
    return padded(M + "Radioamatööritutkinto R-42"_cp, 69) + "sivu " + std::to_string(page) + "(" +
           std::to_string(pages) + ")";
}

std::string plain_first_header(int pages) {
    return plain_line1(1, pages) + "\r\n" + M + "K-moduli\r\n" + "\r\n" + M + UNDERSCORES_32 + "  " +
           UNDERSCORES_30 + "\r\n" + M + padded("Suku- ja etunimet", 32) + "  " +
           "Tutkintopaikkakunta\r\n\r\n";
}

// A later page: CR FF, two header lines, and the line end held back from
// the statement before, which becomes the empty line under the header.
std::string plain_later_header(int page, int pages) {
    return "\r\f" + plain_line1(page, pages) + "\r\n" + M + "K-moduli\r\n" + "\r\n";
}

// A statement line of the sheet; the last one of a page has no line end of
// its own before the CR FF of the next page: the writer still holds it back.
std::string sheet_text(int group, int n) {
    return M + "(  ) " + "Väittämä "_cp + std::to_string(group) + "." + std::to_string(n);
}
std::string sheet_line(int group, int n) { return sheet_text(group, n) + "\r\n"; }

std::string page_lines(std::string bytes) {
    for (size_t at = 0; (at = bytes.find("\r\f", at)) != std::string::npos; at += 3)
        bytes.replace(at, 2, "\r\n\f");
    return bytes;
}

class Document : public test::PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        std::strcpy(paper.exam_reference, "R-42");
    }
    // One plain document to the file name; returns its bytes.
    std::string write_plain(int document, const char* name) {
        keys.keys(std::string("T") + name + "\r");
        write_document(document);
        EXPECT_EQ(keys.keys_left(), 0);
        return file(name);
    }
};

TEST_F(Document, FirstPageHeaderAndGroupHeadings) {
    load_fixture_part(PART_REGULATIONS, {{1, 2, "Lait"}, {2, 1}});
    select_all();
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    std::string expected = plain_first_header(1) + "\r\n" + M + "*** Lait ***\r\n" +
                           sheet_line(1, 1) + sheet_line(1, 2) + "\r\n" + M +
                           "*** Väiteryhmä 2 ***\r\n"_cp + sheet_line(2, 1) + "\f";
    EXPECT_EQ(visible(bytes), visible(expected));

    std::vector<std::string> lines = crlf_lines(bytes);
    EXPECT_EQ(lines[0].find("sivu"), 69u);                 // column 70
    EXPECT_EQ(lines[3].rfind(UNDERSCORES_32 + "  ") + 34, 40u);  // column 41
    EXPECT_EQ(lines[4].find("Tutkintopaikkakunta"), 40u);  // under its underscores
    EXPECT_EQ(paper.lines_per_page, DEFAULT_LINES_PER_PAGE);
}

TEST_F(Document, TemplateCarriesTheAnswersOnly) {
    load_fixture_part(PART_REGULATIONS, {{1, 2, "Lait"}});
    select_all();
    std::string bytes = write_plain(DOC_TEMPLATE, "t.txt");
    EXPECT_EQ(visible(bytes), visible(plain_first_header(1) + "\r\n" + M + "*** Lait ***\r\n" + M +
                                      "( +)\r\n" + M + "( -)\r\n\f"));
}

// Page breaks of a 60-line page: a page 1 of 6 header lines, a group of 2
// heading lines, then one-line statements from line 8.
struct BreakCase {
    const char* name;
    int first_group;   // statements in the first group
    int second_group;  // 0: no second group
    std::string tail;  // the document's end, from the first group's last statement
};

class PageBreak : public Document, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PageBreak, FallsWhereTheLineCountSays) {
    const BreakCase& c = GetParam();
    if (c.second_group)
        load_fixture_part(PART_TRAFFIC, {{1, c.first_group}, {2, c.second_group, "Toinen"}});
    else
        load_fixture_part(PART_TRAFFIC, {{1, c.first_group}});
    select_all();
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    std::string head = plain_first_header(c.tail.find("\r\f") != std::string::npos ? 2 : 1);
    ASSERT_GE(bytes.size(), c.tail.size());
    EXPECT_EQ(bytes.compare(0, head.size(), head), 0) << visible(bytes.substr(0, head.size()));
    EXPECT_EQ(visible(bytes.substr(bytes.size() - c.tail.size())), visible(c.tail));
}

const std::string SECOND_HEADING = "\r\n" + M + "*** Toinen ***\r\n" + sheet_line(2, 1) + "\f";

INSTANTIATE_TEST_SUITE_P(Table, PageBreak, ::testing::Values(
    // 52 statements take lines 8 to 59; the 53rd would begin at line 60.
    BreakCase{"statement_at_59_stays", 52, 0, sheet_line(1, 51) + sheet_line(1, 52) + "\f"},
    BreakCase{"statement_at_60_breaks", 53, 0,
              sheet_text(1, 52) + plain_later_header(2, 2) + sheet_line(1, 53) + "\f"},
    // A group beginning at line 54 stays; at line 55 it goes to the next page.
    BreakCase{"group_at_54_stays", 46, 1, sheet_line(1, 46) + SECOND_HEADING},
    BreakCase{"group_at_55_breaks", 47, 1,
              sheet_text(1, 47) + plain_later_header(2, 2) + SECOND_HEADING}),
    test::CaseName{});

TEST_F(Document, LaterPagesNumberedFromColumn70) {
    // 52 on page 1, 58 on each later page: 227 statements make 5 pages.
    load_fixture_part(PART_REGULATIONS, {{1, 227}});
    select_all();
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    std::vector<std::string> pages;
    for (size_t at = 0, next;; at = next + 2) {
        next = bytes.find("\r\f", at);
        pages.push_back(bytes.substr(at, next == std::string::npos ? next : next - at));
        if (next == std::string::npos) break;
    }
    ASSERT_EQ(pages.size(), 5u);
    for (int p = 1; p <= 5; ++p) {
        std::string line1 = crlf_lines(pages[static_cast<size_t>(p - 1)])[0];
        EXPECT_EQ(line1, plain_line1(p, 5));
        EXPECT_EQ(line1.find("sivu " + std::to_string(p) + "(5)"), 69u);
    }
    EXPECT_EQ(pages[2].substr(0, plain_later_header(3, 5).size() - 2),
              plain_later_header(3, 5).substr(2));
    EXPECT_EQ(bytes.back(), '\f');
}

TEST_F(Document, EachPartsGroupGetsItsOwnHeadingAndTrafficGroup6ItsNote) {
    FixtureGroup seven[7] = {{1, 1}, {2, 1}, {3, 1}, {4, 1, "Osa0 ryhma 4"}, {5, 1}, {6, 1}, {7, 1, "Osa0 ryhma 7"}};
    load_fixture_part(PART_REGULATIONS, {seven[0], seven[1], seven[2], seven[3], seven[4], seven[5], seven[6]});
    load_fixture_part(PART_TRAFFIC, {{11, 1}, {12, 1}, {13, 1}, {14, 1, "Liikenne 4"}, {15, 1}, {16, 1},
                                     {17, 1, "Hätäliikenne"_cp}});
    // Group index 3 of part 0, then of part 1, then group index 6 of both.
    int16_t picks[] = {3, 7 + 3, 6, 7 + 6};
    session.selection_count = 4;
    for (int i = 0; i < 4; ++i) session.selection[i] = picks[i];
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    std::string expected = plain_first_header(1) +
        "\r\n" + M + "*** Osa0 ryhma 4 ***\r\n" + sheet_line(4, 1) +
        "\r\n" + M + "*** Liikenne 4 ***\r\n" + sheet_line(14, 1) +
        "\r\n" + M + "*** Osa0 ryhma 7 ***\r\n" + sheet_line(7, 1) +
        "\r\n" + M + "*** Hätäliikenne ***\r\n"_cp +
        "\tTässä ryhmässä virheellinen vastaus antaa miinuspisteen\r\n"_cp +
        "\tja tyhjä antaa 0 pistettä.\r\n"_cp + sheet_line(17, 1) + "\f";
    EXPECT_EQ(visible(bytes), visible(expected));
}

TEST_F(Document, PenaltyNoteCountsTwoLines) {
    // 6 header lines, the empty line, the heading and 2 note lines: the
    // statements of the penalty group begin at line 10, so 50 fit page 1.
    load_fixture_part(PART_TRAFFIC, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 50}});
    select_all();
    EXPECT_EQ(write_plain(DOC_STATEMENTS, "s.txt").find("\r\f"), std::string::npos);

    test::clear_fixture_module();
    load_fixture_part(PART_TRAFFIC, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 51}});
    select_all();
    std::string longer = write_plain(DOC_STATEMENTS, "t.txt");
    size_t page_break = longer.find("\r\f");
    ASSERT_NE(page_break, std::string::npos);
    std::string last = sheet_text(7, 50);
    EXPECT_EQ(visible(longer.substr(page_break - last.size(), last.size())), visible(last));
}

TEST_F(Document, EmptySelectionGivesOnlyTheFormFeed) {
    load_fixture_part(PART_REGULATIONS, {{1, 3}});
    session.selection_count = 0;
    EXPECT_EQ(visible(write_plain(DOC_STATEMENTS, "s.txt")), visible("\f"));
}

TEST_F(Document, SwedishTextsFollowTheTextLanguage) {
    console.ui_language = LANG_SV;
    console.text_language = LANG_SV;
    load_fixture_part(PART_TRAFFIC, {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}});
    select_all();
    keys.keys("Fsv.txt\r");
    write_document(DOC_STATEMENTS);
    std::string sv = padded(M + "Radioamatörexam R-42"_cp, 69) + "sida 1(1)\r\n" + M + "K-modul\r\n" +
                     "\r\n" + M + UNDERSCORES_32 + "  " + UNDERSCORES_30 + "\r\n" + M +
                     padded("Släkt- och förnamn"_cp, 32) + "  " + "Examenort\r\n\r\n";
    sv += "\r\n" + M + "*** Påståendegrupp 2 ***\r\n"_cp + sheet_line(2, 1) + "\r\n" + M +
          "*** Påståendegrupp 7 ***\r\n"_cp + "\tEtt felaktigt svar ger i denna grupp en minuspoäng\r\n"_cp +
          "\toch tommt ger ingen poäng.\r\n"_cp + sheet_line(7, 1) + "\f";
    EXPECT_EQ(visible(file("sv.txt")), visible(sv));
}

TEST_F(Document, DocumentTextsFollowTextLanguageNotScreenLanguage) {
    console.ui_language = LANG_FI;
    console.text_language = LANG_SV;
    load_fixture_part(PART_REGULATIONS, {{2, 1}});
    select_all();
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    EXPECT_NE(bytes.find("Radioamatörexam"_cp), std::string::npos);
    EXPECT_NE(bytes.find("Påståendegrupp 2"_cp), std::string::npos);
    EXPECT_TRUE(on_screen("Kirjoitan koeväittämät tiedostoon s.txt"_cp));
}

// ---- The examination in sections ------------------------------------------------

class SectionsDocument : public Document {
protected:
    void SetUp() override {
        Document::SetUp();
        session.session_type = SESSION_SECTIONS;
    }
    void TearDown() override {
        reset_session();
        Document::TearDown();
    }
};

const std::string RULE_FI = "Hyväksytty: vähintään 45 oikein ja hätäliikenneosassa enintään 4 virhettä"_cp;

// Its emergency group has no penalty point, so no note; the rule closes
// the sheets and the template alike.
TEST_F(SectionsDocument, RuleLineClosesSheetAndTemplateWithoutThePenaltyNote) {
    load_fixture_part(PART_TRAFFIC, {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}});
    session.selection_count = 2;
    session.selection[0] = 1;  // the emergency group first, as section 1
    session.selection[1] = 0;
    std::string sheet = plain_first_header(1) + "\r\n" + M + "*** Väiteryhmä 7 ***\r\n"_cp +
                        sheet_line(7, 1) + "\r\n" + M + "*** Väiteryhmä 1 ***\r\n"_cp + sheet_line(1, 1) +
                        "\r\n" + M + RULE_FI + "\r\n\f";
    EXPECT_EQ(visible(write_plain(DOC_STATEMENTS, "s.txt")), visible(sheet));
    std::string form = plain_first_header(1) + "\r\n" + M + "*** Väiteryhmä 7 ***\r\n"_cp + M +
                       "( +)\r\n" + "\r\n" + M + "*** Väiteryhmä 1 ***\r\n"_cp + M + "( +)\r\n" +
                       "\r\n" + M + RULE_FI + "\r\n\f";
    EXPECT_EQ(visible(write_plain(DOC_TEMPLATE, "t.txt")), visible(form));
}

TEST_F(SectionsDocument, RuleLineInSwedishAndInWordLayout) {
    console.text_language = LANG_SV;
    datafile.text_line.line_width = WORD_LINE_WIDTH;
    load_fixture_part(PART_REGULATIONS, {{1, 1}});
    select_all();
    keys.keys("\x17w.txt\r60");
    write_document(DOC_STATEMENTS);
    std::string bytes = file("w.txt");
    const std::string rule = M + "Godkänd: minst 45 rätt och högst 4 fel i nödtrafikdelen"_cp + "\r\n\f";
    ASSERT_GE(bytes.size(), rule.size());
    EXPECT_EQ(visible(bytes.substr(bytes.size() - rule.size())), visible(rule));
    EXPECT_EQ(bytes.substr(bytes.size() - rule.size() - 2, 2), "\r\n");  // no empty line before it
}

// After the last statement a full page gets one more page for the rule:
// 6 header lines and 2 heading lines, so 52 one-line statements fill 60.
struct RulePageCase {
    const char* name;
    int statements;
    int pages;
};

class RulePage : public SectionsDocument, public ::testing::WithParamInterface<RulePageCase> {};

TEST_P(RulePage, FallsOnANewPageOnlyWhenThePageIsFull) {
    load_fixture_part(PART_REGULATIONS, {{1, GetParam().statements}});
    select_all();
    std::string bytes = write_plain(DOC_STATEMENTS, "s.txt");
    std::vector<std::string> lines = crlf_lines(bytes);
    EXPECT_NE(lines[0].find("sivu 1(" + std::to_string(GetParam().pages) + ")"), std::string::npos);
    const size_t rule = bytes.rfind(RULE_FI);
    ASSERT_NE(rule, std::string::npos);
    const size_t last_page = bytes.rfind("\r\f");
    if (GetParam().pages == 1)
        EXPECT_EQ(last_page, std::string::npos);
    else
        EXPECT_LT(last_page, rule);
    EXPECT_LT(bytes.rfind(sheet_text(1, GetParam().statements)), last_page == std::string::npos ? rule : last_page);
}

INSTANTIATE_TEST_SUITE_P(Table, RulePage, ::testing::Values(
    RulePageCase{"room_left", 51, 1},
    RulePageCase{"page_full", 52, 2}),
    test::CaseName{});

TEST_F(SectionsDocument, AnEmptySelectionHasNoRule) {
    load_fixture_part(PART_REGULATIONS, {{1, 3}});
    session.selection_count = 0;
    EXPECT_EQ(visible(write_plain(DOC_STATEMENTS, "s.txt")), visible("\f"));
}

// ---- WORD -------------------------------------------------------------------------

class WordDocument : public Document {
protected:
    void SetUp() override {
        Document::SetUp();
        datafile.text_line.line_width = WORD_LINE_WIDTH;  // texts given directly: no reload
    }
};

std::string word_first_header(int pages) {
    return M + "Radioamatööritutkinto R-42"_cp + "\t\t\t\t\t\tsivu 1(" + std::to_string(pages) + ")\r\n" + M +
           "K-moduli\r\n\r\n" + M + UNDERSCORES_32 + "\t\t" + UNDERSCORES_30 + "\r\n" + M +
           padded("Suku- ja etunimet", 32) + "\t\t\tTutkintopaikkakunta\r\n\r\n";
}

TEST_F(WordDocument, TabsAndNoEmptyLineBeforeHeadings) {
    load_fixture_part(PART_TRAFFIC, {{1, 1, "Eka"}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}});
    statement_index[0].text = keep("Ensimmainen rivi\r\ntoinen rivi");
    select_all();
    keys.keys("\x17w.txt\r55");
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(paper.lines_per_page, 55);
    std::string expected = word_first_header(1) + M + "*** Eka ***\r\n" + M +
                           "(  )\tEnsimmainen rivi\r\n\ttoinen rivi\r\n" + M + "*** Väiteryhmä 7 ***\r\n"_cp +
                           "\tTässä ryhmässä virheellinen vastaus antaa miinuspisteen\r\n"_cp +
                           "\tja tyhjä antaa 0 pistettä.\r\n"_cp + M + "(  )\tVäittämä 7.1\r\n"_cp + "\f";
    EXPECT_EQ(visible(file("w.txt")), visible(expected));
}

TEST_F(WordDocument, PageLengthComesFromTheQuestion) {
    // 55 lines: page 1 takes 6 + 1 heading, then statements at lines 7 to 54.
    load_fixture_part(PART_REGULATIONS, {{1, 49}});
    select_all();
    keys.keys("\x17w.txt\r55");
    write_document(DOC_STATEMENTS);
    std::string bytes = file("w.txt");
    size_t page_break = bytes.find("\r\f");
    ASSERT_NE(page_break, std::string::npos);
    EXPECT_EQ(bytes.rfind("Väittämä 1.48"_cp, page_break) != std::string::npos, true);
    EXPECT_NE(bytes.find("Väittämä 1.49"_cp, page_break), std::string::npos);
    EXPECT_NE(bytes.find("\t\t\t\t\t\tsivu 2(2)\r\n"), std::string::npos);
}

TEST_F(WordDocument, TemplateWithoutAPageLengthUses60) {
    // No statements document has set the page length (it is still 0).
    paper.output_mode = OUTPUT_WORD;
    load_fixture_part(PART_REGULATIONS, {{1, 54}});
    select_all();
    keys.keys("Tt.txt\r");  // the template in WORD mode asks nothing more
    write_document(DOC_TEMPLATE);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(paper.lines_per_page, DEFAULT_LINES_PER_PAGE);
    // A 60-line page: 6 header lines, the heading, 53 statements; the 54th
    // opens page 2. With no page length every statement would get a page.
    std::string bytes = file("t.txt");
    size_t page_break = bytes.find("\r\f");
    ASSERT_NE(page_break, std::string::npos);
    EXPECT_EQ(bytes.find("\r\f", page_break + 2), std::string::npos);
    EXPECT_NE(bytes.find("\t\t\t\t\t\tsivu 2(2)\r\n"), std::string::npos);
    EXPECT_EQ(visible(bytes.substr(page_break - 10)), visible(M + "( +)" + bytes.substr(page_break)));
}

// ---- The template against its sheets, plain and WORD -----------------------------
// Statements of one to four lines over three pages, and the penalty note:
// every box stands on its statement's first line, the later lines hold
// nothing, and headers, headings, the note and the empty lines are the
// sheets' own. The WORD template holds back every empty line of a
// statement, the dropped tabs too; a page break must not move them under
// the header.
struct AlignmentCase {
    const char* name;
    int line_width;
    const char* keys;         // both documents: destination, page length
    std::string box;          // how a statement's first line begins on the sheet
    std::string later;        // how its later lines begin
    std::string later_blank;  // what the template may hold there besides nothing
};

class TemplateAlignment : public Document, public ::testing::WithParamInterface<AlignmentCase> {
protected:
    void SetUp() override {
        Document::SetUp();
        datafile.text_line.line_width = static_cast<int16_t>(GetParam().line_width);  // no reload
    }
};

TEST_P(TemplateAlignment, BoxesStayOnTheirSheetLinesAcrossPages) {
    const AlignmentCase& c = GetParam();
    load_fixture_part(PART_REGULATIONS, {{1, 30, "Alku"}});
    load_fixture_part(PART_TRAFFIC, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 30, "Hätä"_cp}});
    const char* shapes[] = {"Yksi", "Yksi\r\nKaksi", "Yksi\r\nKaksi\r\nKolme", "A\r\nB\r\nC\r\nD\r\n"};
    for (int i = 0; i < the_module.statement_count; ++i) statement_index[i].text = keep(shapes[i % 4]);
    session.selection_count = 0;
    for (int i = 0; i < 30; ++i) session.selection[session.selection_count++] = static_cast<int16_t>(i);
    for (int i = 36; i < the_module.statement_count; ++i) session.selection[session.selection_count++] = static_cast<int16_t>(i);

    keys.keys(c.keys);
    write_document(DOC_STATEMENTS);
    write_document(DOC_TEMPLATE);
    EXPECT_EQ(keys.keys_left(), 0);
    // A page's last line ends in the CR of the next page's CR FF.
    std::vector<std::string> sheet = crlf_lines(page_lines(file("s.txt")));
    std::vector<std::string> templ = crlf_lines(page_lines(file("t.txt")));
    ASSERT_EQ(sheet.size(), templ.size());
    auto begins = [](const std::string& s, const std::string& start) {
        return s.compare(0, start.size(), start) == 0;
    };
    int boxes = 0, headers = 0;
    for (size_t i = 0; i < sheet.size(); ++i) {
        const std::string& s = sheet[i];
        const std::string& t = templ[i];
        if (begins(s, c.box)) {
            ++boxes;
            EXPECT_TRUE(t == M + "( +)" || t == M + "( -)") << i << ": " << visible(t);
        } else if (begins(s, c.later) && s.find("pist") == std::string::npos) {  // not the note
            EXPECT_TRUE(t.empty() || t == c.later_blank) << i << ": " << visible(t);
        } else {
            if (s.find("Radioamat") != std::string::npos) ++headers;
            EXPECT_EQ(visible(t), visible(s)) << i;  // headers, headings, note, empty lines
        }
    }
    EXPECT_EQ(boxes, 60);
    EXPECT_GE(headers, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TemplateAlignment,
    ::testing::Values(
        AlignmentCase{"plain", SCREEN_LINE_WIDTH, "Ts.txt\rTt.txt\r", M + "(  )", blanks(11), blanks(10)},
        AlignmentCase{"word", WORD_LINE_WIDTH, "\x17s.txt\r55Tt.txt\r", M + "(  )\t", "\t", ""}),
    test::CaseName{});

}  // namespace
}  // namespace kt
