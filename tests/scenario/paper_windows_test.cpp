// Printing on Windows: the document goes to a file in the temporary folder
// for the system's print verb; where no program prints text files (a fresh
// wine prefix), the user is told where the file is, and it stays.
#include <windows.h>
#include <shlwapi.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/paper_fixture.h"

namespace kt {
namespace {

using test::load_fixture_part;
using test::read_whole;
using test::row;

constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";

bool text_files_print() {
    wchar_t command[MAX_PATH];
    DWORD size = MAX_PATH;
    return AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, L".txt", L"print", command, &size) == S_OK;
}

class WindowsPrinting : public test::PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        if (text_files_print()) GTEST_SKIP() << "this system would really print";
        std::strcpy(paper.exam_reference, "RX");
        load_fixture_part(PART_REGULATIONS, {{1, 2, "Lait"}});
        select_all();
    }
    int row_with(const std::string& cp437) {
        for (int r = 1; r <= 24; ++r)
            if (row(r).find(cp437) != std::string::npos) return r;
        return 0;
    }
};

TEST_F(WindowsPrinting, APrinterThatCannotStartNamesTheFileThatHoldsTheText) {
    keys.keys("K");
    keys.key(KEY_ESC);  // at the question that comes again
    write_document(DOC_STATEMENTS);
    std::string kept = output_kept_file();
    ASSERT_FALSE(kept.empty());
    int r = row_with("Tulostus ei käynnistynyt, teksti on tiedostossa"_cp);
    ASSERT_NE(r, 0);
    EXPECT_NE((row(r) + row(r + 1) + row(r + 2)).find(kept.substr(0, 20)), std::string::npos);
    std::string text = read_whole(kept);
    EXPECT_EQ(text.rfind(UTF8_MARK, 0), 0u);
    EXPECT_NE(text.find("*** Lait ***"), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_GE(keys.beeps(), 1);
    std::filesystem::remove(kept);
}

// A print program that ends with a failure leaves the text in its file,
// and the screen names it.
TEST_F(WindowsPrinting, APrintThatFailsNamesTheFileThatHoldsTheText) {
    // The data tool takes the file's name for an unknown command: status 2.
    set_print_command(KT_BINARY_DIR "/ktentti-data.exe");
    keys.keys("K");
    keys.key(KEY_ESC);  // at the question that comes again
    write_document(DOC_STATEMENTS);
    std::string kept = output_kept_file();
    ASSERT_FALSE(kept.empty());
    int r = row_with("Tulostus epäonnistui, teksti on tiedostossa"_cp);
    ASSERT_NE(r, 0);
    EXPECT_NE((row(r) + row(r + 1) + row(r + 2)).find(kept.substr(0, 20)), std::string::npos);
    EXPECT_NE(read_whole(kept).find("*** Lait ***"), std::string::npos);
    std::filesystem::remove(kept);
}

// A print program still going past the time limit (a PDF printer's Save
// dialog, say) is left alone: the screen names the file with the text, and
// the program ends by itself later.
TEST_F(WindowsPrinting, APrintPastTheTimeLimitGoesOnAndItsFileIsNamed) {
    constexpr int LIMIT_MS = 300;
    constexpr int PRINT_END_WAIT_MS = 30000;
    set_print_command(KT_BINARY_DIR "/tests/slow_print.exe");
    set_print_time_limit(LIMIT_MS);
    // A temporary folder of the test's own: the program's start in another
    // test program, run beside this one, clears old print files from the
    // shared one.
    const std::wstring old_tmp = _wgetenv(L"TMP") ? _wgetenv(L"TMP") : L"";
    _wputenv_s(L"TMP", std::filesystem::path(dir->path()).wstring().c_str());
    keys.keys("K");
    keys.key(KEY_ESC);  // at the question that comes again
    write_document(DOC_STATEMENTS);
    _wputenv_s(L"TMP", old_tmp.c_str());
    std::string kept = output_kept_file();
    ASSERT_FALSE(kept.empty());
    int r = row_with("Tulostus ei valmistunut ajoissa, teksti on tiedostossa"_cp);
    ASSERT_NE(r, 0);
    EXPECT_NE((row(r) + row(r + 1) + row(r + 2)).find(kept.substr(0, 20)), std::string::npos);
    EXPECT_NE(read_whole(kept).find("*** Lait ***"), std::string::npos);
    const std::string done = kept + ".done";
    for (int waited = 0; waited < PRINT_END_WAIT_MS && !std::filesystem::exists(done); waited += 100) Sleep(100);
    EXPECT_TRUE(std::filesystem::exists(done)) << "the print program was ended";
    EXPECT_TRUE(std::filesystem::exists(kept));
    std::filesystem::remove(done);
    std::filesystem::remove(kept);
}

// A temporary folder named outside the code page (a user called Łukasz)
// is named by its short name, so that the name on the screen opens the file.
TEST_F(WindowsPrinting, AKeptFileInAFolderOutsideTheCodePageIsNamedSoThatItOpens) {
    const std::filesystem::path temp = std::filesystem::path(dir->path()) / std::filesystem::path(L"\u0141ukasz");
    std::filesystem::create_directories(temp);
    const std::wstring old_tmp = _wgetenv(L"TMP") ? _wgetenv(L"TMP") : L"";
    _wputenv_s(L"TMP", temp.wstring().c_str());
    keys.keys("K");
    keys.key(KEY_ESC);  // at the question that comes again
    write_document(DOC_STATEMENTS);
    _wputenv_s(L"TMP", old_tmp.c_str());
    const std::string kept = output_kept_file();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.find('?'), std::string::npos) << kept;
    FileHandle f = file_open_read(kept.c_str());
    EXPECT_NE(f, NO_FILE) << kept;
    file_close(f);
}

