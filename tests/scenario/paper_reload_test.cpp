// Paper examinations that reload the module from real statement files: the
// longer WORD lines, the other language, a reload that loads nothing, and
// one that loads another module than the selection was drawn from.
#include <algorithm>
#include <filesystem>
#include <string>

#include "paper/paper.h"
#include "support/document_text.h"
#include "support/fresh_state.h"
#include "support/linux_only.h"
#include "support/module_load_fixture.h"
#include "support/paper_fixture.h"

namespace kt::test {
namespace {

// 16 words of "sana" (79 characters) fill a WORD line, 13 a screen line.
const std::string LONG_FI = repeat_words("sana", 20);
const std::string LONG_SV = repeat_words("ord", 25);  // 21 words to a WORD line, 17 to a screen line

class PaperReload : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        reset_paper();
        window(1, 1, 80, 24);
        file("RAMAAR", "K1\n" + title(1, "Laki") + statement(1, 1, LONG_FI) + statement(1, 2, "Lyhyt", '-'));
        file("RALIIK", "K2\n" + statement(1, 1, "Liikenne"));
        ASSERT_EQ(load(), 3);
        session.selection_count = the_module.statement_count;
        for (int i = 0; i < the_module.statement_count; ++i) session.selection[i] = static_cast<int16_t>(i);
    }
    void TearDown() override {
        reset_paper();
        LoadTest::TearDown();
    }
    void swedish_files() {
        file("RABEST", "B1\n" + title(1, "Lag") + statement(1, 1, LONG_SV) + statement(1, 2, "Kort", '-'));
        file("RATRAF", "T2\n" + statement(1, 1, "Trafik"));
    }
    std::string bytes(const char* name) { return test::cp437_from_utf8(read_whole(dir.file(name))); }
};

TEST_F(PaperReload, WordDocumentsAreBuiltWithLongLinesAndScreenLinesComeBack) {
    swedish_files();
    board.keys("\x17s.txt\r" "55" "\r");  // WORD, page length, the reload's prompt
    board.keys("E");                       // no template
    board.keys("K\r");                     // the other language, its load's prompt
    board.keys("T\x1bsv.txt\r" "60");      // Esc at the continue-WORD question: WORD goes on
    board.keys("E\r");                     // no template; the closing reload's prompt
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(board.keys_left(), 0);
    // The reload's "Esc" line went with its load screen: the template question
    // after its Enter offers nothing to interrupt.
    const auto& help = board.help_line_at_read;
    size_t enter = 0;
    for (int seen = 0; enter < help.size(); ++enter)  // the first is the set-up's own load
        if (help[enter].find("Enter  Jatka") != std::string::npos && ++seen == 2) break;
    ASSERT_LT(enter + 1, help.size());
    EXPECT_EQ(help[enter + 1], "");

    std::string fi = bytes("s.txt");
    EXPECT_NE(fi.find(M + "(  )\t" + repeat_words("sana", 16) + "\r\n\t" + repeat_words("sana", 4) + "\r\n"),
              std::string::npos)
        << visible(fi);
    std::string sv = bytes("sv.txt");
    EXPECT_NE(sv.find(M + "Radioamatörexam"_cp), std::string::npos);
    EXPECT_NE(sv.find(M + "*** Lag ***\r\n" + M + "(  )\t" + repeat_words("ord", 21) + "\r\n\t" +
                      repeat_words("ord", 4) + "\r\n"),
              std::string::npos)
        << visible(sv);
    EXPECT_NE(sv.find("\t\t\t\t\t\tsida 1(1)"), std::string::npos);

    // Back in the user's language, at the screen's width.
    EXPECT_EQ(datafile.text_line.line_width, SCREEN_LINE_WIDTH);
    EXPECT_EQ(console.text_language, LANG_FI);
    EXPECT_EQ(paper.output_mode, OUTPUT_PLAIN);
    EXPECT_EQ(std::string(statement_index[0].text).substr(0, 66), repeat_words("sana", 13) + "\r\n");
}

