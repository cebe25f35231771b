// What a load leaves in the module data: records, groups, texts, counts.
#include <cstring>

#include "support/module_load_fixture.h"

namespace kt::test {
namespace {

class LoadDataTest : public LoadTest {};

// Thirteen words of "sana" fill a 67-column text line; the rest goes on.
const std::string TWO_LINES = repeat_words("sana", 20);
const std::string THREE_LINES = repeat_words("sana", 35);
const std::string LINE_OF_13 = repeat_words("sana", 13);

bool in_store(int part, const char* p) {
    return p >= the_module.text_store[part] && p < the_module.text_store[part] + the_module.part_file_length[part] + TEXT_STORE_SLACK;
}

TEST_F(LoadDataTest, RecordsGroupsAndIdentification) {
    long length0 = file("RAMAAR", "MÄÄR-1\"v1.0\n" + title(1, "Ensimmäinen") +
                                      statement(1, 1, "Eka") + explanation("Koska") +
                                      statement(1, 2, "Toka", '-') + statement(3, 7, "Kolmas"));
    long length1 = file("RALIIK", "LIIK\n" + statement(2, 5, "Neljäs", '-'));
    ASSERT_EQ(load(), 3);

    EXPECT_EQ(the_module.part_file_length[0], length0);
    EXPECT_EQ(the_module.part_file_length[1], length1);
    EXPECT_STREQ(the_module.part_identifier[0], "M\x8E\x8ER-1");
    EXPECT_STREQ(the_module.part_version[0], "v1.0");
    EXPECT_STREQ(the_module.part_identifier[1], "LIIK");
    EXPECT_STREQ(the_module.part_version[1], "");

    struct Want {
        int part, group_index, number;
        char answer;
        const char* text;
        const char* explanation;
    };
    const Want want[] = {
        {0, 0, 1, '+', "Eka", "Koska"},
        {0, 0, 2, '-', "Toka", nullptr},
        {0, 1, 7, '+', "Kolmas", nullptr},
        {1, 0, 5, '-', "Nelj\x84s", nullptr},
    };
    ASSERT_EQ(the_module.statement_count, 4);
    for (int i = 0; i < 4; ++i) {
        const StatementRecord& r = statement_index[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.part, want[i].part);
        EXPECT_EQ(r.group_index, want[i].group_index);
        EXPECT_EQ(r.statement_number, want[i].number);
        EXPECT_EQ(r.correct_answer, want[i].answer);
        EXPECT_EQ(r.user_answer, '?');
        EXPECT_STREQ(r.text, want[i].text);
        EXPECT_TRUE(in_store(r.part, r.text));
        if (want[i].explanation) {
            EXPECT_STREQ(r.explanation, want[i].explanation);
            EXPECT_TRUE(in_store(r.part, r.explanation));
        } else {
            EXPECT_EQ(r.explanation, nullptr);
        }
    }

    EXPECT_EQ(the_module.group_count[0], 2);
    EXPECT_EQ(the_module.group_table[0][0].group_number, 1);
    EXPECT_STREQ(the_module.group_table[0][0].title, "Ensimm\x84inen");
    EXPECT_EQ(the_module.group_table[0][1].group_number, 3);
    EXPECT_EQ(the_module.group_table[0][1].title, nullptr);
    EXPECT_EQ(the_module.group_statement_count[0][0], 2);
    EXPECT_EQ(the_module.group_statement_count[0][1], 1);
    EXPECT_EQ(the_module.group_count[1], 1);
    EXPECT_EQ(the_module.group_table[1][0].group_number, 2);
    EXPECT_EQ(the_module.group_statement_count[1][0], 1);
}

// A reload for paper breaks the texts at the wider width, and a later plain
// load keeps it until a reload gives the screen's back.
TEST_F(LoadDataTest, ReloadBreaksTextsAtItsWidthAndKeepsIt) {
    file("RAMAAR", "K1\n" + statement(1, 1, repeat_words("sana", 15)));  // 74 columns
    file("RALIIK", "L1\n" + statement(1, 1, "Lyhyt"));
    struct Step {
        int width;
        int lines;
    };
    for (Step step : {Step{WORD_LINE_WIDTH, 1}, Step{SCREEN_LINE_WIDTH, 2}}) {
        SCOPED_TRACE(step.width);
        board.keys("\r");
        ASSERT_EQ(reload_module(LANG_FI, step.width).status(), 3);
        EXPECT_EQ(statement_index[0].line_count, step.lines);
        EXPECT_EQ(load(), 3);
        EXPECT_EQ(datafile.text_line.line_width, step.width);
        EXPECT_EQ(statement_index[0].line_count, step.lines);
    }
}

TEST_F(LoadDataTest, LineCountsRunUpToTheNextStatement) {
    file("RAMAAR", "K1\n" + title(1, "Alkuotsikko") + statement(1, 1, TWO_LINES) +
                       explanation(THREE_LINES) + statement(1, 2, "Lyhyt") +
                       title(2, "Toinen ryhmä") + statement(2, 1, "Viimeinen"));
    file("RALIIK", "K2\n" + title(1, "Liikenne") + "jatkuu\n" + statement(1, 1, "Ensimmäinen"));
    ASSERT_EQ(load(), 3);

    ASSERT_EQ(the_module.statement_count, 4);
    EXPECT_EQ(statement_index[0].line_count, 5);  // two own lines, three of the explanation
    EXPECT_EQ(statement_index[1].line_count, 2);  // its line and the next group's title
    EXPECT_EQ(statement_index[2].line_count, 2);  // part 1's title lines count here
    EXPECT_EQ(statement_index[3].line_count, 1);

    // Lines of one text are joined by CR LF, with no break at the end.
    const std::string own = LINE_OF_13 + "\r\n" + repeat_words("sana", 7);
    EXPECT_EQ(std::string(statement_index[0].text), own);
    const std::string why = LINE_OF_13 + "\r\n" + LINE_OF_13 + "\r\n" + repeat_words("sana", 9);
    EXPECT_EQ(std::string(statement_index[0].explanation), why);
    EXPECT_STREQ(the_module.group_table[1][0].title, "Liikenne jatkuu");
}

TEST_F(LoadDataTest, LinesBeforeTheFirstHeaderAndRepeatedTitles) {
    // A title line of the group being counted begins nothing; its text is
    // stored all the same and counts on the statement before it.
    file("RAMAAR", "K1\nirrallinen rivi\n" + statement(1, 1, "Eka") + title(1, "Myöhästynyt") +
                       statement(1, 2, "Toka"));
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(the_module.statement_count, 2);
    EXPECT_EQ(the_module.group_count[0], 1);
    EXPECT_EQ(the_module.group_table[0][0].title, nullptr);
    EXPECT_EQ(statement_index[0].line_count, 2);
    EXPECT_EQ(statement_index[0].text, the_module.text_store[0]);  // nothing stored before it
    EXPECT_EQ(std::string(statement_index[1].text - 12, 11), "My\x94h\x84stynyt");
}

TEST_F(LoadDataTest, FileWithoutStatementsGivesOneEmptyGroup) {
    file("RAMAAR", "K1\n\nirrallinen rivi\n");
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(the_module.statement_count, 0);
    EXPECT_EQ(the_module.group_count[0], 1);
    EXPECT_EQ(the_module.group_table[0][0].group_number, -1);
    EXPECT_EQ(the_module.group_statement_count[0][0], 0);
    EXPECT_EQ(window_row(0, 5), std::string(Line().ending_at(6, 0)));
    EXPECT_EQ(window_row(0, 7), std::string(Line().at(11, "Yhteensä"_cp).ending_at(38, 0)));
}

struct IdentificationCase {
    const char* name;
    const char* line;
    const char* identifier;
    const char* version;
};

class IdentificationTest : public LoadTest,
                           public ::testing::WithParamInterface<IdentificationCase> {};

TEST_P(IdentificationTest, SplitAtTheFirstQuote) {
    const IdentificationCase& c = GetParam();
    file("RAMAAR", std::string(c.line) + "\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 1);
    EXPECT_STREQ(the_module.part_identifier[0], c.identifier);
    EXPECT_STREQ(the_module.part_version[0], c.version);
}

INSTANTIATE_TEST_SUITE_P(
    Load, IdentificationTest,
    ::testing::Values(
        IdentificationCase{"identifier_and_version", "ABC\"1.2", "ABC", "1.2"},
        IdentificationCase{"no_quote", "ABC", "ABC", ""},
        IdentificationCase{"second_quote_belongs_to_the_version", "A\"B\"C", "A", "B\"C"},
        IdentificationCase{"whole_line_cut_to_30", "123456789012345678901234567890XYZ",
                           "123456789012345678901234567890", ""},
        IdentificationCase{"quote_after_the_30th_not_seen", "123456789012345678901234567890\"v",
                           "123456789012345678901234567890", ""},
        IdentificationCase{"long_version_cut_to_20", "K\"1234567890123456789012345678",
                           "K", "12345678901234567890"},
        IdentificationCase{"blanks_kept", " K 1 \" v ", " K 1 ", " v "}),
    test::CaseName{});

TEST_F(LoadDataTest, OtherLanguageAndBackKeepPositions) {
    const std::string fi0 = "FI0\n" + title(1, "Ryhmä") + statement(1, 1, "Yksi") +
                            statement(1, 2, "Kaksi", '-') + statement(2, 1, "Kolme");
    const std::string sv0 = "SV0\n" + title(1, "Grupp") + statement(1, 1, "Ett") +
                            statement(1, 2, "Två", '-') + statement(2, 1, "Tre");
    file("RAMAAR", fi0);
    file("RABEST", sv0);
    file("RALIIK", "FI1\n" + statement(1, 1, "Neljä"));
    file("RATRAF", "SV1\n" + statement(1, 1, "Fyra"));

    struct Snapshot {
        int part, group_index, number;
        char answer;
    };
    auto snapshot = [] {
        std::vector<Snapshot> s;
        for (int i = 0; i < the_module.statement_count; ++i) {
            const StatementRecord& r = statement_index[i];
            s.push_back({r.part, r.group_index, r.statement_number, r.correct_answer});
        }
        return s;
    };
    auto same = [](const std::vector<Snapshot>& a, const std::vector<Snapshot>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].part != b[i].part || a[i].group_index != b[i].group_index ||
                a[i].number != b[i].number || a[i].answer != b[i].answer)
                return false;
        return true;
    };

