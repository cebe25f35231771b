// Destinations that fail, as the user meets them: the reason named in the
// user's language before the question comes again, a failed overwrite that
// keeps the old file, names typed with ä and ö, a FIFO that never blocks,
// and a print command that never ends.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "support/as_user.h"
#include "support/paper_fixture.h"
#include "support/platform_testing.h"
#include "support/size_limit.h"

namespace kt {
namespace {

using test::attr_at;
using test::load_fixture_part;
using test::read_whole;
using test::row;
using test::write_raw_file;

// The expected lines are written in UTF-8; the screen holds code page 437.
std::string cp437_of(const std::string& utf8) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();)
        out += static_cast<char>(unicode_to_cp437(static_cast<char32_t>(utf8_decode(utf8.data(), utf8.size(), pos))));
    return out;
}

// A hang fails the test instead of stopping the suite.
constexpr unsigned HANG_LIMIT_S = 20;
constexpr int SHORT_PRINT_LIMIT_MS = 300;

class Failures : public test::PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        std::strcpy(paper.exam_reference, "R-1");
        load_fixture_part(PART_REGULATIONS, {{1, 3, "Lait"}});
        select_all();
        alarm(HANG_LIMIT_S);
    }
    void TearDown() override {
        alarm(0);
        PaperTest::TearDown();
    }
    int row_with(const std::string& cp437) {
        for (int r = 1; r <= 24; ++r)
            if (row(r).find(cp437) != std::string::npos) return r;
        return 0;
    }
    int count_on_screen(const char* cp437) {
        int n = 0;
        for (int r = 1; r <= 24; ++r) n += row(r).find(cp437) != std::string::npos;
        return n;
    }
    // A print command; its process id goes to the file "pid".
    void print_command(const std::string& body) {
        std::string script = write_raw_file(dir->path(), "lp.sh",
                                            "#!/bin/sh\ncd '" + dir->path() + "'\necho $$ > pid\n" + body + "\n");
        chmod(script.c_str(), 0755);
        set_print_command(script.c_str());
    }
    // A process that has ended may stay a zombie for a while: init reaps it.
    static bool alive(const std::string& pid_file) {
        const std::string pid = read_whole(pid_file);
        const std::string stat = read_whole("/proc/" + std::to_string(std::atoi(pid.c_str())) + "/stat");
        const size_t paren = stat.rfind(')');
        return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
    }
    // The command, and what it started when it wrote a "child" file.
    bool print_command_running() {
        for (int tries = 0; tries < 100; ++tries) {
            if (!alive(dir->file("pid")) && !alive(dir->file("child"))) return false;
            usleep(10000);
        }
        return true;
    }
    // The line, in the error color, with a beep.
    void expect_reason(const std::string& line) {
        const int r = row_with(line);
        ASSERT_NE(r, 0) << line << "\n" << screen_text();
        EXPECT_EQ(attr_at(1, r) & 0x0F, LIGHTMAGENTA);
        EXPECT_GE(keys.beeps(), 1);
    }
};

struct ReasonCase {
    const char* name;
    int language;
    const char* keys;    // up to the name's Enter
    const char* line;    // UTF-8
};