// The reload for the WORD width waits at its prompt before the file is
// opened: no temporary file stands in the folder meanwhile.
TEST_F(PaperReload, NoTemporaryFileWhileTheReloadWaits) {
    board.watched_folder = dir.path();
    board.help_line_at_read.clear();  // from here on, read for read beside the temporaries
    board.keys("\x17s.txt\r" "55" "\r");  // WORD, page length, the reload's prompt
    board.keys("E" "E" "\r");             // no template, no other language, the closing reload
    EXPECT_EQ(paper_exam(), 0);
    const auto& help = board.help_line_at_read;
    const auto prompt = std::find_if(help.begin(), help.end(),
                                     [](const std::string& h) { return h.find("Enter  Jatka") != std::string::npos; });
    ASSERT_NE(prompt, help.end());
    EXPECT_EQ(board.temporaries_at_read[static_cast<size_t>(prompt - help.begin())], 0);
    EXPECT_NE(bytes("s.txt").find(repeat_words("sana", 16)), std::string::npos);
}

// Nothing is left for the menu to put back: the examination's own end
// builds the screen's texts again.
TEST_F(PaperReload, WordRunWithoutTheOtherLanguageEndsAtTheScreenWidth) {
    board.keys("\x17s.txt\r" "55" "\r");  // WORD, page length, the reload's prompt
    board.keys("E" "E");                   // no template, no other language
    board.keys("\r");                      // the closing reload's prompt
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_NE(bytes("s.txt").find(repeat_words("sana", 16)), std::string::npos);
    EXPECT_EQ(datafile.text_line.line_width, SCREEN_LINE_WIDTH);
    EXPECT_EQ(console.text_language, LANG_FI);
    EXPECT_EQ(std::string(statement_index[0].text).substr(0, 66), repeat_words("sana", 13) + "\r\n");
}

TEST_F(PaperReload, OtherLanguagePlainSheetsAndTemplate) {
    swedish_files();
    board.keys("Ts.txt\r" "E" "K\r");
    board.keys("Tsv.txt\r" "K" "Tsvt.txt\r" "\r");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(board.keys_left(), 0);
    std::string sv = bytes("sv.txt");
    EXPECT_NE(sv.find("Släkt- och förnamn"_cp), std::string::npos);
    EXPECT_NE(sv.find(M + "(  ) " + repeat_words("ord", 17) + "\r\n" + blanks(11) +
                      repeat_words("ord", 8) + "\r\n"),
              std::string::npos)
        << visible(sv);
    std::string svt = bytes("svt.txt");
    EXPECT_NE(svt.find(M + "*** Lag ***\r\n" + M + "( +)\r\n" + blanks(10) + "\r\n"), std::string::npos)
        << visible(svt);
    EXPECT_EQ(console.text_language, LANG_FI);
}

TEST_F(PaperReload, OtherLanguageMissingReturnsMinusOne) {
    board.keys("Ts.txt\r" "E" "K\r" "\r");  // the last: the user's module loaded again
    EXPECT_EQ(paper_exam(), -1);
    EXPECT_EQ(board.keys_left(), 0);
    EXPECT_NE(bytes("s.txt").find("Lyhyt"), std::string::npos);
}

// The selection names positions in the index; after a reload that gives
// back other parts or counts they would name other statements.
struct ChangedCase {
    const char* name;
    const char* keys;  // a statements document: the dialogue up to the reload
    bool swedish;      // the Swedish files are there, with a statement fewer
    const char* says;  // UTF-8, the rows of the report joined by a blank
};

