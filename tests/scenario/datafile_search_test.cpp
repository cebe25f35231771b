// Finding a data file: the two search places in order, and the diskette
// prompt through the scripted backend with a drive letter standing for a
// temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "support/linux_only.h"
#include "support/console_rows.h"
#include "support/data_fixture.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

using test::help_row;

using test::row;
using test::TempDir;

// A scripted backend that lets a test act at the moment each key is read,
// as a user would insert the diskette before pressing Enter.
class ActingBackend : public ScriptedBackend {
public:
    std::function<void(int index)> on_key;
    int read_byte() override {
        if (on_key) on_key(read_++);
        return ScriptedBackend::read_byte();
    }

private:
    int read_ = 0;
};

struct Snapshot {
    int cursor_row;
    std::string prompt_row;
    int help_line;  // the entry on top of the help-line stack
    std::string row25;
    int beeps;
};

class Diskette : public test::DataFileTest {
protected:
    ActingBackend acting;
    TempDir floppy;
    std::vector<Snapshot> shots;

    void SetUp() override {
        DataFileTest::SetUp();
        set_backend(&acting);
        window(1, 1, 80, 24);
        map_drive('A', floppy.path().c_str(), 0);
        std::snprintf(search_drive[1], sizeof search_drive[1], "A:");
        search_dir[1][0] = '\0';
        acting.on_key = [this](int) { shot(); };
    }
    void shot() {
        shots.push_back({wherey(), row(wherey()), help_depth > 0 ? help_stack[help_depth - 1] : -1,
                         row(25), acting.beeps()});
    }
    // Row 25 as the help line draws entry index, centered on 80 columns.
};

const std::string PROMPT = "Aseta levy-yksikköön A: levyke, jolla on tiedosto RAMAAR"_cp;

TEST_F(Diskette, PromptShowsLetterAndBareNameAndEscGivesUp) {
    gotoxy(1, 5);
    cputs("ennen");
    acting.keys("\x1b");
    EXPECT_EQ(-1, open_statement_file("RAMAAR"));
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(6, shots[0].cursor_row);  // after a line end
    EXPECT_EQ(PROMPT, shots[0].prompt_row);
    EXPECT_EQ(15, shots[0].help_line);
    EXPECT_EQ(help_row(HELP_DISKETTE), shots[0].row25);
    EXPECT_EQ(1, shots[0].beeps);
    // Esc clears the screen and pops the help line; nothing was opened.
    for (int r = 1; r <= 24; ++r) EXPECT_EQ("", row(r)) << "row " << r;
    EXPECT_EQ(0, help_depth);
    EXPECT_EQ(NO_FILE, data_file);
    EXPECT_EQ(0, read_count);
}

TEST_F(Diskette, SwedishPrompt) {
    ui_language = LANG_SV;
    acting.keys("\x1b");
    EXPECT_EQ(-1, open_statement_file("RABEST"));
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ("Lägg i diskettenhet A: den diskett, som innehåller filen RABEST"_cp, shots[0].prompt_row);
}

// Each key other than Esc tries again; the prompt comes back on its row with
// a beep, and the file is found once it is there.
TEST_F(Diskette, RetryFindsTheFileOnceInserted) {
    gotoxy(1, 3);
    acting.keys("\r");
    acting.extended(SCAN_F1);  // one key, one more try
    acting.keys("\r");
    acting.on_key = [this](int index) {
        if (index == 2) return;  // F1's scan code, read with its zero byte as one key
        shot();
        if (index == 3) test::write_data_file(floppy.path(), "RAMAAR", "levykkeeltä\n");
    };
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    ASSERT_EQ(3u, shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("try " + std::to_string(i + 1));
        EXPECT_EQ(4, shots[i].cursor_row);
        EXPECT_EQ(PROMPT, shots[i].prompt_row);
        EXPECT_EQ(static_cast<int>(i) + 1, shots[i].beeps);
    }
    EXPECT_EQ(0, acting.keys_left());
    EXPECT_EQ("", row(4));  // the last prompt was erased
    EXPECT_EQ(0, help_depth);
    EXPECT_STREQ("RAMAAR", data_file_name);
    EXPECT_STREQ("A:/RAMAAR", data_file_path);
    std::string text;
    int b;
    while ((b = next_file_byte()) != -1) text += static_cast<char>(b);
    EXPECT_EQ("levykkeelt\x84\r\n", text);
}

// The diskette path uses the drive's current directory.
TEST_F(Diskette, LooksInTheDrivesCurrentDirectory) {
    std::string sub = floppy.file("KOE");
    ASSERT_TRUE(std::filesystem::create_directory(sub));
    acting.keys("\r");
    acting.on_key = [&](int) { test::write_data_file(sub, "RAOPAS", "x\n"); };
    int result;
    {
        test::InDirectory in_sub(sub);
        result = open_statement_file("RAOPAS");
    }
    ASSERT_EQ(0, result);
    EXPECT_STREQ("A:/KOE/RAOPAS", data_file_path);
    close_data_file();
}