class Reason : public Failures, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(Reason, IsNamedBeforeTheQuestionComesAgain) {
    const ReasonCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    std::filesystem::create_directory(dir->file("kansio"));
    mkfifo(dir->file("putki").c_str(), 0644);
    set_print_command("kt-no-such-print-command");
    keys.keys(c.keys);
    keys.key(KEY_ESC);
    write_document(DOC_STATEMENTS);
    expect_reason(cp437_of(c.line));
    EXPECT_EQ(row_with("Kirjoitan"), 0);
    EXPECT_EQ(count_on_screen(c.language == LANG_FI ? "Kirjoittimelle vai Tiedostoksi?"
                                                    : "P\x86 Skrivaren eller till Fil?"),
              2);
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(Table, Reason, ::testing::Values(
    ReasonCase{"missing_folder", LANG_FI, "T/nonexistent/k.txt\r",
               "Ei voi kirjoittaa: /nonexistent/k.txt (kansiota ei ole)"},
    ReasonCase{"missing_folder_sv", LANG_SV, "F/nonexistent/k.txt\r",
               "Kan inte skriva: /nonexistent/k.txt (mappen finns inte)"},
    ReasonCase{"no_permission", LANG_FI, "T/sys/k.txt\r",
               "Ei voi kirjoittaa: /sys/k.txt (ei kirjoitusoikeutta)"},
    ReasonCase{"is_a_folder", LANG_FI, "Tkansio\r", "Ei voi kirjoittaa: kansio (nimi on kansio)"},
    ReasonCase{"fifo_is_never_opened", LANG_FI, "Tputki\r",
               "Ei voi kirjoittaa: putki (ei ole tavallinen tiedosto eikä laite)"},
    ReasonCase{"printer_key", LANG_FI, "K",
               "Ei voi kirjoittaa: kirjoitin (tulostuskomentoa lp ei löydy)"},
    ReasonCase{"printer_key_sv", LANG_SV, "S",
               "Kan inte skriva: skrivaren (utskriftskommandot lp finns inte)"},
    ReasonCase{"printer_port_as_typed", LANG_FI, "Tlpt1\r",
               "Ei voi kirjoittaa: lpt1 (tulostuskomentoa lp ei löydy)"}),
    test::CaseName{});

// Without write permission in a folder, or on a file in a folder that would
// let it be replaced. Root may write everywhere, so an ordinary user tries.
TEST_F(Failures, ReadOnlyFolderAndFileAreNamed) {
    std::filesystem::create_directory(dir->file("lukittu"));
    chmod(dir->file("lukittu").c_str(), 0555);
    write_raw_file(dir->path(), "vanha.txt", "old");
    chmod(dir->file("vanha.txt").c_str(), 0444);
    chmod(dir->path().c_str(), 0777);  // the folder itself would allow a new file
    auto reason_shown = [&](const char* cp437) {
        const int r = row_with(cp437);
        return r != 0 && (attr_at(1, r) & 0x0F) == LIGHTMAGENTA && keys.beeps() >= 1;
    };
    EXPECT_TRUE(test::as_ordinary_user([&] {
        keys.keys("Tlukittu/k.txt\r");
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
        bool folder_named = reason_shown("Ei voi kirjoittaa: lukittu/k.txt (ei kirjoitusoikeutta)");
        keys.keys("Tvanha.txt\r");  // refused before any overwrite question
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
        bool file_named = reason_shown("Ei voi kirjoittaa: vanha.txt (ei kirjoitusoikeutta)");
        return folder_named && file_named && read_whole(dir->file("vanha.txt")) == "old";
    }));
}

// A folder the user may not write in, holding files the user may: one with
// content is refused before any question (emptying it would cost the old
// text until the new one is complete); an empty one is written in place, and
// a failure there gives it back empty, not "removed".
TEST_F(Failures, FileInAFolderThatTakesNoCopyKeepsItsContent) {
    std::filesystem::create_directory(dir->file("lukittu"));
    write_raw_file(dir->file("lukittu"), "vanha.txt", "the old sheets");
    write_raw_file(dir->file("lukittu"), "tyhja.txt", "");
    chmod(dir->file("lukittu/vanha.txt").c_str(), 0666);
    chmod(dir->file("lukittu/tyhja.txt").c_str(), 0666);
    chmod(dir->file("lukittu").c_str(), 0555);
    chmod(dir->path().c_str(), 0777);
    test::clear_fixture_module();
    load_fixture_part(PART_REGULATIONS, {{1, 60, "Lait"}});
    select_all();
    EXPECT_TRUE(test::as_ordinary_user([&] {
        keys.keys("Tlukittu/vanha.txt\r");
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
        const bool refused =
            row_with("Ei voi kirjoittaa: lukittu/vanha.txt (kansioon ei voi kirjoittaa, vanha"_cp) != 0 &&
            row_with("Kirjoitanko") == 0;
        clrscr();
        bool kept_empty = false;
        test::under_file_size_limit([&] {
            keys.keys("Tlukittu/tyhja.txt\rK");
            keys.key(KEY_ESC);
            write_document(DOC_STATEMENTS);
            kept_empty = row_with("vanha tiedosto säilyi: lukittu/tyhja.txt"_cp) != 0 && row_with("poistettu") == 0;
        });
        return refused && kept_empty && read_whole(dir->file("lukittu/vanha.txt")) == "the old sheets" &&
               std::filesystem::exists(dir->file("lukittu/tyhja.txt")) &&
               std::filesystem::file_size(dir->file("lukittu/tyhja.txt")) == 0;
    })) << screen_text();
    chmod(dir->file("lukittu").c_str(), 0755);
}

// Refused as soon as the name is typed, not after a yes to overwriting.
TEST_F(Failures, FilesThatTakeNoDocumentAreRefusedBeforeTheOverwriteQuestion) {
    write_raw_file(dir->path(), "suojattu.txt", "old");
    chmod(dir->file("suojattu.txt").c_str(), 0444);
    chmod(dir->path().c_str(), 0777);
    EXPECT_TRUE(test::as_ordinary_user([&] {
        keys.keys("Tsuojattu.txt\r");
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
        return row_with("Ei voi kirjoittaa: suojattu.txt (ei kirjoitusoikeutta)") != 0 && row_with("Kirjoitanko") == 0;
    })) << screen_text();
    keys.keys("T/proc/self/mem\r");
    keys.key(KEY_ESC);
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Ei voi kirjoittaa: /proc/self/mem (ei ole tavallinen tiedosto eikä laite)"_cp), 0) << screen_text();
    EXPECT_EQ(row_with("Kirjoitanko"), 0);
}

TEST_F(Failures, FailedOverwriteKeepsTheOldFile) {
    test::clear_fixture_module();
    load_fixture_part(PART_REGULATIONS, {{1, 60, "Lait"}});
    select_all();
    write_raw_file(dir->path(), "old.txt", "the old sheets");
    test::under_file_size_limit([&] {
        keys.keys("Told.txt\rK");
        keys.key(KEY_ESC);
        write_document(DOC_STATEMENTS);
    });
    EXPECT_NE(row_with("Kirjoitus epäonnistui, vanha tiedosto säilyi: old.txt"_cp), 0) << screen_text();
    EXPECT_EQ(row_with("poistettu"), 0);
    EXPECT_EQ(read_whole(dir->file("old.txt")), "the old sheets");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir->path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left beside it
}

TEST_F(Failures, NameTypedWithUmlautsIsCreatedInUtf8AndShownAsTyped) {
    keys.keys("Tkoe \x84\x94.txt\r");
    write_document(DOC_STATEMENTS);
    EXPECT_TRUE(std::filesystem::exists(dir->file("koe äö.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir->file("koe \x84\x94.txt")));
    EXPECT_NE(row_with("Koeväittämät ovat nyt tiedostossa "_cp + dir->slash() + "koe \x84\x94.txt"), 0);
    // The existence check finds it under the same name.
    keys.keys("Tkoe \x84\x94.txt\rE");
    keys.key(KEY_ESC);
    write_document(DOC_STATEMENTS);
    EXPECT_NE(row_with("Tiedosto löytyy ennestään."_cp), 0);
}

struct HangCase {
    const char* name;
    const char* command;  // after it has written its pid
    bool escape;          // Esc pressed while the program waits
    int statements;       // enough to fill the pipe, or not
    const char* reason;
};

class PrintHang : public Failures, public ::testing::WithParamInterface<HangCase> {};

TEST_P(PrintHang, IsGivenUpAndTheCommandEnded) {
    const HangCase& c = GetParam();
    test::clear_fixture_module();
    load_fixture_part(PART_REGULATIONS, {{1, c.statements, "Lait"}});
    for (int i = 0; i < the_module.statement_count; ++i) statement_index[i].text = keep(std::string(60, 'x'));
    select_all();
    print_command(c.command);
    set_print_time_limit(c.escape ? PRINT_TIME_LIMIT_MS : SHORT_PRINT_LIMIT_MS);
    keys.keys("K");
    if (c.escape) keys.typed_ahead("\x1b");  // seen by the wait, not asked for
    keys.key(KEY_ESC);                        // at the question that comes again
    const auto start = std::chrono::steady_clock::now();
    write_document(DOC_STATEMENTS);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(row_with("Annan tekstin kirjoittimelle, Esc keskeyttää"_cp), 0) << screen_text();
    expect_reason(cp437_of(std::string("Kirjoitus epäonnistui: kirjoitin (") + c.reason + ")"));
    EXPECT_FALSE(print_command_running());
}

// A second Esc typed while the printer is given up answers no question:
// the destination is asked again after the reason, and the Esc scripted
// for that question is the one that answers it.
TEST_F(Failures, KeysTypedDuringTheWaitAnswerNoQuestionAfterIt) {
    test::clear_fixture_module();
    load_fixture_part(PART_REGULATIONS, {{1, 3, "Lait"}});
    select_all();
    print_command("exec sleep 1000");
    keys.keys("K");
    keys.typed_ahead("\x1b\x1b");
    keys.key(KEY_ESC);
    EXPECT_EQ(write_document(DOC_STATEMENTS), DOCUMENT_SKIPPED);
    EXPECT_EQ(keys.keys_left(), 0);
    expect_reason("Kirjoitus epäonnistui: kirjoitin (keskeytetty)"_cp);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintHang, ::testing::Values(
    HangCase{"never_ends", "exec sleep 1000", false, 3, "kirjoitin ei vastannut ajoissa"},
    HangCase{"never_reads_a_long_document", "exec sleep 1000", false, 2000,
             "kirjoitin ei vastannut ajoissa"},
    HangCase{"escape_gives_up", "exec sleep 1000", true, 3, "keskeytetty"},
    HangCase{"its_children_end_too", "sleep 1000 & echo $! > child; wait", false, 3,
             "kirjoitin ei vastannut ajoissa"}),
    test::CaseName{});

}  // namespace
}  // namespace kt