class ModuleChanged : public PaperReload, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ModuleChanged, WritesNothingAndEndsThePaperExamination) {
    KT_LINUX_ONLY("a read-only file is removed");
    const ChangedCase& c = GetParam();
    std::filesystem::remove(dir.file("RALIIK"));  // gone since the first load
    if (c.swedish) {
        file("RABEST", "B1\n" + title(1, "Lag") + statement(1, 1, LONG_SV));
        file("RATRAF", "T2\n" + statement(1, 1, "Trafik"));
    }
    board.keys(c.keys);
    board.keys("\r\r");  // the reload's prompt; the user's module loaded again
    EXPECT_EQ(paper_exam(), -1);
    EXPECT_EQ(board.keys_left(), 0);
    std::string screen, joined;
    for (int r = 1; r <= 24; ++r) {
        screen += row(r) + "\n";
        joined += row(r) + " ";
    }
    EXPECT_NE(joined.find(cp437_from_utf8(c.says)), std::string::npos) << screen;
    EXPECT_FALSE(std::filesystem::exists(dir.file("w.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("sv.txt")));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".ktentti-", 0), 0u) << entry.path();
    EXPECT_EQ(console.text_language, LANG_FI);
    EXPECT_EQ(datafile.text_line.line_width, SCREEN_LINE_WIDTH);
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(Table, ModuleChanged, ::testing::Values(
    ChangedCase{"word_reload", "\x17w.txt\r" "55", false,
                "Väittämätiedostot muuttuivat, paperikoetta ei kirjoiteta"},
    // The Swedish regulations lack a statement of group 1, and the traffic
    // part is gone since: the first group that differs is named.
    ChangedCase{"other_language", "Ts.txt\r" "E" "K", true,
                "Suomen- ja ruotsinkieliset tiedostot eivät sisällä samoja väittämiä (ensimmäinen ero: "
                "määräykset, ryhmä 1), paperikoetta ei kirjoiteta"}),
    test::CaseName{});

// Nothing changed on disk: the Swedish files lack group 2 of the Finnish
// regulations, and the report says so instead of a change of the files.
TEST_F(PaperReload, LanguagesThatDifferNameTheFirstGroupThatDiffers) {
    file("RAMAAR", "K1\n" + statement(1, 1, "Eka") + statement(2, 1, "Toka") + statement(3, 1, "Kolmas"));
    ASSERT_EQ(load(), 3);
    session.selection_count = the_module.statement_count;
    for (int i = 0; i < the_module.statement_count; ++i) session.selection[i] = static_cast<int16_t>(i);
    file("RABEST", "B1\n" + statement(1, 1, "Ett") + statement(3, 1, "Tre"));
    file("RATRAF", "T2\n" + statement(1, 1, "Trafik"));
    board.keys("Ts.txt\r" "E" "K" "\r\r");
    EXPECT_EQ(paper_exam(), -1);
    EXPECT_EQ(board.keys_left(), 0);
    std::string joined;
    for (int r = 1; r <= 24; ++r) joined += row(r) + " ";
    EXPECT_NE(joined.find("(ensimmäinen ero: määräykset, ryhmä 2), paperikoetta ei kirjoiteta"_cp), std::string::npos)
        << joined;
    EXPECT_EQ(joined.find("muuttuivat"_cp), std::string::npos) << joined;
}

// Each document at the width its own question chose: plain Swedish sheets
// after WORD-formatted Finnish ones have the screen's lines again.
TEST_F(PaperReload, PlainSheetsAfterWordOnesHaveScreenLines) {
    swedish_files();
    board.keys("\x17s.txt\r" "55" "\r");  // WORD, page length, the reload's prompt
    board.keys("E");                       // no template
    board.keys("K\r");                     // the other language, its load's prompt
    board.keys("TEsv.txt\r" "\r");        // WORD no more: reloaded at the screen's width
    board.keys("E\r");                     // no template; the closing reload's prompt
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(board.keys_left(), 0);
    const std::string sv = bytes("sv.txt");
    EXPECT_NE(sv.find(M + "(  ) " + repeat_words("ord", 17) + "\r\n"), std::string::npos) << visible(sv);
    size_t widest = 0;
    for (size_t start = 0, end; (end = sv.find("\r\n", start)) != std::string::npos; start = end + 2)
        widest = std::max(widest, end - start);
    EXPECT_LE(widest, 80u);
}

// Esc at the reload's load screen: the files are as they were, and the
// screen says the reading was stopped, not that they changed.
TEST_F(PaperReload, EscapeDuringTheReloadSaysItWasInterrupted) {
    board.keys("\x17w.txt\r" "55");
    board.typed_at_poll(board.polls() + 2, "\x1b");  // while the reload reads its lines
    board.keys("\r");                                 // the user's module loaded again
    EXPECT_EQ(paper_exam(), -1);
    EXPECT_EQ(board.keys_left(), 0);
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += row(r) + "\n";
    EXPECT_NE(screen.find("Väittämien luku keskeytettiin, paperikoetta ei kirjoiteta loppuun"_cp), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("muuttuivat"_cp), std::string::npos) << screen;
    EXPECT_FALSE(std::filesystem::exists(dir.file("w.txt")));
}

}  // namespace
}  // namespace kt::test