struct MarkCase {
    const char* name;
    int write_protected;
    int mode_after;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class DisketteMarking : public Diskette, public ::testing::WithParamInterface<MarkCase> {};

// A good file on a write-protected diskette is not touched.
TEST_P(DisketteMarking, MarksOnlyAWritableDiskette) {
    KT_LINUX_ONLY("POSIX permission bits");
    map_drive('A', floppy.path().c_str(), GetParam().write_protected);
    umask(022);
    std::string path = test::write_data_file(floppy.path(), "RAMAAR", "x\n");
    ASSERT_EQ(0, open_statement_file("RAMAAR"));  // found at place 1, no prompt
    EXPECT_TRUE(shots.empty());
    EXPECT_STREQ("A:RAMAAR", data_file_path);
    while (next_file_byte() != -1) {
    }
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(GetParam().mode_after, static_cast<int>(st.st_mode & 0777));
}

INSTANTIATE_TEST_SUITE_P(Protection, DisketteMarking,
                         ::testing::Values(MarkCase{"writable", 0, 0444},
                                           MarkCase{"write_protected", 1, 0644}),
                         test::CaseName{});

// ---- Which place gets the prompt -----------------------------------------------

struct PromptCase {
    const char* name;
    const char* drive0;
    const char* drive1;
    int program_in_current_dir;
    char letter;  // 0: no prompt, -1 at once
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PromptPlace : public Diskette, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptPlace, AsksForTheFirstDisketteAmongThePlaces) {
    const PromptCase& c = GetParam();
    if (!c.drive0[0] && !c.drive1[0]) KT_LINUX_ONLY("a drive letter no test has mapped");
    map_drive('B', floppy.path().c_str(), 0);
    std::snprintf(search_drive[0], sizeof search_drive[0], "%s", c.drive0);
    std::snprintf(search_drive[1], sizeof search_drive[1], "%s", c.drive1);
    program_in_current_dir = static_cast<int16_t>(c.program_in_current_dir);
    acting.keys("\x1b");
    EXPECT_EQ(-1, open_statement_file("RALIIK"));
    if (c.letter == 0) {
        EXPECT_TRUE(shots.empty());
        EXPECT_EQ(0, acting.beeps());
        EXPECT_EQ(1, acting.keys_left());
    } else {
        ASSERT_EQ(1u, shots.size());
        std::string expected = "Aseta levy-yksikköön ?: levyke, jolla on tiedosto RALIIK"_cp;
        expected[expected.find('?')] = c.letter;
        EXPECT_EQ(expected, shots[0].prompt_row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, PromptPlace,
    ::testing::Values(PromptCase{"no_diskette_anywhere", "", "", 0, 0},
                      PromptCase{"hard_disk_letters", "C:", "D:", 0, 0},
                      PromptCase{"current_drive_a", "C:", "A:", 0, 'A'},
                      PromptCase{"program_drive_b", "B:", "C:", 0, 'B'},
                      PromptCase{"place_1_before_place_0", "B:", "A:", 0, 'A'},
                      // Only place 0 is looked at when the program lies in the
                      // current directory.
                      PromptCase{"program_in_current_dir_b", "B:", "A:", 1, 'B'},
                      PromptCase{"program_in_current_dir_no_diskette", "C:", "A:", 1, 0}),
    test::CaseName{});

// ---- The two search places -------------------------------------------------------

class Places : public test::DataFileTest {
protected:
    TempDir other;
};

TEST_F(Places, ProgramDirectoryComesFirst) {
    test::write_data_file(dir.path(), "RAMAAR", "ohjelman\n");
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    std::snprintf(search_dir[1], sizeof search_dir[1], "%s", other.slash().c_str());
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(dir.file("RAMAAR"), data_file_path);
    close_data_file();
}

TEST_F(Places, CurrentDirectoryWhenNotBesideTheProgram) {
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    std::snprintf(search_dir[1], sizeof search_dir[1], "%s", other.path().c_str());  // no '/'
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(other.file("RAMAAR"), data_file_path);  // the separator was added
    close_data_file();
}

TEST_F(Places, ProgramInCurrentDirectorySkipsPlaceZero) {
    test::write_data_file(dir.path(), "RAMAAR", "ohjelman\n");
    std::snprintf(search_dir[1], sizeof search_dir[1], "%s", other.slash().c_str());
    program_in_current_dir = 1;
    EXPECT_EQ(-1, open_statement_file("RAMAAR"));
    test::write_data_file(other.path(), "RAMAAR", "nykyinen\n");
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    EXPECT_EQ(other.file("RAMAAR"), data_file_path);
    close_data_file();
}

TEST_F(Places, EmptyDirectoryIsTheCurrentDirectory) {
    test::write_data_file(other.path(), "RAGUIDE", "x\n");
    search_dir[1][0] = '\0';
    int result;
    {
        test::InDirectory in_other(other.path());
        result = open_statement_file("RAGUIDE");
    }
    ASSERT_EQ(0, result);
    EXPECT_STREQ("RAGUIDE", data_file_path);
    close_data_file();
}

}  // namespace
}  // namespace kt
