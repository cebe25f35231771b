// Drive letters on Linux: none exist; the program's own directory and the
// current directory come from the system.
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

std::string host(const char* path) {
    char buf[PLATFORM_PATH_SIZE];
    return host_path(path, buf, sizeof buf) == 0 ? std::string(buf) : std::string("<none>");
}

TEST(Drives, PathsBecomeHostPathsAndDrivesAreNoneOnLinux) {
    KT_LINUX_ONLY("Windows has drives of its own");
    struct Case {
        const char* path;
        std::string host;
    } cases[] = {
        {"A:\\RAMAAR", "<none>"},
        {"a:RAMAAR", "<none>"},
        {"C:\\RAMAAR", "<none>"},
        {"sub\\RAMAAR", "sub/RAMAAR"},
        {"/tmp/x", "/tmp/x"},
        {"LPT1:", "LPT1:"},  // not a drive: a colon after one letter only
        {"1:x", "1:x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(host(c.path), c.host) << c.path;
    EXPECT_EQ(file_exists("A:\\RAMAAR"), 0);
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
