// The paper examination as the user meets it: the destination question,
// file names and device names, the WORD decisions, the page length, the
// printer, failed writes, and whole runs of paper_exam with scripted keys.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/paper_fixture.h"
#include "support/platform_testing.h"
#include "support/size_limit.h"

namespace kt {
namespace {

using test::attr_at;
using test::FixtureGroup;
using test::load_fixture_part;
using test::M;
using test::read_whole;
using test::row;
using test::visible;
using test::write_raw_file;

class Dialogue : public test::PaperTest {
protected:
    std::string printed;  // where the print command puts what it was fed

    void SetUp() override {
        PaperTest::SetUp();
        printed = dir->file("printed.txt");
        std::string script = write_raw_file(dir->path(), "print.sh",
                                            "#!/bin/sh\ncat > '" + printed + "'\n");
        chmod(script.c_str(), 0755);
        set_print_command(script.c_str());
    }

    int row_with(const char* cp437) {
        for (int r = 1; r <= 24; ++r)
            if (row(r).find(cp437) != std::string::npos) return r;
        return 0;
    }
    int count_on_screen(const char* cp437) {
        int n = 0;
        for (int r = 1; r <= 24; ++r)
            for (size_t at = 0; (at = row(r).find(cp437, at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

// ---- Device names ------------------------------------------------------------

struct NameCase {
    const char* name;
    const char* typed;
    int kind;
};

class DeviceName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DeviceName, IsClassifiedWithoutCase) {
    EXPECT_EQ(destination_named(GetParam().typed), GetParam().kind) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceName, ::testing::Values(
    NameCase{"printer_upper", "PRN", DEST_PRINTER},
    NameCase{"printer_lower", "prn", DEST_PRINTER},
    NameCase{"screen_lower", "con", DEST_SCREEN},
    NameCase{"screen_mixed", "Con", DEST_SCREEN},
    NameCase{"lpt_lower", "lpt1", DEST_PORT},
    NameCase{"lpt_upper", "LPT2", DEST_PORT},
    NameCase{"com_lower", "com1", DEST_PORT},
    NameCase{"com_upper", "COM3", DEST_PORT},
    NameCase{"port_with_colon", "LPT1:", DEST_FILE},
    NameCase{"port_past_the_last", "COM4", DEST_FILE},
    NameCase{"device_with_extension", "prn.txt", DEST_FILE},
    NameCase{"device_with_trailing_space", "CON ", DEST_FILE},
    NameCase{"port_without_number", "LPT", DEST_FILE}),
    test::CaseName{});

// ---- choose_output -----------------------------------------------------------------

TEST_F(Dialogue, LowerCasePrinterNamesGoToThePrintCommand) {
    for (const char* typed : {"prn", "lpt1", "Lpt2"}) {
        std::remove(printed.c_str());
        keys.keys(std::string("T") + typed + "\r");
        EXPECT_EQ(choose_output(DOC_STATEMENTS), typed[3] ? DEST_PORT : DEST_PRINTER) << typed;
        EXPECT_STREQ(paper.output_path, typed);  // kept as typed
        out_printf("%s", "Ä ö\r\n"_cp);
        end_document();
        EXPECT_EQ(visible(read_whole(printed)), visible("\xc3\x84 \xc3\xb6\r\n\f")) << typed;
    }
    EXPECT_FALSE(std::filesystem::exists(dir->file("prn")));
    EXPECT_FALSE(std::filesystem::exists(dir->file("lpt1")));
}

TEST_F(Dialogue, PrinterKeyAsksNoName) {
    keys.keys("k");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_THE_PRINTER);
    EXPECT_STREQ(paper.output_path, "");
    EXPECT_EQ(row_with("Nime"), 0);
    end_document();
    EXPECT_EQ(read_whole(printed), "\f");
}

TEST_F(Dialogue, LowerCaseConIsTheScreen) {
    keys.keys("Tcon\r\r");  // the last Enter at the pause after the page
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_SCREEN);
    out_printf("ON THE SCREEN\r\n");
    end_document();
    EXPECT_NE(row_with("ON THE SCREEN"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir->file("con")));
}

TEST_F(Dialogue, NameWithColonIsAFileAndItsExistenceIsAsked) {
    write_raw_file(dir->path(), "LPT1:", "old");
    keys.keys("TLPT1:\rE");  // declined: the question comes again
    keys.key(0x1b);
    EXPECT_EQ(choose_output(DOC_STATEMENTS), ESCAPE_CHOSEN);
    EXPECT_NE(row_with("Tiedosto löytyy ennestään. Kirjoitanko päälle? K/E  E"_cp), 0);
    EXPECT_EQ(count_on_screen("Kirjoittimelle vai Tiedostoksi? K/T"), 2);
    EXPECT_EQ(read_whole(dir->file("LPT1:")), "old");

    keys.keys("TLPT1:\rK");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_FILE);
    end_document();
    EXPECT_EQ(read_whole(dir->file("LPT1:")), "\f");  // emptied, then written
}

TEST_F(Dialogue, EscapeAtTheOverwriteQuestionAsksAgain) {
    write_raw_file(dir->path(), "old.txt", "KEEP");
    keys.keys("Told.txt\r\x1b\x1b");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), ESCAPE_CHOSEN);
    EXPECT_EQ(read_whole(dir->file("old.txt")), "KEEP");
    EXPECT_EQ(keys.keys_left(), 0);
}

// Left is scan code 0x4B (K, yes), Delete 0x53 (S, the Swedish printer):
// as special keys they answer nothing, beep, and the question waits.
TEST_F(Dialogue, LeftAtTheOverwriteQuestionOverwritesNothing) {
    write_raw_file(dir->path(), "old.txt", "KEEP");
    keys.keys("Told.txt\r");
    keys.extended(SCAN_LEFT);
    keys.keys("E\x1b");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), ESCAPE_CHOSEN);
    EXPECT_EQ(read_whole(dir->file("old.txt")), "KEEP");
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
}

