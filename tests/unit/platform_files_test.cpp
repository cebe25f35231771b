// Raw files: bytes as they lie, lengths, and the read-only marking that the
// data reader leaves on a good file.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/temp_dir.h"
#include "support/case_name.h"

namespace kt {
namespace {

using test::mode_of;
using test::TempDir;

class FilesTest : public ::testing::Test {
protected:
    TempDir dir;
    void TearDown() override { reset_platform(); }
};

TEST_F(FilesTest, ReadsEveryByteAsItLies) {
    const std::string bytes("A\r\n\x1a\xff\x00z", 7);
    std::string path = dir.write("RAMAAR", bytes);
    FileHandle f = file_open_read(path.c_str());
    ASSERT_NE(f, NO_FILE);
    EXPECT_EQ(file_length(f), 7);
    char buf[16];
    EXPECT_EQ(file_read(f, buf, 4), 4);
    EXPECT_EQ(file_read(f, buf + 4, 16), 3);
    EXPECT_EQ(std::string(buf, 7), bytes);
    EXPECT_EQ(file_read(f, buf, 16), 0);  // the end
    EXPECT_EQ(file_close(f), 0);
}

TEST_F(FilesTest, AbsentFilesAndFoldersDoNotOpen) {
    EXPECT_EQ(file_open_read(dir.file("nothing").c_str()), NO_FILE);
    EXPECT_EQ(file_open_read(dir.path().c_str()), NO_FILE);  // a folder is no data file
    EXPECT_EQ(file_exists(dir.path().c_str()), 0);
    EXPECT_EQ(file_exists(dir.file("nothing").c_str()), 0);
    EXPECT_EQ(file_exists(dir.write("there", "x").c_str()), 1);
}

TEST_F(FilesTest, ClosedOrBadHandlesFail) {
    EXPECT_EQ(file_close(NO_FILE), -1);
    EXPECT_EQ(file_length(NO_FILE), -1);
    char c;
    EXPECT_EQ(file_read(NO_FILE, &c, 1), -1);
}

TEST_F(FilesTest, LengthFailureCanBeForced) {
    FileHandle f = file_open_read(dir.write("RALIIK", "abc").c_str());
    set_file_length_failure(1);
    EXPECT_EQ(file_length(f), -1);
    set_file_length_failure(0);
    EXPECT_EQ(file_length(f), 3);
    file_close(f);
}

TEST_F(FilesTest, BackslashesAreDirectorySeparators) {
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/RAOPAS", "guide");
    std::string dos = dir.path() + "\\sub\\RAOPAS";
    EXPECT_EQ(file_exists(dos.c_str()), 1);
    EXPECT_EQ(file_attributes(dos.c_str()), 0);
}

struct AttrCase {
    const char* name;
    mode_t mode;
    int attributes;
};

class Attributes : public FilesTest, public ::testing::WithParamInterface<AttrCase> {};

// The write bits decide, also for root, who could write anyway.
TEST_P(Attributes, ReadOnlyMeansNoWriteBit) {
    const AttrCase& c = GetParam();
    std::string path = dir.write("f", "x", c.mode);
    EXPECT_EQ(file_attributes(path.c_str()), c.attributes);
}

INSTANTIATE_TEST_SUITE_P(Table, Attributes, ::testing::Values(
    AttrCase{"owner_writes", 0644, 0},
    AttrCase{"only_group_writes", 0464, 0},
    AttrCase{"only_others_write", 0446, 0},
    AttrCase{"nobody_writes", 0444, FILE_ATTR_READONLY},
    AttrCase{"executable_without_write", 0555, FILE_ATTR_READONLY},
    AttrCase{"no_bits_at_all", 0000, FILE_ATTR_READONLY}),
    test::CaseName{});

TEST_F(FilesTest, AttributesOfAnAbsentFileAreUnknown) {
    EXPECT_EQ(file_attributes(dir.file("nothing").c_str()), -1);
    EXPECT_EQ(file_set_readonly(dir.file("nothing").c_str()), -1);
    EXPECT_FALSE(test::exists(dir.file("nothing")));
}

struct ReadonlyCase {
    const char* name;
    mode_t before, after;
};

class SetReadonly : public FilesTest, public ::testing::WithParamInterface<ReadonlyCase> {};

TEST_P(SetReadonly, RemovesTheWriteBitsAndNothingElse) {
    const ReadonlyCase& c = GetParam();
    std::string path = dir.write("RABEST", "content", c.before);
    EXPECT_EQ(file_set_readonly(path.c_str()), 0);
    EXPECT_EQ(mode_of(path), c.after);
    EXPECT_EQ(file_attributes(path.c_str()), FILE_ATTR_READONLY);
    EXPECT_EQ(test::read_whole(path), "content");
}

INSTANTIATE_TEST_SUITE_P(Table, SetReadonly, ::testing::Values(
    ReadonlyCase{"usual_file", 0644, 0444},
    ReadonlyCase{"everyone_writes", 0666, 0444},
    ReadonlyCase{"executable_kept", 0775, 0555},
    ReadonlyCase{"private_stays_private", 0600, 0400},
    ReadonlyCase{"already_read_only", 0444, 0444},
    ReadonlyCase{"setgid_kept", 02764, 02544}),
    test::CaseName{});

}  // namespace
}  // namespace kt
