// Loads that do not go the plain way: missing files, an unreadable length,
// too many statements, too little memory, Esc, and keys typed meanwhile.
#include <cstring>

#include "support/module_load_fixture.h"
#include "support/platform_testing.h"

namespace kt::test {
namespace {

class LoadFailureTest : public LoadTest {};

const std::string HEADER_FI = Line().at(11, "Väiteryhmä         Väitteitä"_cp);
const std::string TITLE_0 = Line().at(8, "RADIOAMATÖÖRIMÄÄRÄYKSET K1"_cp);
const std::string TITLE_1 = Line().at(9, "RADIOAMATÖÖRILIIKENNE K2"_cp);

TEST_F(LoadFailureTest, MissingRegulationsFile) {
    file("RALIIK", "K2\n" + plain_groups(2, 3));
    ASSERT_EQ(load(), 2);

    EXPECT_EQ(window_row(0, 1), "Tiedosto 'RAMAAR' on kateissa");
    for (int r = 2; r <= 20; ++r) EXPECT_EQ(window_row(0, r), "") << "row " << r;
    EXPECT_EQ(window_row(1, 1), TITLE_1);
    EXPECT_EQ(the_module.part_file_length[0], -1);
    EXPECT_EQ(the_module.text_store[0], nullptr);
    ASSERT_EQ(the_module.statement_count, 6);
    EXPECT_EQ(statement_index[0].part, 1);
    EXPECT_EQ(statement_index[0].group_index, 0);
    EXPECT_EQ(statement_index[5].group_index, 1);
}

TEST_F(LoadFailureTest, BothFilesMissingStillEndOnThePrompt) {
    console.ui_language = LANG_SV;
    EXPECT_EQ(load(LANG_SV), 0);
    EXPECT_EQ(window_row(0, 1), "Filen 'RABEST' finns ej");
    EXPECT_EQ(window_row(1, 1), "Filen 'RATRAF' finns ej");
    EXPECT_EQ(board.keys_left(), 0);  // the Enter of the prompt was taken
    EXPECT_EQ(board.help_line_at_read.back(), std::string(Line().at(33, "Enter  Fortsätt"_cp)));
}

TEST_F(LoadFailureTest, AFileOfTheLargestSizeIsRead) {
    constexpr size_t TRAILER = 3;
    std::string data = pack_text("K1\n" + plain_groups(1, 2));
    data.resize(data.size() - TRAILER);
    // Continuation lines of blanks up to the limit exactly.
    std::string blanks(98, ' ');
    while (data.size() + blanks.size() + 2 <= DATA_FILE_MAX - TRAILER) data += blanks + "\r\n";
    data.resize(DATA_FILE_MAX - TRAILER, ' ');
    uint16_t sum = data_checksum(reinterpret_cast<const uint8_t*>(data.data()), static_cast<long>(data.size()));
    data += {static_cast<char>(END_BYTE), static_cast<char>(sum >> 8), static_cast<char>(sum & 0xFF)};
    raw_file("RAMAAR", data);
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(the_module.part_file_length[0], DATA_FILE_MAX);
    EXPECT_EQ(the_module.statement_count, 2);
}

TEST_F(LoadFailureTest, UnknownFileLengthEndsTheProgram) {
    file("RAMAAR", "K1\n" + plain_groups(1, 1));
    set_file_length_failure(1);
    EXPECT_THROW(load(), AbnormalTermination);
    EXPECT_EQ(window_row(0, 1), "Väittämätiedosto???"_cp);
    EXPECT_EQ(datafile.data_file, NO_FILE);
}

// Part 0 fills the index but for ten places; part 1 brings twenty more.
std::string full_regulations() { return "K1\n" + plain_groups(10, 299); }
std::string twenty_traffic() { return "K2\n" + plain_groups(1, 20); }

TEST_F(LoadFailureTest, StatementBeyondTheIndexIsReportedOnce) {
    file("RAMAAR", full_regulations());
    file("RALIIK", twenty_traffic() + explanation("Ei talteen"));
    ASSERT_EQ(load(), 3);

    EXPECT_EQ(the_module.statement_count, MAX_STATEMENTS);
    EXPECT_EQ(statement_index[MAX_STATEMENTS - 1].part, 1);
    EXPECT_EQ(statement_index[MAX_STATEMENTS - 1].statement_number, 10);
    EXPECT_EQ(statement_index[MAX_STATEMENTS - 1].explanation, nullptr);
    EXPECT_EQ(the_module.group_statement_count[1][0], 10);

    // The message below the total, the group line whole.
    EXPECT_EQ(window_row(1, 5), std::string(Line().ending_at(27, 1).ending_at(38, 10)));
    EXPECT_EQ(window_row(1, 7), std::string(Line().at(11, "Yhteensä"_cp).ending_at(38, 10)));
    EXPECT_EQ(window_row(1, 8), "Väitteitä on yli 3000; hylkään loput"_cp);
    int messages = 0;
    for (int r = 1; r <= 20; ++r) messages += window_row(1, r).find("hylk\x84\x84n") != std::string::npos;
    EXPECT_EQ(messages, 1);
}

TEST_F(LoadFailureTest, DiscardedStatementsAreStillCheckedByTheTrailer) {
    file("RAMAAR", full_regulations());
    std::string image = pack_text(twenty_traffic());
    image[image.size() - 2] = static_cast<char>(image[image.size() - 2] ^ 1);
    raw_file("RALIIK", image);
    const std::string last_row = row(24);
    EXPECT_EQ(LOAD_REJECTED, load());
    EXPECT_TRUE(datafile.rejected);
    EXPECT_EQ(last_row, row(24));  // no total and no prompt: the screen as it stood
    EXPECT_EQ(1, board.keys_left());  // Enter was never asked for
}

// ---- Memory ------------------------------------------------------------

class MemoryTest : public LoadTest {
protected:
    long length0 = 0, length1 = 0;