TEST_F(Dialogue, DeleteAtTheSwedishDestinationQuestionIsNoPrinter) {
    console.ui_language = LANG_SV;
    keys.extended(SCAN_DEL);
    keys.key(0x1b);
    EXPECT_EQ(choose_output(DOC_STATEMENTS), ESCAPE_CHOSEN);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_FALSE(std::filesystem::exists(printed));
}

struct FileKeyCase {
    const char* name;
    int language;
    int document;
    const char* key;
    const char* prompt;  // the name request as it stands on the screen, CP437
};

class FileKey : public Dialogue, public ::testing::WithParamInterface<FileKeyCase> {};

TEST_P(FileKey, AsksTheNameAndStaysPlain) {
    const FileKeyCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    keys.keys(std::string(c.key) + "doc.txt\r");
    EXPECT_EQ(choose_output(c.document), DEST_FILE);
    EXPECT_EQ(paper.output_mode, OUTPUT_PLAIN);
    EXPECT_NE(row_with((std::string(c.prompt) + "doc.txt").c_str()), 0) << test::row_utf8(2);
    end_document();
    EXPECT_EQ(file("doc.txt"), "\f");
}

INSTANTIATE_TEST_SUITE_P(Table, FileKey, ::testing::Values(
    FileKeyCase{"t_statements", LANG_FI, DOC_STATEMENTS, "t", "Nimeä tiedosto koetekstille: "_cp},
    FileKeyCase{"ctrl_v_as_t", LANG_FI, DOC_STATEMENTS, "\x16", "Nimeä tiedosto koetekstille: "_cp},
    FileKeyCase{"t_template", LANG_FI, DOC_TEMPLATE, "T", "Nimeä tiedosto kaavaintekstille: "_cp},
    FileKeyCase{"f_swedish", LANG_SV, DOC_STATEMENTS, "f", "Ge filnamn för texten examtexten: "_cp},
    FileKeyCase{"ctrl_v_swedish_template", LANG_SV, DOC_TEMPLATE, "\x16",
                "Ge filnamn för texten schablontexten: "_cp}),
    test::CaseName{});

TEST_F(Dialogue, CtrlVIsEchoedAsCaretV) {
    keys.keys("\x16v.txt\r");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_FILE);
    EXPECT_NE(row_with("Kirjoittimelle vai Tiedostoksi? K/T  ^V"), 0);
    end_document();
}

TEST_F(Dialogue, CtrlWThenTForTheTemplateKeepsWordWithoutAQuestion) {
    keys.keys("\x17s.txt\r");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_FILE);
    EXPECT_EQ(paper.output_mode, OUTPUT_WORD);
    EXPECT_NE(row_with("Muotoilen WORDia varten"), 0);
    end_document();

    keys.keys("Tt.txt\r");
    EXPECT_EQ(choose_output(DOC_TEMPLATE), DEST_FILE);
    EXPECT_EQ(paper.output_mode, OUTPUT_WORD);
    EXPECT_EQ(row_with("Muotoilenko"), 0);
    EXPECT_EQ(count_on_screen("Muotoilen WORDia varten"), 2);
    EXPECT_EQ(keys.keys_left(), 0);
    end_document();

    keys.keys("K");  // the printer gets WORD-formatted text as well
    EXPECT_EQ(choose_output(DOC_TEMPLATE), DEST_THE_PRINTER);
    EXPECT_EQ(paper.output_mode, OUTPUT_WORD);
    end_document();
}

