// Whether a data file lies directly in an installed folder, however its
// path parts its folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "datafile/datafile.h"
#include "support/case_name.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

struct FolderCase {
    const char* name;
    const char* cwd;   // the current directory, below the test's folder
    const char* path;  // below the test's folder; "": the name alone
    bool installed;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class InstalledFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    test::TempDir dir;

    void SetUp() override {
        std::filesystem::create_directories(dir.file("share/ktentti/sub"));
        std::filesystem::create_directories(dir.file("share/other"));
        reset_datafile();
        std::snprintf(data_folders[0].path, sizeof data_folders[0].path, "%s",
                      dir.file("share/ktentti").c_str());
        data_folders[0].installed = true;
    }
    void TearDown() override { reset_datafile(); }
};

TEST_P(InstalledFolder, TheLastSeparatorEndsTheFolder) {
    const FolderCase& c = GetParam();
    test::InDirectory in(dir.file(c.cwd));
    std::string path = c.path[0] ? dir.path() + "\\" + c.path : "RAMAAR";
    EXPECT_EQ(c.installed, in_installed_folder(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstalledFolder,
    ::testing::Values(FolderCase{"slashes", "", "share/ktentti/RAMAAR", true},
                      FolderCase{"backslashes", "", "share\\ktentti\\RAMAAR", true},
                      FolderCase{"backslash_last", "", "share/ktentti\\RAMAAR", true},
                      FolderCase{"slash_last", "", "share\\ktentti/RAMAAR", true},
                      FolderCase{"another_folder", "", "share/other/RAMAAR", false},
                      FolderCase{"a_folder_below", "", "share/ktentti/sub/RAMAAR", false},
                      FolderCase{"no_folder_in_the_installed_one", "share/ktentti", "", true},
                      FolderCase{"no_folder_elsewhere", "share/other", "", false}),
    test::CaseName{});

}  // namespace
}  // namespace kt
