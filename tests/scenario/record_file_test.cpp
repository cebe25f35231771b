// The record's file in the user's state folder: read once, written whole,
// a damaged one set aside under its own name with one line said, and
// nothing written at all when KTENTTI_RECORD is off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/texts.h"
#include "record/record.h"
#include "support/environment.h"
#include "support/fresh_record.h"
#include "support/module_fixture.h"
#include "support/record_home.h"

namespace kt {
namespace {

// Runs the record through its whole cycle against a file in a home of the test's own. Each test
// starts with four statements of group 1 loaded, opens and attaches the record, notes answers or
// examinations, saves, and then compares the file's text through home. A later run of the program
// is played by reset_record() followed by open(), which drops the record in memory and so shows
// what the file alone brings back.
class RecordFile : public ::testing::Test {
protected:
    test::RecordHome home;
    // Starts with text in it, so an empty message after open() shows that open_record really
    // cleared it.
    char message[RECORD_MESSAGE_SIZE] = "not yet";

    void SetUp() override {
        test::clear_fixture_module();
        test::load_fixture_part(PART_REGULATIONS, {{1, 4}});
    }
    void TearDown() override { test::clear_fixture_module(); }

    void open() {
        open_record(message);
        attach_record(LANG_FI);
    }
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    static void answer_and_save(int position, bool right) {
        note_answer(position, right, 1000);
        ASSERT_TRUE(save_record());
    }
};

TEST_F(RecordFile, AFreshRecordIsWrittenWholeAndReadBack) {
    open();
    EXPECT_STREQ(message, "");
    EXPECT_EQ(candidate_record.status, RECORD_ON);
    answer_and_save(2, false);
    const std::string written = home.record();
    EXPECT_EQ(written.rfind("ktentti-record 1\n", 0), 0u);
    // Position 2 is the third statement of group 1, hence 01003. The '-' stands for the wrong
    // answer and 1000 is the time given to note_answer.
    EXPECT_NE(written.find("\nstatement 0 0 01003 1 - 1000 "), std::string::npos);
    EXPECT_EQ(home.files(), 1u);  // no temporary file is left beside it
    // A second run reads it.
    reset_record();
    open();
    ASSERT_NE(entry_at(2), nullptr);
    EXPECT_FALSE(last_right(*entry_at(2)));
}

TEST_F(RecordFile, ADamagedRecordIsSetAsideAndAFreshOneWorks) {
    // The text breaks off inside the statement line, without the newline that would end it.
    const std::string damaged = "ktentti-record 1\nstatement 0 0 01001 3 +-+ 17672";
    home.write_record(damaged);
    open();
    char expected[RECORD_MESSAGE_SIZE];
    std::snprintf(expected, sizeof expected, tr(T_RECORD_SET_ASIDE), RECORD_ASIDE_NAME);
    EXPECT_STREQ(message, expected);
    EXPECT_EQ(std::strchr(message, '\n'), nullptr);  // one row, in both languages
    for (const TextPair* text : {&T_RECORD_SET_ASIDE, &T_RECORD_NOT_SET_ASIDE})
        for (int language : {LANG_FI, LANG_SV}) {
            // Two rows long, so that a text too wide for one row is measured as such and not cut
            // down to a length that passes.
            char longest[2 * SCREEN_COLS];
            std::snprintf(longest, sizeof longest, (*text)[language], "record.unreadable.99");
            EXPECT_LT(std::strlen(longest), size_t{SCREEN_COLS}) << longest;
        }
    EXPECT_EQ(test::read_whole(home.file(RECORD_ASIDE_NAME)), damaged);
    answer_and_save(0, true);
    reset_record();
    open();
    EXPECT_STREQ(message, "");
    ASSERT_NE(entry_at(0), nullptr);

    // Damaged again: the first one set aside stays as it was.
    home.write_record("garbage\n");
    reset_record();
    open();
    // The name set aside first is taken, so the second damaged file gets the same name with ".2"
    // after it.
    EXPECT_NE(std::string(message).find(std::string(RECORD_ASIDE_NAME) + ".2"), std::string::npos);
    EXPECT_EQ(test::read_whole(home.file(RECORD_ASIDE_NAME)), damaged);
    EXPECT_EQ(test::read_whole(home.file(std::string(RECORD_ASIDE_NAME) + ".2")), "garbage\n");
}

TEST_F(RecordFile, OffWritesNothingAnywhere) {
    test::set_variable("KTENTTI_RECORD", "off");
    home.write_record("ktentti-record 1\nmodule 0 K0\nstatement 0 0 01001 1 - 5 - -\n");
    open();
    EXPECT_EQ(candidate_record.status, RECORD_OFF);
    EXPECT_EQ(entry_at(0), nullptr);  // not even read
    note_answer(1, true, 1000);
    // With the record off, saving and clearing report success although they leave the file as it
    // was.
    EXPECT_TRUE(save_record());
    EXPECT_TRUE(clear_record());
    // The one file counted is the record this test wrote itself.
    EXPECT_EQ(home.files(), 1u);
    EXPECT_EQ(home.record(), "ktentti-record 1\nmodule 0 K0\nstatement 0 0 01001 1 - 5 - -\n");
}

TEST_F(RecordFile, ClearingLeavesAnEmptyRecord) {
    open();
    answer_and_save(0, true);
    int16_t correct[RECORD_SECTIONS] = {15, 25, 20}, size[RECORD_SECTIONS] = {15, 25, 20};
    note_exam(1000, correct, size, true);
    // The answer is already in the file, the examination just in memory. No save_record() follows,
    // so the checks of the file below also show that clear_record() writes the emptied record
    // itself.
    ASSERT_TRUE(clear_record());
    EXPECT_EQ(entry_at(0), nullptr);
    EXPECT_EQ(home.record().find("\nstatement "), std::string::npos);
    EXPECT_EQ(home.record().find("\nexam "), std::string::npos);
}

TEST_F(RecordFile, AnExaminationIsKeptWithItsDateScoresAndVerdict) {
    open();
    int16_t correct[RECORD_SECTIONS] = {12, 20, 15}, size[RECORD_SECTIONS] = {15, 25, 20};
    note_exam(1767225600, correct, size, false);
    ASSERT_TRUE(save_record());
    const std::string written = home.record();
    const size_t at = written.find("\nexam ");
    ASSERT_NE(at, std::string::npos);
    // Each section is written as correct/size, so 12 of 15 gives 12/15; the search starts at the
    // examination's line.
    EXPECT_NE(written.find(" 12/15 20/25 15/20 failed\n", at), std::string::npos);
    reset_record();
    open();
    ASSERT_EQ(candidate_record.exam_count, 1);
    EXPECT_EQ(std::strlen(candidate_record.exams[0].date), 16u);
}

}  // namespace
}  // namespace kt