// A printer that takes PDFs (the browser's print dialog) gets one for the
// printer key and PRN, in the plain layout as a PDF file is; a WORD choice
// ends there with the notice. A port, a file and a text printer are as before.
struct PrinterCase {
    const char* name;
    bool printer_pdf;
    int mode_before;
    const char* typed;
    int destination;
    bool pdf;
    int mode_after;
    bool plain_layout_notice;
};

class PrinterKind : public Dialogue, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrinterKind, DecidesThePdf) {
    const PrinterCase& c = GetParam();
    set_printer_takes_pdf(c.printer_pdf);
    paper.output_mode = static_cast<int16_t>(c.mode_before);
    keys.keys(c.typed);
    EXPECT_EQ(choose_output(DOC_TEMPLATE), c.destination);
    EXPECT_EQ(paper.sink == &PDF_SINK, c.pdf);
    EXPECT_EQ(paper.output_mode, c.mode_after);
    EXPECT_EQ(row_with("PDF-tiedosto tehdään tavallisella asettelulla"_cp) != 0, c.plain_layout_notice);
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterKind, ::testing::Values(
    PrinterCase{"pdf_printer_key", true, OUTPUT_PLAIN, "K", DEST_THE_PRINTER, true, OUTPUT_PLAIN, false},
    PrinterCase{"pdf_printer_prn", true, OUTPUT_PLAIN, "Tprn\r", DEST_PRINTER, true, OUTPUT_PLAIN, false},
    PrinterCase{"pdf_printer_word_then_prn", true, OUTPUT_PLAIN, "\x17PRN\r", DEST_PRINTER, true,
                OUTPUT_PLAIN, true},
    PrinterCase{"pdf_printer_key_after_word", true, OUTPUT_WORD, "K", DEST_THE_PRINTER, true,
                OUTPUT_PLAIN, true},
    PrinterCase{"pdf_printer_port", true, OUTPUT_PLAIN, "TLPT1\r", DEST_PORT, false, OUTPUT_PLAIN, false},
    PrinterCase{"pdf_printer_file", true, OUTPUT_PLAIN, "Tp.txt\r", DEST_FILE, false, OUTPUT_PLAIN, false},
    PrinterCase{"pdf_printer_word_then_pdf_file", true, OUTPUT_PLAIN, "\x17p.pdf\r", DEST_FILE, true,
                OUTPUT_PLAIN, true},
    PrinterCase{"text_printer_key_after_word", false, OUTPUT_WORD, "K", DEST_THE_PRINTER, false,
                OUTPUT_WORD, false},
    PrinterCase{"text_printer_word_then_prn", false, OUTPUT_PLAIN, "\x17PRN\r", DEST_PRINTER, false,
                OUTPUT_WORD, false}),
    test::CaseName{});

struct ContinueCase {
    const char* name;
    int answer;
    int mode;
};

class ContinueWord : public Dialogue, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueWord, SecondStatementsDocumentAsks) {
    const ContinueCase& c = GetParam();
    paper.output_mode = OUTPUT_WORD;
    keys.keys("T");
    keys.key(c.answer);
    keys.keys("s2.txt\r");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_FILE);
    EXPECT_EQ(paper.output_mode, c.mode);
    EXPECT_NE(row_with("Muotoilenko edelleen WORDIA varten? K/E"), 0);
    EXPECT_EQ(row_with("Muotoilen WORDia varten") != 0, c.mode == OUTPUT_WORD);
    EXPECT_EQ(keys.keys_left(), 0);
    end_document();
}

INSTANTIATE_TEST_SUITE_P(Table, ContinueWord, ::testing::Values(
    ContinueCase{"yes_keeps_word", 'K', OUTPUT_WORD},
    ContinueCase{"no_goes_plain", 'e', OUTPUT_PLAIN},
    ContinueCase{"esc_counts_as_yes", 0x1b, OUTPUT_WORD}),
    test::CaseName{});

