// Drive letters on Linux: only the ones a test maps exist; the program's
// own directory and the current directory come from the system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/linux_only.h"
#include "support/platform_testing.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

using test::TempDir;

class DrivesTest : public ::testing::Test {
protected:
    TempDir floppy;
    void SetUp() override { clear_drives(); }
    void TearDown() override { reset_platform(); }

    std::string host(const char* path) {
        char buf[PLATFORM_PATH_SIZE];
        return host_path(path, buf, sizeof buf) == 0 ? std::string(buf) : std::string("<none>");
    }
};

TEST_F(DrivesTest, AMappedDriveReadsFromItsFolder) {
    map_drive('A', floppy.path().c_str(), 0);
    floppy.write("RAMAAR", "data");
    EXPECT_EQ(file_exists("A:\\RAMAAR"), 1);
    EXPECT_EQ(file_exists("a:\\RAMAAR"), 1);  // the letter in any case
    EXPECT_EQ(file_exists("A:\\RALIIK"), 0);
    EXPECT_EQ(file_exists("B:\\RAMAAR"), 0);  // B: was never given a folder
    EXPECT_EQ(file_attributes("C:\\RAMAAR"), -1);
}

TEST_F(DrivesTest, PathsOnDrivesBecomeHostPaths) {
    KT_LINUX_ONLY("a drive letter no test has mapped");
    map_drive('A', (floppy.path() + "/").c_str(), 0);  // a trailing '/' is dropped
    const std::string f = floppy.path();
    struct Case {
        const char* path;
        std::string host;
    } cases[] = {
        {"A:\\RAMAAR", f + "/RAMAAR"},
        {"A:\\DIR\\RAMAAR", f + "/DIR/RAMAAR"},
        {"A:/RAMAAR", f + "/RAMAAR"},
        {"A:RAMAAR", f + "/RAMAAR"},  // the drive's current directory: its root
        {"A:", f + "/"},
        {"C:RAMAAR", "<none>"},
        {"C:\\RAMAAR", "<none>"},
        {"sub\\RAMAAR", "sub/RAMAAR"},
        {"LPT1:", "LPT1:"},  // not a drive: a colon after one letter only
        {"1:x", "1:x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(host(c.path), c.host) << c.path;
}

TEST_F(DrivesTest, ADrivesCurrentDirectoryIsWhereTheProcessStandsInItsFolder) {
    std::filesystem::create_directories(floppy.file("sub/deep"));
    floppy.write("sub/deep/RAMAAR", "x");
    map_drive('B', floppy.path().c_str(), 0);
    char dir[256];
    EXPECT_EQ(drive_directory('B', dir, sizeof dir), 0);
    EXPECT_STREQ(dir, "");  // outside the folder: its root
    {
        test::InDirectory in(floppy.file("sub/deep"));
        EXPECT_EQ(drive_directory('b', dir, sizeof dir), 0);
        EXPECT_STREQ(dir, "sub/deep");
        EXPECT_EQ(file_exists("B:RAMAAR"), 1);
        std::string built = std::string("B:\\") + dir + "\\RAMAAR";
        EXPECT_EQ(file_exists(built.c_str()), 1);
        EXPECT_EQ(drive_directory('B', dir, 5), -1);  // no room
    }
    {
        test::InDirectory in(floppy.path());
        EXPECT_EQ(drive_directory('B', dir, sizeof dir), 0);
        EXPECT_STREQ(dir, "");
    }
    EXPECT_EQ(drive_directory('C', dir, sizeof dir), -1);
}

TEST_F(DrivesTest, AFolderWhoseNameOnlyBeginsLikeTheDrivesIsNotInIt) {
    std::string sibling = floppy.path() + "x";
    std::filesystem::create_directory(sibling);
    map_drive('A', floppy.path().c_str(), 0);
    char dir[256];
    {
        test::InDirectory in(sibling);
        EXPECT_EQ(drive_directory('A', dir, sizeof dir), 0);
    }
    std::filesystem::remove(sibling);
    EXPECT_STREQ(dir, "");
}

TEST_F(DrivesTest, OnlyDisketteDrivesMappedAsProtectedAreWriteProtected) {
    map_drive('A', floppy.path().c_str(), 1);
    map_drive('B', floppy.path().c_str(), 0);
    map_drive('C', floppy.path().c_str(), 1);
    EXPECT_EQ(is_diskette_write_protected('A'), 1);
    EXPECT_EQ(is_diskette_write_protected('a'), 1);
    EXPECT_EQ(is_diskette_write_protected('B'), 0);
    EXPECT_EQ(is_diskette_write_protected('C'), 0);  // no diskette drive
    EXPECT_EQ(is_diskette_write_protected('D'), 0);
    clear_drives();
    EXPECT_EQ(is_diskette_write_protected('A'), 0);
}

TEST_F(DrivesTest, TheProbeLeavesTheDisketteUnchanged) {
    KT_LINUX_ONLY("a drive letter no test has mapped");
    std::string path = floppy.write("RAMAAR", "x", 0644);
    map_drive('A', floppy.path().c_str(), 1);
    is_diskette_write_protected('A');
    EXPECT_EQ(test::mode_of(path), 0644u);
    EXPECT_EQ(std::filesystem::directory_iterator(floppy.path())->path().filename(), "RAMAAR");
}

TEST_F(DrivesTest, CurrentDriveIsNoneUntilATestMakesOneCurrent) {
    EXPECT_EQ(current_drive(), 0);
    set_current_drive('a');
    EXPECT_EQ(current_drive(), 'A');
    set_current_drive('?');
    EXPECT_EQ(current_drive(), 0);
    set_current_drive('B');
    clear_drives();
    EXPECT_EQ(current_drive(), 0);
}

TEST_F(DrivesTest, RemappingADriveReplacesItsFolder) {
    TempDir other;
    other.write("RATRAF", "x");
    map_drive('A', floppy.path().c_str(), 0);
    map_drive('A', other.path().c_str(), 0);
    EXPECT_EQ(file_exists("A:\\RATRAF"), 1);
    map_drive('A', nullptr, 0);
    EXPECT_EQ(file_exists("A:\\RATRAF"), 0);
}

TEST(Directories, ProgramDirectoryIsTheFolderOfTheRunningProgram) {
    char buf[PLATFORM_PATH_SIZE];
    ASSERT_EQ(program_directory(buf, sizeof buf), 0);
    std::string dir(buf);
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(std::filesystem::canonical(dir),
              std::filesystem::canonical(std::string(KT_BINARY_DIR) + "/tests"));
    EXPECT_EQ(program_directory(buf, 3), -1);
}

TEST(Directories, CurrentDirectoryIsTheWorkingDirectory) {
    test::TempDir d;
    test::InDirectory in(d.path());
    char buf[PLATFORM_PATH_SIZE];
    ASSERT_EQ(current_directory(buf, sizeof buf), 0);
    EXPECT_EQ(std::filesystem::canonical(buf), std::filesystem::canonical(d.path()));
    EXPECT_NE(std::string(buf).back(), '/');
    EXPECT_EQ(current_directory(buf, 3), -1);
}

}  // namespace
}  // namespace kt
