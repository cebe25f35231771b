// Files on Windows as the program meets them: data files refused by what
// they are, output refused with its reason, and a file replaced only when
// the whole document is in it; the print program waited for.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "support/named_output.h"
#include "support/case_name.h"
#include "support/platform_testing.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using test::read_whole;
using test::TempDir;

class WindowsOutput : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { reset_platform(); }
    void TearDown() override { reset_platform(); }
    int files_in_dir() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) n += e.is_regular_file();
        return n;
    }
    OutputHandle write_over(const std::string& path, const char* text) {
        OutputHandle h = test::open_named(path.c_str());
        EXPECT_NE(h, NO_OUTPUT);
        EXPECT_EQ(output_write(h, text, static_cast<int>(std::strlen(text))), 0);
        return h;
    }
};

TEST_F(WindowsOutput, DataFilesAreRefusedWithWhatTheyAre) {
    fs::create_directory(dir.file("kansio"));
    std::string regular = dir.write("RAMAAR", "K1");
    struct Case {
        std::string path;
        int failure;
    };
    const Case cases[] = {
        {dir.file("RALIIK"), OPEN_MISSING},
        {dir.file("ei/RALIIK"), OPEN_MISSING},
        {dir.file("kansio"), OPEN_DIRECTORY},
        {"NUL", OPEN_DEVICE},
        {dir.file("con.txt"), OPEN_DEVICE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_open_read(c.path.c_str()), NO_FILE) << c.path;
        EXPECT_EQ(file_open_failure(), c.failure) << c.path;
    }
    FileHandle f = file_open_read(regular.c_str());
    ASSERT_NE(f, NO_FILE);
    EXPECT_EQ(file_open_failure(), 0);
    file_close(f);
}

TEST_F(WindowsOutput, APipeIsNoDataFile) {
    const char name[] = "\\\\.\\pipe\\ktentti-test-pipe";
    HANDLE pipe = CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    EXPECT_EQ(file_open_host(name), NO_FILE);
    EXPECT_NE(file_open_failure(), 0);
    EXPECT_NE(file_open_failure(), OPEN_MISSING);
    CloseHandle(pipe);
}