// No name given, by an empty line (a beep) or by Esc (none): the
// destination is asked again, on a row of its own.
struct NoNameCase {
    const char* name;
    const char* keys;
    int beeps;
};

class NoName : public Dialogue, public ::testing::WithParamInterface<NoNameCase> {};

TEST_P(NoName, AsksForTheDestinationAgainOnARowOfItsOwn) {
    const char* const question = "Kirjoittimelle vai Tiedostoksi? K/T";
    keys.keys(GetParam().keys);
    EXPECT_EQ(choose_output(DOC_STATEMENTS), DEST_FILE);
    EXPECT_EQ(keys.beeps(), GetParam().beeps);
    EXPECT_EQ(count_on_screen(question), 2);
    for (int r = 1; r <= 24; ++r)
        if (row(r).find(question) != std::string::npos) {
            EXPECT_EQ(row(r).find(question), 0u) << row(r);
        }
    EXPECT_STREQ(paper.output_path, "n.txt");
    EXPECT_EQ(keys.keys_left(), 0);
    end_document();
}

INSTANTIATE_TEST_SUITE_P(Table, NoName, ::testing::Values(
    NoNameCase{"empty_line", "T\rTn.txt\r", 1},
    NoNameCase{"esc", "T\x1bTn.txt\r", 0},
    NoNameCase{"esc_after_a_name_typed", "Tkoe.txt\x1bTn.txt\r", 0}),
    test::CaseName{});

TEST_F(Dialogue, EscAtTheNameThenAtTheDestinationGivesTheDocumentUp) {
    keys.keys("T\x1b\x1b");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), ESCAPE_CHOSEN);
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
    EXPECT_EQ(keys.keys_left(), 0);
}

TEST_F(Dialogue, DestinationThatCannotBeOpenedIsAskedAgain) {
    keys.keys("Tno-such-folder/x.txt\r");
    EXPECT_EQ(choose_output(DOC_STATEMENTS), -1);
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
    keys.keys("Tno-such-folder/x.txt\r");
    keys.key(0x1b);
    write_document(DOC_STATEMENTS);  // asks until Esc, without a message
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(row_with("Kirjoitan"), 0);
}

// ---- ask_lines_per_page --------------------------------------------------------------

struct PageLengthCase {
    const char* name;
    std::string keys;
    int result;
    std::string shown;  // a text that must stand on the screen, CP437
    int beeps;
};

class PageLength : public Dialogue, public ::testing::WithParamInterface<PageLengthCase> {};

TEST_P(PageLength, AcceptsFiftyToSixty) {
    const PageLengthCase& c = GetParam();
    keys.keys(c.keys);
    int16_t result = 0;
    ask_lines_per_page(&result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_NE(row_with(c.shown.c_str()), 0) << visible(c.shown);
    EXPECT_EQ(keys.beeps(), c.beeps);
    EXPECT_NE(std::find(keys.waits.begin(), keys.waits.end(), 500), keys.waits.end());
}

const std::string LPP = "Rivien enimmäismäärä sivulla: "_cp;
const std::string RANGE = "Sallitut rivimäärät/sivu ovat 50..60"_cp;
const std::string SHORT = "Sivut jäävät lyhyiksi ja niiden määrä kasvaa"_cp;

INSTANTIATE_TEST_SUITE_P(Table, PageLength, ::testing::Values(
    PageLengthCase{"two_digits_without_enter", "55", 55, LPP + "55", 0},
    PageLengthCase{"sixty", "60", 60, LPP + "60", 0},
    PageLengthCase{"too_long_asks_again", "6555", 55, RANGE, 0},
    PageLengthCase{"one_digit_and_enter", "5\r58", 58, RANGE, 1},
    PageLengthCase{"enter_alone_is_zero", "\r57", 57, RANGE, 1},
    PageLengthCase{"esc_after_one_digit", "6\x1b", 60, LPP + "60", 0},
    PageLengthCase{"esc_alone", "\x1b", 60, LPP + "60", 0},
    PageLengthCase{"short_declined", "52E56", 56, SHORT, 0},
    PageLengthCase{"short_esc_declines", "54\x1b" "59", 59, SHORT, 0},
    PageLengthCase{"short_confirmed", "52K", 52, "Näinkö haluat? K/E  K"_cp, 0},
    PageLengthCase{"fifty_confirmed", "50k", 50, SHORT, 0},
    PageLengthCase{"forty_nine_refused", "4955", 55, RANGE, 0},
    PageLengthCase{"backspace_erases", "5\b57", 57, LPP + "57", 0},
    PageLengthCase{"backspace_without_digit_beeps", "\b55", 55, LPP + "55", 1},
    PageLengthCase{"left_steps_back", std::string("5\0\x4b" "58", 5), 58, LPP + "58", 0},
    PageLengthCase{"left_without_digit_beeps", std::string("\0\x4b" "55", 4), 55, LPP + "55", 1},
    PageLengthCase{"other_keys_beep", std::string("a5\0\x48" "5", 5), 55, LPP + "55", 2}),
    test::CaseName{});

// ---- Writing a document ------------------------------------------------------------

class Writing : public Dialogue {
protected:
    void SetUp() override {
        Dialogue::SetUp();
        std::strcpy(paper.exam_reference, "RX");
        load_fixture_part(PART_REGULATIONS, {{1, 2, "Lait"}});
        select_all();
    }
};

TEST_F(Writing, FileDocumentNamesItsFile) {
    keys.keys("Ts.txt\r");
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Kirjoitan koeväittämät tiedostoon s.txt"_cp), 0);
    // The file named whole: the folder it went to as well.
    EXPECT_NE(row_with(("Koeväittämät ovat nyt tiedostossa "_cp + dir->file("s.txt")).c_str()), 0);
    EXPECT_NE(file("s.txt").find("*** Lait ***"), std::string::npos);
}

// A name from the root is named as typed, not below the current folder.
TEST_F(Writing, AWholeNameIsNamedAsTyped) {
    const std::string name = dir->file("whole.txt");
    keys.keys("T" + name + "\r");
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with(("Koeväittämät ovat nyt tiedostossa "_cp + name).c_str()), 0);
    EXPECT_EQ(count_on_screen(dir->path().c_str()), 3);  // as typed, announced, written: once each
}