// Print files of earlier runs go once they are a day old; a younger one,
// and a file of another name, stay.
TEST_F(WindowsPrinting, PrintFilesOlderThanADayAreRemovedAtStart) {
    namespace fs = std::filesystem;
    const fs::path temp = fs::temp_directory_path();
    const fs::path old_file = temp / "ktentti-4242-0.txt", young = temp / "ktentti-4242-1.txt",
                   other = temp / "ktentti-notes.txt";
    for (const fs::path& p : {old_file, young, other}) std::ofstream(p) << "text";
    const auto two_days_ago = fs::last_write_time(young) - std::chrono::hours(48);
    fs::last_write_time(old_file, two_days_ago);
    fs::last_write_time(other, two_days_ago);
    remove_old_print_files();
    EXPECT_FALSE(fs::exists(old_file));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(other));
    fs::remove(young);
    fs::remove(other);
}

// A document written under a bare name is named with the folder it went
// to, as Windows writes paths: a user who double-clicked the program cannot
// know the current folder.
class WindowsWriting : public test::PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        std::strcpy(paper.exam_reference, "RX");
        load_fixture_part(PART_REGULATIONS, {{1, 2, "Lait"}});
        select_all();
    }
};

TEST_F(WindowsWriting, TheWrittenMessageNamesTheWholePathWithBackslashes) {
    keys.keys("Tkoe.txt\r");
    write_document(DOC_STATEMENTS);
    const std::string whole = (std::filesystem::current_path() / "koe.txt").string();
    ASSERT_NE(whole.find('\\'), std::string::npos);
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += row(r);
    EXPECT_NE(screen.find("Koeväittämät ovat nyt tiedostossa "_cp + whole.substr(0, 40)), std::string::npos)
        << screen;
    EXPECT_TRUE(std::filesystem::exists("koe.txt"));
}

// %NAME% is the variable's value and quotes come off, as a Windows user
// types a path or pastes Explorer's "Copy as path".
TEST_F(WindowsWriting, AVariableInTheNameIsItsValueAndQuotesComeOff) {
    std::filesystem::create_directories("Asiakirjat");
    const std::string docs = (std::filesystem::current_path() / "Asiakirjat").string();
    _putenv_s("KT_DOCUMENTS", docs.c_str());
    keys.keys("T\"%KT_DOCUMENTS%\\koe 1.txt\"\r");
    write_document(DOC_STATEMENTS);
    _putenv_s("KT_DOCUMENTS", "");
    EXPECT_TRUE(std::filesystem::exists("Asiakirjat/koe 1.txt"));
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += row(r);
    EXPECT_NE(screen.find("tiedostossa "_cp + docs.substr(0, 30)), std::string::npos) << screen;
}

}  // namespace
}  // namespace kt
