// The record's text form: what is written reads back the same, and any
// text that is not a whole record of this version is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "record/record.h"
#include "support/case_name.h"

namespace kt {
namespace {

// Writes a record as text, parses it back and compares, then feeds the parser texts with a single
// defect each and expects a refusal. state_a is the side that is written and state_b the side that
// is read. Both are shared by the tests, so a test fills or parses a state before looking at it.
// Comparing two written texts stands in for comparing the states field by field.
RecordState state_a, state_b;  // too large for the stack
char text[RECORD_FILE_MAX];

void fill_sample(RecordState& s) {
    s = RecordState{};
    s.module_count = 2;
    std::snprintf(s.modules[0], sizeof s.modules[0], "K-M");
    // Blanks separate the fields of a line, so a blank inside a name must be escaped for the name
    // to stay one field.
    std::snprintf(s.modules[1], sizeof s.modules[1], "Kerho \x84 1\\2");  // a blank, CP437, a backslash
    // Becomes "01001 3 +-+": the number is padded to five digits, and the bits 101 over three
    // answers give the signs. A digest of 0 is written as "-".
    s.entries[0] = {0, 0, 1001, 3, 0b101, 3, 1767225600, {0x1234abcd, 0}};
    // With no recent answers the signs are a single ".", and NEVER_SEEN is written as 0.
    s.entries[1] = {1, 1, 12034, 0, 0, 0, NEVER_SEEN, {0, 0xffffffff}};
    s.entries[2] = {0, 1, 2001, 1, 0, 1, 5, {1, 2}};  // one wrong answer
    s.entry_count = 3;
    s.exams[0] = {"2027-01-04 13:40", {13, 22, 17}, {15, 25, 20}, true};
    s.exam_count = 1;
}

std::string formatted(const RecordState& s) {
    int n = format_record(s, text, sizeof text);
    // Copies the text out of the shared buffer, so that a second call does not overwrite the first
    // result. A failure gives an empty string.
    return n < 0 ? std::string() : std::string(text, static_cast<size_t>(n));
}

TEST(RecordFormat, ReadsBackWhatItWrites) {
    fill_sample(state_a);
    const std::string written = formatted(state_a);
    EXPECT_EQ(written,
              "ktentti-record 1\n"
              "# The record of ktentti: statements met and examinations sat. See the README.\n"
              "module 0 K-M\n"
              "module 1 Kerho\\x20\\x84\\x201\\x5c2\n"
              "statement 0 0 01001 3 +-+ 1767225600 1234abcd -\n"
              "statement 1 1 12034 0 . 0 - ffffffff\n"
              "statement 0 1 02001 1 - 5 00000001 00000002\n"
              "exam 2027-01-04 13:40 13/15 22/25 17/20 passed\n");
    // state_b is not cleared first: the parser itself has to replace whatever an earlier test left
    // there.
    ASSERT_TRUE(parse_record(written.data(), static_cast<int>(written.size()), state_b));
    EXPECT_EQ(formatted(state_b), written);
    EXPECT_STREQ(state_b.modules[1], state_a.modules[1]);
    EXPECT_EQ(state_b.entries[0].recent, 0b101);
    EXPECT_EQ(state_b.entries[0].last_seen, 1767225600);
    EXPECT_EQ(state_b.entries[1].recent_count, 0);
    EXPECT_EQ(state_b.entries[2].recent_count, 1);  // a lone "-" is a wrong answer, not none
    EXPECT_EQ(state_b.entries[2].recent, 0);
    EXPECT_TRUE(state_b.exams[0].passed);
}

TEST(RecordFormat, TakesCommentsBlankLinesAndWindowsLineEnds) {
    // Mixes \r\n line ends, an empty line, a comment and a line of blanks between valid lines. The
    // counts below show that just the real lines were taken.
    const std::string t = "ktentti-record 1\r\n\r\n# by hand\r\nmodule 0 K-L\r\n"
                          "statement 0 1 02003 1 - 5 - -\r\n  \r\nexam 2027-01-04 09:05 1/15 2/25 3/20 failed\r\n";
    ASSERT_TRUE(parse_record(t.data(), static_cast<int>(t.size()), state_b));
    EXPECT_EQ(state_b.entry_count, 1);
    EXPECT_EQ(state_b.exam_count, 1);
    EXPECT_FALSE(state_b.exams[0].passed);
}

struct BrokenCase {
    const char* name;
    // A std::string and not a char pointer, so that a case can carry a zero byte inside its text.
    std::string text;
};

class BrokenRecord : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecord, IsRefused) {
    const std::string& t = GetParam().text;
    EXPECT_FALSE(parse_record(t.data(), static_cast<int>(t.size()), state_b));
}

// Valid in itself, so a case that begins with it is refused for the line that follows.
const std::string HEAD = "ktentti-record 1\nmodule 0 K-M\n";

INSTANTIATE_TEST_SUITE_P(Table, BrokenRecord, ::testing::Values(
    BrokenCase{"empty", ""},
    BrokenCase{"another_program", "hello\n"},
    BrokenCase{"a_later_version", "ktentti-record 2\n"},
    BrokenCase{"unknown_line", HEAD + "answer 1 2 3\n"},
    BrokenCase{"cut_in_a_line", HEAD + "statement 0 0 01001 3 +-+ 17672"},
    BrokenCase{"a_module_not_named", HEAD + "statement 1 0 01001 3 + 1 - -\n"},
    BrokenCase{"a_third_part", HEAD + "statement 0 2 01001 3 + 1 - -\n"},
    BrokenCase{"too_many_answers_kept", HEAD + "statement 0 0 01001 9 +++++++++ 1 - -\n"},
    BrokenCase{"a_bad_digest", HEAD + "statement 0 0 01001 1 + 1 12g4abcd -\n"},
    BrokenCase{"a_field_too_many", HEAD + "statement 0 0 01001 1 + 1 - - x\n"},
    BrokenCase{"modules_out_of_order", "ktentti-record 1\nmodule 1 K-M\n"},
    BrokenCase{"a_bad_escape", "ktentti-record 1\nmodule 0 K\\x4\n"},
    BrokenCase{"an_exam_without_verdict", HEAD + "exam 2027-01-04 13:40 13/15 22/25 17/20\n"},
    BrokenCase{"an_exam_score_above_size", HEAD + "exam 2027-01-04 13:40 16/15 22/25 17/20 passed\n"},
    BrokenCase{"a_zero_byte", HEAD + std::string("statement 0 0 01001 1 + 1 - -\0\n", 32)}),
    test::CaseName{});

// A module whose identification line was empty: still one field, and
// read back as empty.
TEST(RecordFormat, AnEmptyIdentificationReadsBack) {
    fill_sample(state_a);
    state_a.modules[1][0] = '\0';
    const std::string written = formatted(state_a);
    // The line ends on both sides pin down the whole line, so an extra field or stray blank would
    // fail the search.
    EXPECT_NE(written.find("\nmodule 1 \\x00\n"), std::string::npos);
    ASSERT_TRUE(parse_record(written.data(), static_cast<int>(written.size()), state_b));
    EXPECT_STREQ(state_b.modules[1], "");
}

TEST(RecordFormat, SaysWhenTheBufferIsTooSmall) {
    fill_sample(state_a);
    // The first line takes 17 bytes and the comment line after it does not fit in the rest. The
    // answer must be -1, not a text cut short.
    char small[40];
    EXPECT_EQ(format_record(state_a, small, sizeof small), -1);
}

TEST(RecordFormat, KeepsTheLatestExaminationsWhenThereAreTooMany) {
    std::string t = "ktentti-record 1\n";
    // The remainder keeps the score within 0 to 15, since a score above the size of 15 would have
    // the whole record refused.
    for (int i = 0; i < RECORD_MAX_EXAMS + 3; ++i)
        t += "exam 2027-01-04 13:40 " + std::to_string(i % 16) + "/15 0/25 0/20 failed\n";
    ASSERT_TRUE(parse_record(t.data(), static_cast<int>(t.size()), state_b));
    EXPECT_EQ(state_b.exam_count, RECORD_MAX_EXAMS);
    // The last line has i = RECORD_MAX_EXAMS + 2, and its score must be in the last place: the
    // three earliest examinations were dropped.
    EXPECT_EQ(state_b.exams[RECORD_MAX_EXAMS - 1].correct[0], (RECORD_MAX_EXAMS + 2) % 16);
}

}  // namespace
}  // namespace kt
