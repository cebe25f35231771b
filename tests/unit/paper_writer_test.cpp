// The output writer: held-back line ends and tabs, the closing form feed,
// and the layout of one statement on the sheet and on the template.
#include <string>
#include <vector>

#include "support/paper_fixture.h"

namespace kt {
namespace {

using test::blanks;
using test::M;
using test::visible;

class Writer : public test::PaperTest {};

// ---- out_printf ----------------------------------------------------------------

struct HeldBackCase {
    const char* name;
    std::vector<std::string> calls;  // each passed as out_printf("%s", ...)
    std::string bytes;               // the document, closing form feed included
};

class HeldBack : public Writer, public ::testing::WithParamInterface<HeldBackCase> {};

TEST_P(HeldBack, WritesWhatFollows) {
    const HeldBackCase& c = GetParam();
    open_out();
    for (const std::string& call : c.calls) out_printf("%s", call.c_str());
    EXPECT_EQ(visible(close_out()), visible(c.bytes));
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
    EXPECT_EQ(paper.pending_newlines, 0);
    EXPECT_EQ(paper.pending_tabs, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HeldBack, ::testing::Values(
    HeldBackCase{"crlf_then_letter", {"\r\n", "A"}, "\r\nA\f"},
    HeldBackCase{"crlf_lf_then_letter", {"\r\n\n", "A"}, "\r\n\r\nA\f"},
    HeldBackCase{"tab_then_crlf", {"A\t", "\r\n", "B"}, "A\r\nB\f"},
    HeldBackCase{"tab_then_letter", {"\t", "A"}, "\tA\f"},
    HeldBackCase{"crlf_then_end", {"A", "\r\n"}, "A\r\n\f"},
    HeldBackCase{"bare_lf_becomes_crlf", {"A\nB"}, "A\r\nB\f"},
    HeldBackCase{"bare_cr_vanishes", {"A\rB"}, "AB\f"},
    HeldBackCase{"cr_drops_held_tabs", {"A\t\t\rB"}, "AB\f"},
    HeldBackCase{"tabs_after_line_end_kept", {"A\r\n\t\tB"}, "A\r\n\t\tB\f"},
    HeldBackCase{"blanks_written_as_they_come", {"A  ", "\r\n", "B"}, "A  \r\nB\f"},
    HeldBackCase{"ff_byte_in_text_is_plain", {"A\xff", "B"}, "A\xff" "B\f"},
    HeldBackCase{"nothing_but_the_end", {}, "\f"}),
    test::CaseName{});

TEST_F(Writer, HeldBackLineEndsCarryOverBetweenCalls) {
    open_out();
    out_printf("A\r\n\t");
    EXPECT_EQ(paper.pending_newlines, 1);
    EXPECT_EQ(paper.pending_tabs, 1);
    out_printf("%d", 7);
    EXPECT_EQ(paper.pending_newlines, 0);
    EXPECT_EQ(visible(close_out()), visible("A\r\n\t7\f"));
}

TEST_F(Writer, EveryByteValueIsText) {
    open_out();
    out_printf("%c", 'x');
    out_printf("%c", 0xff);
    out_printf("%s", "\xff");
    EXPECT_NE(paper.output_stream, NO_OUTPUT);
    EXPECT_EQ(visible(close_out()), visible("x\xff\xff\f"));
}

// Only the header begins a page: a form feed of a statement text would give
// a text file, and a PDF, a page that no header counts.
TEST_F(Writer, AFormFeedOfAStatementIsABlank) {
    open_out();
    write_statement(' ', "a\fb");
    EXPECT_EQ(visible(close_out()), visible("      (  ) a b\r\n\f"));
}

TEST_F(Writer, CountingWritesNothingAndLeavesTheHeldBackLineEnds) {
    open_out();
    out_printf("A\r\n");
    set_writer_mode(WRITER_COUNTING);
    EXPECT_EQ(write_statement(' ', "One\r\nTwo"), 2);
    out_printf("more\r\n\r\n");
    set_writer_mode(WRITER_WRITING);
    EXPECT_EQ(paper.pending_newlines, 1);
    out_printf("B");
    EXPECT_EQ(visible(close_out()), visible("A\r\nB\f"));
}

TEST_F(Writer, NothingGoesOutAfterTheEnd) {
    open_out();
    out_printf("A");
    std::string bytes = close_out();
    out_printf("more\r\n");
    end_document();
    EXPECT_EQ(raw_file("out.txt"), bytes);
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
}

TEST_F(Writer, OneCallIsBoundedByTheScratchArea) {
    open_out();
    std::string longer(3000, 'a');
    out_printf("%s", longer.c_str());
    std::string bytes = close_out();
    EXPECT_EQ(bytes, std::string(2047, 'a') + "\f");
}

// A few pages go out in one write, not in hundreds of small ones.
TEST_F(Writer, PagesWaitForOneBlockWrite) {
    constexpr int PAGES_BYTES = 60000;
    open_out();
    const std::string line(98, 'a');
    for (int written = 0; written < PAGES_BYTES; written += 100) out_printf("%s\r\n", line.c_str());
    EXPECT_EQ(paper.output_buffered, PAGES_BYTES - 2);  // the last line end is held back
    close_out();
}

TEST_F(Writer, LongDocumentGoesOutWhole) {
    open_out();
    std::string expected;
    for (int i = 0; i < 400; ++i) {
        out_printf("line %d\r\n", i);
        expected += "line " + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(close_out(), expected + "\f");
    EXPECT_EQ(paper.output_failed, 0);
}

// ---- write_statement -------------------------------------------------------------

struct LayoutCase {
    const char* name;
    char answer;       // ' ' the sheet, '+' or '-' the template
    int mode;
    const char* text;
    std::string bytes;  // without the closing form feed
    int lines;
};

class Layout : public Writer, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, WritesAndCounts) {
    const LayoutCase& c = GetParam();
    paper.output_mode = static_cast<int16_t>(c.mode);
    open_out();
    EXPECT_EQ(write_statement(c.answer, c.text), c.lines);
    EXPECT_EQ(visible(close_out()), visible(c.bytes + "\f"));
}

TEST_P(Layout, CountsWithoutWriting) {
    const LayoutCase& c = GetParam();
    paper.output_mode = static_cast<int16_t>(c.mode);
    open_out();
    set_writer_mode(WRITER_COUNTING);
    EXPECT_EQ(write_statement(c.answer, c.text), c.lines);
    set_writer_mode(WRITER_WRITING);
    EXPECT_EQ(visible(close_out()), visible("\f"));
}

const char THREE_LINES[] = "One\r\nTwo\r\nThree";

INSTANTIATE_TEST_SUITE_P(Table, Layout, ::testing::Values(
    LayoutCase{"sheet_plain_one_line", ' ', OUTPUT_PLAIN, "Text", M + "(  ) Text\r\n", 1},
    LayoutCase{"template_plain_one_line", '+', OUTPUT_PLAIN, "Text", M + "( +)\r\n", 1},
    LayoutCase{"sheet_plain", ' ', OUTPUT_PLAIN, THREE_LINES,
               M + "(  ) One\r\n" + blanks(11) + "Two\r\n" + blanks(11) + "Three\r\n", 3},
    LayoutCase{"sheet_word", ' ', OUTPUT_WORD, THREE_LINES,
               M + "(  )\tOne\r\n\tTwo\r\n\tThree\r\n", 3},
    LayoutCase{"template_plain", '-', OUTPUT_PLAIN, THREE_LINES,
               M + "( -)\r\n" + blanks(10) + "\r\n\r\n", 3},
    LayoutCase{"template_word_drops_the_tab", '+', OUTPUT_WORD, THREE_LINES,
               M + "( +)\r\n\r\n\r\n", 3},
    LayoutCase{"run_of_blanks_as_one", ' ', OUTPUT_PLAIN, "A  B   C", M + "(  ) A B C\r\n", 1},
    LayoutCase{"final_line_end_counts_no_extra_line", ' ', OUTPUT_PLAIN, "One\r\nTwo\r\n",
               M + "(  ) One\r\n" + blanks(11) + "Two\r\n", 2},
    LayoutCase{"template_final_line_end", '+', OUTPUT_PLAIN, "One\r\nTwo\r\n",
               M + "( +)\r\n" + blanks(10) + "\r\n", 2},
    LayoutCase{"ff_byte_in_text_is_plain", ' ', OUTPUT_PLAIN, "A\xff" "B",
               M + "(  ) A\xff" "B\r\n", 1},
    LayoutCase{"empty_text_writes_nothing", ' ', OUTPUT_PLAIN, "", "", -1},
    LayoutCase{"empty_template_writes_nothing", '+', OUTPUT_WORD, "", "", -1}),
    test::CaseName{});

TEST_F(Writer, SheetAndTemplateHaveTheSameLines) {
    const char* samples[] = {"A", "A\r\nB", "A\r\nB\r\nC\r\nD", "A\r\n"};
    for (int mode : {OUTPUT_PLAIN, OUTPUT_WORD})
        for (const char* text : samples) {
            paper.output_mode = static_cast<int16_t>(mode);
            set_writer_mode(WRITER_COUNTING);
            EXPECT_EQ(write_statement(' ', text), write_statement('+', text)) << text;
            set_writer_mode(WRITER_WRITING);
        }
}

}  // namespace
}  // namespace kt
