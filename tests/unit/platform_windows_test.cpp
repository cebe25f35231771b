// The Windows files of the platform: binary files under UTF-16 names, the
// read-only attribute, names Windows would take for its own devices, the
// printer's file, the program's folder and the data folder of the user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "support/named_output.h"
#include "support/platform_testing.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using test::read_whole;
using test::TempDir;

constexpr char A_UMLAUT = '\x84';  // ä in code page 437

class WindowsFiles : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { reset_platform(); }
};

TEST_F(WindowsFiles, BytesAreReadAsTheyLie) {
    const std::string bytes("line\r\nnext\n\x1a\r", 13);
    std::string path = dir.write("RAMAAR", bytes);
    FileHandle f = file_open_read(path.c_str());
    ASSERT_NE(f, NO_FILE);
    EXPECT_EQ(file_length(f), static_cast<long>(bytes.size()));
    char got[32];
    EXPECT_EQ(file_read(f, got, sizeof got), static_cast<int>(bytes.size()));
    EXPECT_EQ(std::string(got, bytes.size()), bytes);
    EXPECT_EQ(file_close(f), 0);
}

TEST_F(WindowsFiles, NamesInTheCodePageOpenTheirUnicodeFiles) {
    std::ofstream(fs::path(dir.path()) / fs::path(L"\u00e4t.txt"), std::ios::binary) << "x";
    std::string name = dir.file(std::string(1, A_UMLAUT) + "t.txt");
    EXPECT_EQ(file_exists(name.c_str()), 1);
    EXPECT_EQ(file_exists(dir.file("at.txt").c_str()), 0);
}

TEST_F(WindowsFiles, ReadOnlyIsTheAttribute) {
    std::string path = dir.write("RAOPAS", "guide");
    EXPECT_EQ(file_attributes(path.c_str()), 0);
    EXPECT_EQ(file_set_readonly(path.c_str()), 0);
    EXPECT_EQ(file_attributes(path.c_str()), FILE_ATTR_READONLY);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);  // so it can go
    EXPECT_EQ(file_open_read(dir.path().c_str()), NO_FILE);  // a folder is no file
    EXPECT_EQ(file_set_readonly(dir.path().c_str()), -1);
}

TEST_F(WindowsFiles, NamesOfWindowsDevicesAreNotOpened) {
    for (const char* name : {"NUL", "aux.txt", "COM4", "con .log", "lpt9", "sub/prn.txt"}) {
        std::string path = dir.file(name);
        EXPECT_EQ(test::open_named(path.c_str()), NO_OUTPUT) << name;
        EXPECT_EQ(output_failure(), FAIL_SYSTEM_DEVICE) << name;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(WindowsFiles, AFileTakesTheBytesAsTheyAreAndIsRemovedWhenDiscarded) {
    std::string path = dir.file("koe.txt");
    OutputHandle h = test::open_named(path.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(output_write(h, "a\r\nb\n", 5), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(read_whole(path), "a\r\nb\n");
    h = test::open_named(dir.file("uusi.txt").c_str());
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_EQ(output_outcome(), OUTCOME_REMOVED);
    EXPECT_FALSE(fs::exists(dir.file("uusi.txt")));
}

// The text for the printer waits in the temporary folder as UTF-8.
TEST_F(WindowsFiles, ThePrintersTextIsAFileOfItsOwnInTheTemporaryFolder) {
    auto before = [] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
            n += e.path().filename().string().rfind("ktentti-", 0) == 0;
        return n;
    };
    int files = before();
    OutputHandle h = test::open_named("PRN");
    ASSERT_NE(h, NO_OUTPUT);
    EXPECT_EQ(before(), files + 1);
    const char text[] = {A_UMLAUT, '\r', '\n'};
    EXPECT_EQ(output_write(h, text, 3), 0);
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_EQ(before(), files);
    EXPECT_STREQ(output_kept_file(), "");
}

TEST(WindowsFolders, TheProgramsFolderEndsWithASlash) {
    char folder[PLATFORM_PATH_SIZE];
    ASSERT_EQ(program_directory(folder, sizeof folder), 0);
    std::string f = folder;
    EXPECT_EQ(f.back(), '/');
    EXPECT_EQ(f.find('\\'), std::string::npos);
    EXPECT_TRUE(fs::exists(f + "unit_platform.exe")) << f;
}

// A folder named with ä is one folder however its name is written: the
// code page's bytes are no ANSI name.
TEST_F(WindowsFiles, AFolderWithAnUmlautIsTheSameFolderAsItself) {
    fs::create_directories(fs::path(dir.path()) / fs::path(L"Ty\u00f6") / "ktentti");
    const std::string folder = dir.file(std::string("Ty") + '\x94' + "/ktentti");  // ö in code page 437
    std::string backslashed = folder + "\\";
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_EQ(same_folder(folder.c_str(), backslashed.c_str()), 1);
    EXPECT_EQ(same_folder(folder.c_str(), (folder + "/../ktentti/").c_str()), 1);
    EXPECT_EQ(same_folder(folder.c_str(), dir.path().c_str()), 0);
}

TEST(WindowsFolders, AnUnmappedDriveIsTheSystemsOwn) {
    reset_platform();
    char host[PLATFORM_PATH_SIZE];
    ASSERT_EQ(host_path("C:\\KOE\\RAMAAR", host, sizeof host), 0);
    EXPECT_STREQ(host, "C:/KOE/RAMAAR");
}

TEST(WindowsFolders, TheUsersDataFolderIsInAppData) {
    const char* app_data = std::getenv("APPDATA");
    ASSERT_NE(app_data, nullptr);
    char folder[PLATFORM_PATH_SIZE];
    int installed = 1;
    ASSERT_EQ(conventional_data_folder(0, folder, sizeof folder, &installed), 0);
    std::string expected = std::string(app_data) + "/ktentti";
    for (char& c : expected)
        if (c == '\\') c = '/';
    EXPECT_EQ(folder, expected);
    EXPECT_EQ(installed, 0);
    EXPECT_EQ(conventional_data_folder(1, folder, sizeof folder, &installed), -1);
}

}  // namespace
}  // namespace kt