// A long name is kept whole (it once was cut at 63 characters, and the
// shortened file reported as written); one past 255 beeps at each key too
// many.
TEST_F(Writing, ALongNameIsWrittenUnderItsWholeName) {
    const std::string name = std::string(196, 'k') + ".txt";
    keys.keys("T" + name + "\r");
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(keys.beeps(), 0);
    EXPECT_STREQ(paper.output_path, name.c_str());
    EXPECT_NE(file(name).find("*** Lait ***"), std::string::npos);
}

TEST_F(Writing, ANamePastTheLimitBeepsAtEachKeyTooMany) {
    const std::string name(OUTPUT_NAME_MAX, 'n');
    keys.keys("T" + name + "xyz\r");
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(keys.beeps(), 3);
    EXPECT_NE(file(name).find("*** Lait ***"), std::string::npos);
}

// A path in quotes, as a file manager copies it, names the file inside
// them; ~/ is the home folder.
struct TypedNameCase {
    const char* name;
    const char* typed;
    const char* written;  // in the test's folder; "~" for HOME
};

class TypedName : public Writing, public ::testing::WithParamInterface<TypedNameCase> {};

TEST_P(TypedName, NamesTheFileMeant) {
    const TypedNameCase& c = GetParam();
    const std::string home = dir->file("home");
    std::filesystem::create_directory(home);
    const char* const old_home = std::getenv("HOME");
    const std::string kept_home = old_home ? old_home : "";
    setenv("HOME", home.c_str(), 1);
    keys.keys(std::string("T") + c.typed + "\r");
    write_document(DOC_STATEMENTS);
    if (old_home) setenv("HOME", kept_home.c_str(), 1);
    else unsetenv("HOME");
    const std::string written = c.written[0] == '~' ? home + (c.written + 1) : dir->file(c.written);
    EXPECT_TRUE(std::filesystem::is_regular_file(written)) << written;
    EXPECT_EQ(keys.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedName, ::testing::Values(
    TypedNameCase{"double_quotes", "\"koe 1.txt\"", "koe 1.txt"},
    TypedNameCase{"single_quotes", "'koe 2.txt'", "koe 2.txt"},
    TypedNameCase{"one_quote_stays", "\"koe3.txt", "\"koe3.txt"},
    TypedNameCase{"quotes_that_differ_stay", "\"koe4.txt'", "\"koe4.txt'"},
    TypedNameCase{"home_folder", "~/koe5.txt", "~/koe5.txt"},
    TypedNameCase{"home_in_quotes", "\"~/koe6.txt\"", "~/koe6.txt"},
    TypedNameCase{"tilde_inside_stays", "a~b.txt", "a~b.txt"}),
    test::CaseName{});

// A file gets UTF-8 with CR LF line ends, as editors and cat show it;
// Ctrl-V keeps the code page's bytes for old printers and tools.
struct EncodingCase {
    const char* name;
    std::string choice;
    std::string after;  // the page length WORD asks for
    bool utf8;
};

class FileEncoding : public Writing, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(FileEncoding, FollowsTheChoice) {
    const EncodingCase& c = GetParam();
    // Texts given directly: each layout finds its width and needs no reload.
    datafile.text_line.line_width = c.after.empty() ? SCREEN_LINE_WIDTH : WORD_LINE_WIDTH;
    keys.keys(c.choice + "e.txt\r" + c.after);
    write_document(DOC_STATEMENTS);
    const std::string raw = raw_file("e.txt");
    const std::string title = c.utf8 ? "Radioamatööritutkinto RX" : "Radioamatööritutkinto RX"_cp;
    const std::string statement = c.utf8 ? "Väittämä 1.2\r\n\f" : "Väittämä 1.2\r\n\f"_cp;
    EXPECT_NE(raw.find(title), std::string::npos) << visible(raw);
    EXPECT_NE(raw.find(statement), std::string::npos) << visible(raw);
    for (size_t at = 0; (at = raw.find('\n', at)) != std::string::npos; ++at)
        ASSERT_EQ(raw.at(at - 1), '\r') << "a line end without CR at byte " << at;
}

INSTANTIATE_TEST_SUITE_P(Table, FileEncoding, ::testing::Values(
    EncodingCase{"file", "T", "", true},
    EncodingCase{"word", "\x17", "55", true},
    EncodingCase{"ctrl_v", "\x16", "", false}),
    test::CaseName{});

// Ctrl-V is a choice for its document: the template after it is UTF-8 again.
TEST_F(Writing, CtrlVHoldsForItsDocumentOnly) {
    keys.keys("\x16" "s.txt\r" "Tt.txt\r");
    write_document(DOC_STATEMENTS);
    write_document(DOC_TEMPLATE);
    EXPECT_NE(raw_file("s.txt").find("Radioamatööritutkinto RX"_cp), std::string::npos);
    EXPECT_NE(raw_file("t.txt").find("Radioamatööritutkinto RX"), std::string::npos);
}

// While the name is typed the help line tells of PDF; the dialogue's other
// questions have none.
TEST_F(Writing, FileNameQuestionTellsOfPdf) {
    keys.keys("Tkoe");
    EXPECT_THROW(write_document(DOC_STATEMENTS), ScriptExhausted);
    EXPECT_NE(row(25).find("Nimi, joka päättyy .pdf, antaa PDF-tiedoston"_cp), std::string::npos);
}

TEST_F(Writing, HelpLineIsGoneAfterTheFileName) {
    keys.keys("Ts.txt\r");
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(row(25), "");
}

TEST_F(Writing, SwedishFileNameQuestionTellsOfPdf) {
    console.ui_language = LANG_SV;
    keys.keys("Fkoe");
    EXPECT_THROW(write_document(DOC_STATEMENTS), ScriptExhausted);
    EXPECT_NE(row(25).find("Ett namn som slutar på .pdf ger en PDF-fil"_cp), std::string::npos);
}

TEST_F(Writing, SwedishScreenTexts) {
    console.ui_language = LANG_SV;
    console.text_language = LANG_SV;
    keys.keys("Ft.txt\r");
    write_document(DOC_TEMPLATE);
    EXPECT_NE(row_with("Jag skriver schablon i fil t.txt"), 0);
    EXPECT_NE(row_with(("Schablonen är nu i fil "_cp + dir->file("t.txt")).c_str()), 0);
}

TEST_F(Writing, PortDocumentNamesThePort) {
    keys.keys("Tlpt1\r");
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Kirjoitan koeväittämät portille lpt1"_cp), 0);
    EXPECT_EQ(row_with("ovat nyt tiedostossa"), 0);
    EXPECT_NE(read_whole(printed).find("Radioamatööritutkinto RX"), std::string::npos);  // UTF-8
}

TEST_F(Writing, PrinterDocumentIsUtf8AndNamesNoFile) {
    keys.keys("K");
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Kirjoitan koeväittämät paperille"_cp), 0);
    EXPECT_EQ(row_with("ovat nyt tiedostossa"), 0);
    std::string bytes = read_whole(printed);
    EXPECT_EQ(bytes.find("      Radioamatööritutkinto RX"), 0u);
    EXPECT_NE(bytes.find("      (  ) Väittämä 1.2\r\n\f"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\f');
}

TEST_F(Writing, ScreenDocumentAppearsOnTheConsole) {
    keys.keys("Tcon\r\r");  // the last Enter at the pause after the page
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_NE(row_with("Kirjoitan koeväittämät näyttöruutuun"_cp), 0);
    EXPECT_NE(row_with("      *** Lait ***"), 0);
    EXPECT_NE(row_with("      (  ) Väittämä 1.2"_cp), 0);
    EXPECT_EQ(row_with("ovat nyt tiedostossa"), 0);
}

// A device reached by a file name is no file.
TEST_F(Writing, DeviceDocumentSaysItIsOnTheDevice) {
    keys.keys("T/dev/null\r");
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Koeväittämät ovat nyt laitteella /dev/null"_cp), 0) << screen_text();
    EXPECT_EQ(row_with("tiedostossa"), 0);
    console.ui_language = LANG_SV;
    keys.keys("F/dev/null\r");
    write_document(DOC_TEMPLATE);
    EXPECT_NE(row_with("Schablonen finns nu på enheten /dev/null"_cp), 0) << screen_text();
}

// A serial port whose device is not there: the reason is the device, not a
// folder. Only where the machine has no such port.
TEST_F(Writing, MissingSerialPortIsNoMissingFolder) {
    if (std::filesystem::exists("/dev/ttyS2")) GTEST_SKIP() << "this machine has /dev/ttyS2";
    keys.keys("Tcom3\r");
    keys.key(KEY_ESC);
    EXPECT_EQ(write_document(DOC_STATEMENTS), DOCUMENT_SKIPPED);
    EXPECT_NE(row_with("Ei voi kirjoittaa: com3 (laitetta ei ole)"), 0) << screen_text();
}

TEST_F(Writing, FailingDeviceIsReportedAndNotRemoved) {
    // A device node is no file to replace: no overwrite question; every
    // write fails, and nothing is said to be removed.
    keys.keys("T/dev/full\r");
    keys.key(KEY_ESC);
    EXPECT_EQ(write_document(DOC_STATEMENTS), DOCUMENT_SKIPPED);
    EXPECT_EQ(row_with("Kirjoitanko"), 0);
    EXPECT_EQ(row_with("poistettu"), 0);
    int r = row_with("Kirjoitus epäonnistui: /dev/full (levy on täynnä)"_cp);
    ASSERT_NE(r, 0);
    EXPECT_EQ(attr_at(1, r) & 0x0F, 13);
    EXPECT_EQ(row_with("ovat nyt tiedostossa"), 0);
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
    EXPECT_GE(keys.beeps(), 1);
}

TEST_F(Writing, FailedFileIsRemoved) {
    // A file size limit makes the writes fail part-way through the file.
    test::clear_fixture_module();
    load_fixture_part(PART_REGULATIONS, {{1, 60, "Lait"}});
    select_all();
    test::under_file_size_limit([&] {
        keys.keys("Tbig.txt\r");
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
    });
    // The reason in the user's words, not the system's "File too large";
    // the line, wider than the screen, goes on between two words.
    int r = row_with("Kirjoitus epäonnistui, tiedosto poistettu: big.txt (tiedosto kasvaisi liian"_cp);
    ASSERT_NE(r, 0) << screen_text();
    EXPECT_EQ(row(r), "Kirjoitus epäonnistui, tiedosto poistettu: big.txt (tiedosto kasvaisi liian"_cp);
    EXPECT_EQ(row(r + 1), "suureksi)");
    EXPECT_EQ(attr_at(1, r) & 0x0F, 13);
    EXPECT_FALSE(std::filesystem::exists(dir->file("big.txt")));
    EXPECT_EQ(row_with("ovat nyt tiedostossa"), 0);
}

TEST_F(Writing, FailingPrinterIsReported) {
    std::string script = write_raw_file(dir->path(), "fail.sh", "#!/bin/sh\ncat >/dev/null\nexit 1\n");
    chmod(script.c_str(), 0755);
    set_print_command(script.c_str());
    keys.keys("K");
    keys.key(KEY_ESC);
    write_document(DOC_STATEMENTS);
    // The printer key names the printer, not a name the user never typed.
    int r = row_with("Kirjoitus epäonnistui: kirjoitin (tulostuskomento epäonnistui)"_cp);
    ASSERT_NE(r, 0);
    EXPECT_EQ(attr_at(1, r) & 0x0F, 13);
}

TEST_F(Writing, PrinterThatCannotStartIsAskedAgain) {
    set_print_command(dir->file("no-such-command").c_str());
    keys.keys("K");
    keys.key(0x1b);
    write_document(DOC_STATEMENTS);
    EXPECT_EQ(count_on_screen("Kirjoittimelle vai Tiedostoksi? K/T"), 2);
    EXPECT_EQ(row_with("Kirjoitan"), 0);
}

// ---- paper_exam ------------------------------------------------------------------------

TEST_F(Writing, SheetsAndTemplateThenNoOtherLanguage) {
    console.text_language = LANG_SV;  // paper_exam sets it from the user's language
    paper.output_mode = OUTPUT_WORD;
    keys.keys("Ts.txt\rKTt.txt\rE");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(console.text_language, LANG_FI);
    std::string sheet = file("s.txt");
    std::string templ = file("t.txt");
    EXPECT_NE(sheet.find("Radioamatööritutkinto RX"_cp), std::string::npos);
    EXPECT_NE(sheet.find(M + "(  ) Väittämä 1.1\r\n"_cp), std::string::npos);
    EXPECT_NE(templ.find(M + "( +)\r\n" + M + "( -)\r\n\f"), std::string::npos);
    EXPECT_NE(row_with(("Kaavain on nyt tiedostossa " + dir->file("t.txt")).c_str()), 0);
    EXPECT_NE(row_with("Haluatko väittämät myös ruotsiksi? K/E  E"_cp), 0);
}

TEST_F(Writing, EscapeAtTheSheetsOffersNoTemplateForThem) {
    keys.keys("\x1b" "E");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(row_with("Kirjoitan"), 0);
    EXPECT_EQ(row_with("kaavaimen?"), 0);
    EXPECT_NE(row_with("Haluatko väittämät myös ruotsiksi? K/E  E"_cp), 0);
}

TEST_F(Writing, EscapeAtTheTemplateSkipsItOnly) {
    keys.keys("Ts.txt\rK\x1b" "E");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir->file("s.txt")));
    EXPECT_NE(row_with("Haluatko väittämät myös ruotsiksi? K/E  E"_cp), 0);
}

// A refused print or a full disk costs nothing the user did: the question
// comes again with the reason above it, and the same marked selection goes
// to the destination chosen next; no template is offered until the sheets
// are written.
TEST_F(Writing, FailedSheetsAreAskedForAgainUntilWritten) {
    std::string script = write_raw_file(dir->path(), "fail.sh", "#!/bin/sh\ncat >/dev/null\nexit 1\n");
    chmod(script.c_str(), 0755);
    set_print_command(script.c_str());
    const int selected = session.selection_count;
    keys.keys("KT/dev/full\rTs.txt\rE" "E");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_NE(row_with("Kirjoitus epäonnistui: kirjoitin (tulostuskomento epäonnistui)"_cp), 0) << screen_text();
    EXPECT_NE(row_with("Kirjoitus epäonnistui: /dev/full (levy on täynnä)"_cp), 0) << screen_text();
    EXPECT_EQ(count_on_screen("kaavaimen?"), 1);
    EXPECT_EQ(session.selection_count, selected);
    EXPECT_NE(file("s.txt").find(M + "(  ) Väittämä 1.1\r\n"_cp), std::string::npos);
}

TEST_F(Writing, WordRunKeepsWordForTheTemplateAndTheLongLines) {
    datafile.text_line.line_width = WORD_LINE_WIDTH;  // texts given directly: no reload
    keys.keys("\x17s.txt\r55KTt.txt\rE");
    EXPECT_EQ(paper_exam(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(row_with("Muotoilenko"), 0);
    EXPECT_EQ(paper.lines_per_page, 55);
    EXPECT_EQ(paper.output_mode, OUTPUT_WORD);
    EXPECT_EQ(datafile.text_line.line_width, WORD_LINE_WIDTH);  // the width it began with
    EXPECT_NE(file("s.txt").find(M + "(  )\tVäittämä 1.1\r\n"_cp), std::string::npos);
    EXPECT_NE(file("t.txt").find("\t\t\t\t\t\tsivu 1(1)\r\n"), std::string::npos);
    EXPECT_NE(file("t.txt").find(M + "*** Lait ***\r\n" + M + "( +)\r\n" + M + "( -)\r\n\f"),
              std::string::npos);
}

}  // namespace
}  // namespace kt
