// Raw files: bytes as they lie, lengths, and the read-only marking that the
// data reader leaves on a good file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/as_user.h"
#include "support/case_name.h"
#include "support/platform_testing.h"
#include "support/temp_dir.h"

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
    std::string backslashed = dir.path() + "\\sub\\RAOPAS";
    EXPECT_EQ(file_exists(backslashed.c_str()), 1);
    EXPECT_EQ(file_attributes(backslashed.c_str()), 0);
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

// Someone else's file keeps its write bits even when the user could change
// them, as root can.
TEST_F(FilesTest, AFileOfAnotherOwnerKeepsItsMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    constexpr uid_t OTHER_USER = 65534;
    std::string path = dir.write("RAMAAR", "content", 0644);
    ASSERT_EQ(chown(path.c_str(), OTHER_USER, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(file_set_readonly(path.c_str()), -1);
    EXPECT_EQ(mode_of(path), 0644u);
}

TEST_F(FilesTest, OneFolderHoweverItIsWritten) {
    TempDir other;
    std::string link = other.file("link");
    ASSERT_EQ(symlink(dir.path().c_str(), link.c_str()), 0);
    EXPECT_EQ(same_folder(dir.path().c_str(), (dir.path() + "/").c_str()), 1);
    EXPECT_EQ(same_folder(dir.path().c_str(), link.c_str()), 1);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    EXPECT_EQ(same_folder(dir.path().c_str(), dir.file("sub/..").c_str()), 1);
    EXPECT_EQ(same_folder(dir.path().c_str(), other.path().c_str()), 0);
    EXPECT_EQ(same_folder(dir.path().c_str(), dir.file("absent").c_str()), 0);
}

// ---- What is not a regular file does not open, and says why ----------------

std::string fifo(const TempDir& dir) {
    mkfifo(dir.file("fifo").c_str(), 0644);  // no writer: an open would wait
    return dir.file("fifo");
}
std::string link_to(const TempDir& dir, const char* target) {
    std::filesystem::create_symlink(target, dir.file("link"));
    return dir.file("link");
}
std::string socket_file(const TempDir& dir) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = dir.file("socket");
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    close(s);
    return path;
}

struct KindCase {
    const char* name;
    std::string (*make)(const TempDir& dir);
    int failure;
};

class NotRegular : public FilesTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NotRegular, DoesNotOpenAndTellsWhy) {
    constexpr unsigned TIME_LIMIT_S = 10;  // a blocking open ends the test
    std::string path = GetParam().make(dir);
    alarm(TIME_LIMIT_S);
    EXPECT_EQ(file_open_read(path.c_str()), NO_FILE);
    alarm(0);
    EXPECT_EQ(file_open_failure(), GetParam().failure);
    EXPECT_EQ(file_exists(path.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotRegular, ::testing::Values(
    KindCase{"missing", [](const TempDir& d) { return d.file("nothing"); }, OPEN_MISSING},
    KindCase{"in_a_missing_folder", [](const TempDir& d) { return d.file("no/RAMAAR"); }, OPEN_MISSING},
    KindCase{"folder", [](const TempDir& d) { return d.path(); }, OPEN_DIRECTORY},
    KindCase{"fifo", fifo, OPEN_FIFO},
    KindCase{"socket", socket_file, OPEN_SOCKET},
    KindCase{"endless_device", [](const TempDir& d) { return link_to(d, "/dev/zero"); }, OPEN_DEVICE},
    KindCase{"the_terminal", [](const TempDir& d) { return link_to(d, "/dev/tty"); }, OPEN_DEVICE},
    KindCase{"dangling_link", [](const TempDir& d) { return link_to(d, "nothing"); }, OPEN_MISSING}),
    test::CaseName{});

// Root reads anything, so an ordinary user tries.
TEST_F(FilesTest, AFileWithoutReadPermissionIsNotMissing) {
    chmod(dir.path().c_str(), 0755);
    std::string path = dir.write("RAMAAR", "x", 0000);
    EXPECT_TRUE(test::as_ordinary_user([&] {
        return file_open_read(path.c_str()) == NO_FILE && file_open_failure() == OPEN_DENIED;
    }));
}

}  // namespace
}  // namespace kt