    // Part 0 smaller than part 1 unless told otherwise.
    void files(int groups0 = 1, int groups1 = 3) {
        length0 = file("RAMAAR", "K1\n" + plain_groups(groups0, 2));
        length1 = file("RALIIK", "K2\n" + plain_groups(groups1, 2));
    }
};

TEST_F(MemoryTest, RegulationsStoreMissingLoadsTrafficFromZero) {
    files(3, 1);
    heap_set_cap(length0 + TEXT_STORE_SLACK - 1);
    ASSERT_EQ(load(), 2);
    EXPECT_EQ(window_row(0, 1), TITLE_0);
    EXPECT_EQ(window_row(0, 3), "Muisti ei riitä teksteille"_cp);
    EXPECT_EQ(the_module.part_file_length[0], -1);
    EXPECT_EQ(the_module.text_store[0], nullptr);
    EXPECT_EQ(the_module.statement_count, 2);
    EXPECT_EQ(statement_index[0].part, 1);
    EXPECT_EQ(window_row(1, 3), HEADER_FI);
}

TEST_F(MemoryTest, NoChoiceWhenTrafficCannotFitEvenAlone) {
    files();
    // What is left after part 0 is exactly part 1's length minus part 0's:
    // not more, so no question.
    heap_set_cap(length1 + TEXT_STORE_SLACK);
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_EQ(window_row(1, 1), TITLE_1);
    EXPECT_EQ(window_row(1, 3), "Muisti ei riitä kaikille teksteille"_cp);
    EXPECT_EQ(window_row(1, 4), "");
    EXPECT_EQ(the_module.part_file_length[1], -1);
    EXPECT_EQ(the_module.text_store[1], nullptr);
    EXPECT_EQ(the_module.statement_count, 2);
    EXPECT_EQ(datafile.data_file, NO_FILE);
}

struct ChoiceCase {
    const char* name;
    const char* answer;  // typed at the question
    int result;
};

class MemoryChoiceTest : public MemoryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MemoryChoiceTest, OnePartIsKept) {
    const ChoiceCase& c = GetParam();
    files();
    heap_set_cap(length1 + TEXT_STORE_SLACK + 1);
    board.keys(c.answer);
    ASSERT_EQ(load(), c.result);
    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_EQ(board.beeps(), static_cast<int>(std::strlen(c.answer)) - 1);
    EXPECT_EQ(datafile.data_file, NO_FILE);