    ASSERT_EQ(load(LANG_FI), 3);
    const std::vector<Snapshot> finnish = snapshot();
    ASSERT_EQ(finnish.size(), 4u);
    for (int i = 0; i < the_module.statement_count; ++i) statement_index[i].user_answer = 'X';

    ASSERT_EQ(load(LANG_SV), 3);
    EXPECT_TRUE(same(snapshot(), finnish));
    EXPECT_STREQ(statement_index[1].text, "Tv\x86");
    EXPECT_STREQ(the_module.part_identifier[0], "SV0");
    // The titles of the screen stay in the user's language.
    EXPECT_EQ(window_row(0, 1), std::string(Line().at(7, "RADIOAMATÖÖRIMÄÄRÄYKSET SV0"_cp)));
    for (int i = 0; i < the_module.statement_count; ++i) statement_index[i].user_answer = '+';

    ASSERT_EQ(load(LANG_FI), 3);
    EXPECT_TRUE(same(snapshot(), finnish));
    EXPECT_STREQ(statement_index[1].text, "Kaksi");
    for (int i = 0; i < the_module.statement_count; ++i) EXPECT_EQ(statement_index[i].user_answer, '?');
}

TEST_F(LoadDataTest, SixteenthGroupIsNotStored) {
    file("RAMAAR", "K1\n" + plain_groups(17, 2) + explanation("Ei kenellekään"));
    file("RALIIK", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 3);

    EXPECT_EQ(the_module.group_count[0], MAX_GROUPS);
    EXPECT_EQ(the_module.group_table[0][14].group_number, 15);
    EXPECT_EQ(the_module.statement_count, 15 * 2 + 1);
    EXPECT_EQ(statement_index[29].group_index, 14);
    EXPECT_EQ(statement_index[30].part, 1);  // part 1 follows the 15th group
    EXPECT_EQ(statement_index[29].explanation, nullptr);

    // The message below the total; the empty rows made room for it.
    EXPECT_EQ(window_row(0, 17), std::string(Line().ending_at(27, 15).ending_at(38, 2)));
    EXPECT_EQ(window_row(0, 18), std::string(Line().at(11, "----------------------------")));
    EXPECT_EQ(window_row(0, 19), std::string(Line().at(11, "Yhteensä"_cp).ending_at(38, 30)));
    EXPECT_EQ(window_row(0, 20), "Yli 15 väiteryhmää, loput hylätty!"_cp);
    int messages = 0;
    for (int r = 1; r <= 20; ++r) messages += window_row(0, r).find("Yli 15") != std::string::npos;
    EXPECT_EQ(messages, 1);
}

TEST_F(LoadDataTest, SixteenthGroupReadToItsEndThroughTheTrailer) {
    std::string image = pack_text("K1\n" + plain_groups(17, 1));
    image.back() = static_cast<char>(image.back() + 1);
    raw_file("RAMAAR", image);
    EXPECT_EQ(LOAD_REJECTED, load());
    EXPECT_TRUE(datafile.rejected);
    // The part's total is not drawn, nor is the traffic part looked for.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(std::string::npos, row(r).find("---")) << "row " << r;
    EXPECT_EQ(-1, the_module.part_file_length[PART_TRAFFIC]);
    EXPECT_EQ(1, board.keys_left());
}

TEST_F(LoadDataTest, FullTextStoreStopsThePart) {
    // One word of 34 letters per text line: every break adds a byte that
    // the file does not have, so the store of file length + 4096 overflows.
    const std::string word(34, 'a');
    std::string text = "K1\n" + statement(1, 1, word) + statement(1, 2, word);
    for (int i = 0; i < 1500; ++i) text += repeat_words(word, 5) + "\n";
    text += statement(1, 3, "Kolmas") + statement(2, 1, "Neljäs");
    file("RAMAAR", text);
    file("RALIIK", "K2\n" + plain_groups(1, 1));
    ASSERT_EQ(load(), 3);

    ASSERT_EQ(the_module.statement_count, 3);  // two of part 0, then part 1
    EXPECT_EQ(statement_index[2].part, 1);
    EXPECT_EQ(the_module.group_count[0], 1);
    EXPECT_EQ(the_module.group_statement_count[0][0], 2);
    EXPECT_EQ(statement_index[1].line_count, INT8_MAX);  // saturated, not wrapped

    const char* second = statement_index[1].text;
    size_t kept = std::strlen(second);
    EXPECT_GT(kept, 150000u);
    EXPECT_LE(second + kept + 1, the_module.text_store[0] + the_module.part_file_length[0] + TEXT_STORE_SLACK);
    EXPECT_EQ(std::string(second, 36), word + "\r\n");
    EXPECT_EQ(std::string(second + kept - 36, 36), "\r\n" + word);

    // Shown once, below the total.
    EXPECT_EQ(window_row(0, 5), std::string(Line().ending_at(27, 1).ending_at(38, 2)));
    EXPECT_EQ(window_row(0, 7), std::string(Line().at(11, "Yhteensä"_cp).ending_at(38, 2)));
    EXPECT_EQ(window_row(0, 8), "Tekstit eivät mahdu, loput hylätty!"_cp);
}

}  // namespace
}  // namespace kt::test
