// The statement file's line forms: headers with tags, tabs and form feeds,
// near-headers that stay continuation lines, trimming, cutting and CRs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "support/data_fixture.h"
#include "support/line_header.h"

namespace kt {
namespace {

using test::CaseName;
using test::DataFileTest;

class LineFiles : public DataFileTest {};

constexpr int UNTOUCHED_GROUP = 77;
constexpr int UNTOUCHED_STATEMENT = 777;

struct HeaderCase {
    const char* name;
    const char* line;
    char marker;
    const char* text;
    int group;      // UNTOUCHED_GROUP when the numbers are not taken
    int statement;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class ParseLineHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ParseLineHeader, GivesMarkerTextAndNumbers) {
    const HeaderCase& c = GetParam();
    datafile.header_group_number = UNTOUCHED_GROUP;
    datafile.header_statement_number = UNTOUCHED_STATEMENT;
    char text[SOURCE_LINE_MAX + 1];
    std::snprintf(text, sizeof text, "%s", c.line);
    EXPECT_EQ(c.marker, test::parse_line_header(text));
    EXPECT_STREQ(c.text, text);
    EXPECT_EQ(c.group, datafile.header_group_number);
    EXPECT_EQ(c.statement, datafile.header_statement_number);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseLineHeader,
    ::testing::Values(
        HeaderCase{"statement_true", "01001 + Text", '+', "Text", 1, 1},
        HeaderCase{"statement_false", "12345 - Teksti \x84", '-', "Teksti \x84", 12, 345},
        HeaderCase{"group_title", "99999 * Otsikko", '*', "Otsikko", 99, 999},
        HeaderCase{"zero_numbers", "00000 + x", '+', "x", 0, 0},
        HeaderCase{"leading_blanks_and_tags", "  01001TP + Text", '+', "Text", 1, 1},
        HeaderCase{"every_tag", "02003YTPPY - Text", '-', "Text", 2, 3},
        HeaderCase{"tabs_around_marker", "01001\t+\tText", '+', "Text", 1, 1},
        HeaderCase{"run_of_space_class", "01001 \t \v + \t Text", '+', "Text", 1, 1},
        HeaderCase{"no_gap_after_marker", "01001 +Text", '+', "Text", 1, 1},
        HeaderCase{"form_feed_at_start", "\f01001 + Text", '+', "Text", 1, 1},
        HeaderCase{"empty_text", "01001 +", '+', "", 1, 1},
        HeaderCase{"explanation_keeps_numbers", "05006 ! Selitys", '!', "Selitys",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"tag_then_marker", "01001T+ Text", ' ', "01001T+ Text", UNTOUCHED_GROUP,
                   UNTOUCHED_STATEMENT},
        HeaderCase{"marker_right_after_digits", "01001+ Text", ' ', "01001+ Text",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"four_digits", "0100 + Text", ' ', "0100 + Text", UNTOUCHED_GROUP,
                   UNTOUCHED_STATEMENT},
        HeaderCase{"six_digits", "010011 + Text", ' ', "010011 + Text", UNTOUCHED_GROUP,
                   UNTOUCHED_STATEMENT},
        HeaderCase{"no_marker", "01001 Text", ' ', "01001 Text", UNTOUCHED_GROUP,
                   UNTOUCHED_STATEMENT},
        HeaderCase{"tags_after_a_blank", "01001 TP + Text", ' ', "01001 TP + Text",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"digits_alone", "01001", ' ', "01001", UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"continuation_loses_leading_space", " \f\t jatkuu", ' ', "jatkuu",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"continuation_keeps_its_digits", "   12345 kpl", ' ', "12345 kpl",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT},
        HeaderCase{"high_byte_is_no_space", "\xff" "01001 + x", ' ', "\xff" "01001 + x",
                   UNTOUCHED_GROUP, UNTOUCHED_STATEMENT}),
    CaseName{});

// ---- read_source_line over whole files ------------------------------------------

struct Expected {
    int result;
    char marker;
    std::string text;
};

struct SourceCase {
    const char* name;
    std::string data;  // raw data bytes, before the end byte
    std::vector<Expected> lines;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

using test::image_of;

class ReadSourceLine : public DataFileTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ReadSourceLine, ReadsEachLineThenEnds) {
    const SourceCase& c = GetParam();
    open_bytes(image_of(c.data));
    for (size_t i = 0; i < c.lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const Expected& e = c.lines[i];
        EXPECT_EQ(e.result, read_source_line());
        EXPECT_EQ(e.marker, datafile.source_line.marker);
        EXPECT_EQ(e.text, test::source_text());
        EXPECT_EQ(static_cast<int>(e.text.size()), datafile.source_line.length);
    }
    EXPECT_EQ(-1, read_source_line());
    EXPECT_EQ(0, datafile.source_line.length);
    EXPECT_EQ(-1, read_source_line());  // and it stays at the end
}

const std::string X200(200, 'x');
const std::string X250(250, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSourceLine,
    ::testing::Values(
        SourceCase{"header_and_continuation",
                   "01001 + Eka\r\n  toka rivi\r\n",
                   {{0, '+', "Eka"}, {0, ' ', "toka rivi"}}},
        SourceCase{"lf_alone", "01001 - a\nb\n", {{0, '-', "a"}, {0, ' ', "b"}}},
        SourceCase{"trailing_blanks_and_tabs_trimmed", "01001 + a \t \t\r\n", {{0, '+', "a"}}},
        SourceCase{"trailing_form_feed_and_vtab_stay", "abc\f\v \t\n", {{0, ' ', "abc\f\v"}}},
        SourceCase{"empty_lines_give_zero", "\r\n\n \t \n", {{0, ' ', ""}, {0, ' ', ""}, {0, ' ', ""}}},
        SourceCase{"header_with_empty_text", "02003 *\n", {{0, '*', ""}}},
        SourceCase{"cr_inside_a_line_dropped", "ab\rcd\n", {{0, ' ', "abcd"}}},
        SourceCase{"last_line_without_lf", "eka\nvika", {{0, ' ', "eka"}, {0, ' ', "vika"}}},
        SourceCase{"line_of_250_cut_to_200", X250 + "\nnext\n", {{1, ' ', X200}, {0, ' ', "next"}}},
        SourceCase{"line_of_exactly_200_not_cut", X200 + "\n", {{0, ' ', X200}}},
        SourceCase{"header_counts_in_the_200", "01001 + " + X250 + "\n",
                   {{1, '+', std::string(192, 'x')}}},
        SourceCase{"run_of_250_blanks", std::string(250, ' ') + "\n", {{1, ' ', ""}}},
        SourceCase{"explanation_numbers_untouched_in_text", "01001 ! 12345 on luku\n",
                   {{0, '!', "12345 on luku"}}},
        SourceCase{"high_bytes_kept", "01001 + \x84\x94\x86\xff\n", {{0, '+', "\x84\x94\x86\xff"}}},
        SourceCase{"zero_byte_ends_the_text", std::string("01001 + ab\0cd\nef\n", 17),
                   {{0, '+', "ab"}, {0, ' ', "ef"}}},
        // The usual header is looked for in the line's own characters: the
        // blanks and the line end after them are no text.
        SourceCase{"shortest_usual_header_line", "01001 + x\r\n", {{0, '+', "x"}}},
        SourceCase{"usual_header_then_trailing_blanks", "01001 +  \t \r\nx\r\n",
                   {{0, '+', ""}, {0, ' ', "x"}}},
        SourceCase{"usual_header_then_more_space", "01001 + \t x\r\n01002 -  y\r\n",
                   {{0, '+', "x"}, {0, '-', "y"}}},
        SourceCase{"digits_then_blank_at_the_line_end", "01234 \r\n01234 +\r\n",
                   {{0, ' ', "01234"}, {0, '+', ""}}},
        SourceCase{"text_begins_with_digits", "01001 + 12345 + kpl\r\n",
                   {{0, '+', "12345 + kpl"}}}),
    CaseName{});

// Lines of 'f' that take exactly n bytes (n > 1), so that what follows
// them starts at offset n; none of them is empty.
std::string filler(size_t n) {
    std::string s;
    while (s.size() < n) {
        size_t left = n - s.size();
        size_t length = left == 41 ? 39 : std::min<size_t>(left, 40);
        s += std::string(length - 1, 'f') + "\n";
    }
    return s;
}

// A line of each form, at every place against the end of the reader's
// block: where it lies whole in the block it is taken from there, across
// the block's end byte by byte; both give what the header parser makes of
// the trimmed line.
TEST_F(LineFiles, EachFormGivesTheSameAtEveryBlockEdge) {
    const char* const forms[] = {"02003 + Teksti on t\xe4ss\xe4", "02003 ! Selitys", "02003 +",
                                 "02003 +  ", "  02003TP - Teksti", "02003\t*\tOtsikko",
                                 "02003 Teksti", "jatkuu t\xe4st\xe4 \t"};
    int file = 0;
    for (const char* form : forms) {
        std::string trimmed = form;
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.pop_back();
        char want[SOURCE_LINE_MAX + 1];
        std::snprintf(want, sizeof want, "%s", trimmed.c_str());
        datafile.header_group_number = UNTOUCHED_GROUP;
        datafile.header_statement_number = UNTOUCHED_STATEMENT;
        char marker = test::parse_line_header(want);
        const int group = datafile.header_group_number, statement = datafile.header_statement_number;
        for (size_t before = READ_BUFFER_SIZE - 40; before <= READ_BUFFER_SIZE + 2; ++before) {
            SCOPED_TRACE(std::string(form) + " after " + std::to_string(before) + " bytes");
            std::string name = "EDGE" + std::to_string(++file);
            test::write_raw_file(dir.path(), name, image_of(filler(before) + form + "\r\nnext\r\n"));
            ASSERT_EQ(0, open_statement_file(name.c_str()));
            datafile.header_group_number = UNTOUCHED_GROUP;
            datafile.header_statement_number = UNTOUCHED_STATEMENT;
            do ASSERT_EQ(0, read_source_line());
            while (test::source_text()[0] == 'f');
            EXPECT_EQ(marker, datafile.source_line.marker);
            EXPECT_EQ(want, test::source_text());
            EXPECT_EQ(static_cast<int>(std::strlen(want)), datafile.source_line.length);
            EXPECT_EQ(group, datafile.header_group_number);
            EXPECT_EQ(statement, datafile.header_statement_number);
            ASSERT_EQ(0, read_source_line());
            EXPECT_EQ("next", test::source_text());
            EXPECT_EQ(-1, read_source_line());
        }
    }
}

// The numbers of an explanation line are not taken: they still belong to
// the statement before it.
TEST_F(LineFiles, ExplanationLeavesTheStatementsNumbers) {
    open_text("03004 + Väite\n09009 ! Selitys\n");
    ASSERT_EQ(0, read_source_line());
    ASSERT_EQ(0, read_source_line());
    EXPECT_EQ(MARKER_EXPLANATION, datafile.source_line.marker);
    EXPECT_EQ(3, datafile.header_group_number);
    EXPECT_EQ(4, datafile.header_statement_number);
}

// ---- read_raw_line ------------------------------------------------------------

TEST_F(LineFiles, RawLineIsNotTrimmedAndEmptyLineIsZero) {
    open_bytes(image_of("  ABC\"1.2 \t\r\n\r\nr\raw"));
    char buf[31];
    EXPECT_EQ(11, read_raw_line(buf, 30));
    EXPECT_STREQ("  ABC\"1.2 \t", buf);
    EXPECT_EQ(0, read_raw_line(buf, 30));  // an empty line is not the end
    EXPECT_STREQ("", buf);
    EXPECT_EQ(3, read_raw_line(buf, 30));  // last line, CR dropped, no LF
    EXPECT_STREQ("raw", buf);
    EXPECT_EQ(-1, read_raw_line(buf, 30));
    EXPECT_STREQ("", buf);
}

TEST_F(LineFiles, RawLineDropsWhatIsBeyondItsMaximum) {
    open_text(std::string(35, 'a') + "\nnext\n");
    char buf[31];
    EXPECT_EQ(30, read_raw_line(buf, 30));
    EXPECT_EQ(std::string(30, 'a'), buf);
    EXPECT_EQ(4, read_raw_line(buf, 30));  // the rest of the long line is gone
    EXPECT_STREQ("next", buf);
}

TEST(ClearSourceLine, EmptiesTheLineAndKeepsItsCapacity) {
    datafile.source_line.length = 5;
    datafile.source_line.marker = '+';
    std::snprintf(datafile.source_line.text, sizeof datafile.source_line.text, "abcde");
    datafile.source_line.start = datafile.source_line.text;
    clear_source_line();
    EXPECT_EQ(0, datafile.source_line.length);
    EXPECT_EQ(0, datafile.source_line.marker);
    EXPECT_EQ("", test::source_text());
    EXPECT_EQ(SOURCE_LINE_MAX, datafile.source_line.capacity);
}

}  // namespace
}  // namespace kt