    if (c.result == 1) {
        EXPECT_TRUE(window_empty(1));
        EXPECT_EQ(window_row(0, 1), TITLE_0);
        EXPECT_EQ(the_module.part_file_length[1], -1);
        EXPECT_EQ(the_module.text_store[1], nullptr);
        EXPECT_EQ(the_module.statement_count, 2);
        return;
    }
    EXPECT_TRUE(window_empty(0));
    const std::string expected[] = {
        TITLE_1, "", HEADER_FI, "",
        Line().ending_at(27, 1).ending_at(38, 2),
        Line().ending_at(27, 2).ending_at(38, 2),
        Line().ending_at(27, 3).ending_at(38, 2),
        Line().at(11, "----------------------------"),
        Line().at(11, "Yhteensä"_cp).ending_at(38, 6),
        "",
    };
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(window_row(1, r), expected[r - 1]) << "row " << r;
    EXPECT_EQ(the_module.part_file_length[0], -1);
    EXPECT_EQ(the_module.text_store[0], nullptr);
    ASSERT_EQ(the_module.statement_count, 6);
    EXPECT_EQ(statement_index[0].part, 1);
    EXPECT_STREQ(statement_index[0].text, "V1.1");
    EXPECT_EQ(statement_index[0].explanation, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Load, MemoryChoiceTest,
                         ::testing::Values(ChoiceCase{"keep_regulations", "M", 1},
                                           ChoiceCase{"take_traffic", "l", 2},
                                           ChoiceCase{"wrong_key_beeps_then_traffic", "xL", 2}),
                         test::CaseName{});

TEST_F(MemoryTest, LongerRegulationsAlwaysOfferTheChoice) {
    files(3, 1);
    heap_set_cap(length0 + TEXT_STORE_SLACK);  // nothing left for part 1
    board.keys("L");
    ASSERT_EQ(load(), 2);
    EXPECT_EQ(the_module.statement_count, 2);
    EXPECT_EQ(statement_index[0].part, 1);
}

TEST_F(MemoryTest, QuestionRowsGoAndTheMessageStaysUntilTheHeaderCoversIt) {
    files();
    heap_set_cap(length1 + TEXT_STORE_SLACK + 1);
    // Stop the reading at once, to see the window as the question left it.
    board.keys("L");
    board.typed_at_poll(3, "\x1b");  // part 0 takes polls 1 and 2
    ASSERT_EQ(load(), 0);
    EXPECT_EQ(window_row(1, 1), TITLE_1);
    EXPECT_EQ(window_row(1, 3), HEADER_FI);  // covers the shortage message
    EXPECT_EQ(window_row(1, 4), "");
    EXPECT_EQ(window_row(1, 5), "");
    EXPECT_EQ(window_row(1, 6), "Väittämien luku keskeytetty!"_cp);
}

// ---- Keys during the reading -------------------------------------------

TEST_F(LoadFailureTest, EscWhileTrafficIsReadReturnsAtOnce) {
    file("RAMAAR", "K1\n" + plain_groups(2, 2));  // four text lines
    file("RALIIK", "K2\n" + plain_groups(1, 3));
    board.typed_at_poll(6, "\x1b");
    EXPECT_EQ(load_module(LANG_FI).status(), 0);  // no Enter given: no prompt either

    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_EQ(board.beeps(), 1);
    ASSERT_FALSE(board.waits.empty());
    EXPECT_EQ(board.waits.back(), 2000);
    EXPECT_EQ(window_row(1, 5), std::string(Line().ending_at(27, 1)));
    EXPECT_EQ(window_row(1, 6), "Väittämien luku keskeytetty!"_cp);
    EXPECT_EQ(window_row(1, 7), "");
    EXPECT_EQ(row(25), std::string(Line().at(34, "Esc  Keskeytä"_cp)));
    EXPECT_EQ(datafile.data_file, NO_FILE);
    // Part 0 is complete; part 1 as far as it went.
    EXPECT_EQ(the_module.group_count[0], 2);
    EXPECT_GT(the_module.part_file_length[0], 0);
    EXPECT_EQ(the_module.statement_count, 5);
}

TEST_F(LoadFailureTest, EscWhileRegulationsAreReadLeavesTrafficUnopened) {
    file("RAMAAR", "K1\n" + plain_groups(2, 2));
    file("RALIIK", "K2\n" + plain_groups(1, 3));
    console.ui_language = LANG_SV;
    board.typed_at_poll(1, "\x1b");
    EXPECT_EQ(load_module(LANG_FI).status(), 0);
    EXPECT_EQ(window_row(0, 6), "Läsning av påståendena avbruten"_cp);
    EXPECT_TRUE(window_empty(1));
    EXPECT_EQ(the_module.statement_count, 0);
    EXPECT_EQ(the_module.part_file_length[1], -1);
}

TEST_F(LoadFailureTest, KeysTypedDuringTheReadingAreSwallowed) {
    file("RAMAAR", "K1\n" + statement(1, 1, "Ainoa"));  // one poll in all
    board.typed_at_poll(1, "xy\r");
    board.keys("a");
    board.key(KEY_ESC);
    board.extended(SCAN_DOWN);
    board.keys("\r");
    EXPECT_EQ(load_module(LANG_FI).status(), 1);
    // Had the typed Enter been left waiting, the prompt would have ended on
    // it and left the last Enter unread.
    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_EQ(board.beeps(), 0);  // the prompt ignores keys silently
}

TEST_F(LoadFailureTest, PromptTakesEnterOnlyAsAKeyOfItsOwn) {
    // The scan code 13 of an extended key is no Enter.
    file("RAMAAR", "K1\n" + plain_groups(1, 1));
    board.extended(13);
    board.keys("\r");
    EXPECT_EQ(load_module(LANG_FI).status(), 1);
    EXPECT_EQ(board.keys_left(), 0);
}

}  // namespace
}  // namespace kt::test