TEST_F(WindowsOutput, TargetsAndReasonsBeforeAnythingIsWritten) {
    fs::create_directory(dir.file("kansio"));
    std::string old = dir.write("vanha.txt", "old");
    struct Case {
        std::string name;
        int target;
        int failure;  // when refused
    };
    const Case cases[] = {
        {dir.file("uusi.txt"), TARGET_NEW, FAIL_NONE},
        {old, TARGET_FILE, FAIL_NONE},
        {"prn", TARGET_DEVICE, FAIL_NONE},
        {dir.file("kansio"), TARGET_REFUSED, FAIL_IS_FOLDER},
        {dir.file("ei/k.txt"), TARGET_REFUSED, FAIL_NO_FOLDER},
        {dir.file("aux.txt"), TARGET_REFUSED, FAIL_SYSTEM_DEVICE},
        {"//./COM7", TARGET_REFUSED, FAIL_SYSTEM_DEVICE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(output_target(c.name.c_str()), c.target) << c.name;
        if (c.target != TARGET_REFUSED) continue;
        EXPECT_EQ(output_failure(), c.failure) << c.name;
        EXPECT_EQ(test::open_named(c.name.c_str()), NO_OUTPUT) << c.name;
        EXPECT_EQ(output_failure(), c.failure) << c.name;
    }
    EXPECT_EQ(files_in_dir(), 1);
}

TEST_F(WindowsOutput, AReadOnlyFileIsNotReplaced) {
    std::string old = dir.write("vanha.txt", "old");
    ASSERT_EQ(file_set_readonly(old.c_str()), 0);
    EXPECT_EQ(test::open_named(old.c_str()), NO_OUTPUT);
    EXPECT_EQ(output_failure(), FAIL_NO_PERMISSION);
    EXPECT_EQ(read_whole(old), "old");
    SetFileAttributesW(fs::path(old).c_str(), FILE_ATTRIBUTE_NORMAL);  // so it can go
}

// The system's own words, in characters the screen can show.
TEST_F(WindowsOutput, AnyOtherReasonIsTheSystemsText) {
    EXPECT_EQ(test::open_named(dir.file("a<b>.txt").c_str()), NO_OUTPUT);
    EXPECT_EQ(output_failure(), FAIL_OTHER);
    std::string text = output_failure_text();
    EXPECT_FALSE(text.empty());
    for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << text;
    EXPECT_NE(text.back(), '.');
}

TEST_F(WindowsOutput, TheOldFileStaysUntilTheWholeDocumentIsIn) {
    std::string old = dir.write("vanha.txt", "old");
    OutputHandle h = write_over(old, "new text");
    EXPECT_EQ(read_whole(old), "old");
    EXPECT_EQ(files_in_dir(), 2);  // the temporary file beside it
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(read_whole(old), "new text");
    EXPECT_EQ(files_in_dir(), 1);
}

TEST_F(WindowsOutput, ADiscardedReplacementKeepsTheOldFile) {
    std::string old = dir.write("vanha.txt", "old");
    OutputHandle h = write_over(old, "half");
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_EQ(output_outcome(), OUTCOME_OLD_KEPT);
    EXPECT_EQ(read_whole(old), "old");
    EXPECT_EQ(files_in_dir(), 1);
}

// The name taken by a folder meanwhile: the move cannot be made.
TEST_F(WindowsOutput, AFailedMoveRemovesTheNewFile) {
    std::string path = dir.file("uusi.txt");
    OutputHandle h = write_over(path, "text");
    fs::create_directory(path);
    EXPECT_EQ(output_close(h), -1);
    EXPECT_EQ(output_outcome(), OUTCOME_REMOVED);
    EXPECT_EQ(files_in_dir(), 0);
}

// The old file held open by someone who lets nobody replace it.
TEST_F(WindowsOutput, AFailedMoveKeepsTheOldFile) {
    std::string old = dir.write("vanha.txt", "old");
    OutputHandle h = write_over(old, "new");
    HANDLE held = CreateFileW(fs::path(old).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(output_close(h), -1);
    CloseHandle(held);
    EXPECT_EQ(output_outcome(), OUTCOME_OLD_KEPT);
    EXPECT_EQ(read_whole(old), "old");
    EXPECT_EQ(files_in_dir(), 1);
}

TEST_F(WindowsOutput, AForcedEndRemovesTheFileBeingWritten) {
    OutputHandle h = write_over(dir.file("uusi.txt"), "text");
    end_outputs();
    output_discard(h);
    EXPECT_EQ(files_in_dir(), 0);
}

// A program of the test's own prints: it copies the file it is given. One
// that fails leaves the text in its file, which is named to the user; so
// does one still going past the limit, which is left to end by itself.
constexpr int SLOW_PRINT_END_MS = 30000;

struct PrintCase {
    const char* name;
    const char* script;
    int result;
    int failure;
    bool kept;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class WindowsPrint : public WindowsOutput, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(WindowsPrint, TheProgramIsWaitedForWithinTheLimit) {
    const PrintCase& c = GetParam();
    std::string script = dir.write("lp.bat", std::string("@echo off\r\ncd /d \"") + dir.path() + "\"\r\n" + c.script);
    for (char& ch : script)
        if (ch == '/') ch = '\\';
    set_print_command(script.c_str());
    set_print_time_limit(500);
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_TRUE(output_is_print_command(h));
    EXPECT_EQ(output_write(h, "\x84\r\n", 3), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(output_close(h), c.result);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    if (c.result != 0) {
        EXPECT_EQ(output_failure(), c.failure);
    }
    if (c.kept) {
        const std::string kept = output_kept_file();
        EXPECT_NE(read_whole(kept).find("\xC3\xA4"), std::string::npos);
        if (c.failure == FAIL_PRINTER_TIMEOUT) {
            const std::string done = kept + ".done";  // the slow print program's own end
            for (int waited = 0; waited < SLOW_PRINT_END_MS && !fs::exists(done); waited += 100) Sleep(100);
            EXPECT_TRUE(fs::exists(done)) << "the print program was ended";
            fs::remove(done);
        }
        fs::remove(kept);
    } else {
        EXPECT_STREQ(output_kept_file(), "");
    }
    if (c.result == 0) {
        EXPECT_EQ(read_whole(dir.file("printed.txt")), "\xEF\xBB\xBF\xC3\xA4\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsPrint, ::testing::Values(
    PrintCase{"prints", "copy %1 printed.txt > nul\r\n", 0, FAIL_NONE, false},
    PrintCase{"fails", "exit 3\r\n", -1, FAIL_PRINTER, true},
    PrintCase{"outlives_the_limit", "\"" KT_BINARY_DIR "/tests/slow_print.exe\" %1\r\n", -1, FAIL_PRINTER_TIMEOUT,
              true}),
    test::CaseName{});

TEST_F(WindowsOutput, APrintProgramThatCannotStartLeavesTheFile) {
    set_print_command(dir.file("ei-ole.exe").c_str());
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(output_write(h, "x", 1), 0);
    EXPECT_EQ(output_close(h), -1);
    std::string kept = output_kept_file();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(read_whole(kept), "\xEF\xBB\xBFx");
    fs::remove(kept);
}

}  // namespace
}  // namespace kt
