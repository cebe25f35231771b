// Where each data file is looked for: the folder in KTENTTI_DATA, beside the
// program, the current folder, the user's data folder, the system's data
// folders, the installed folder; and which of them keep their files' modes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::TempDir;

constexpr const char* VARIABLES[] = {"KTENTTI_DATA", "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME"};

// The places of one case, as folders under a temporary root. "home" is the
// default user folder $HOME/.local/share/ktentti.
const char* const FOLDERS[] = {"named", "beside", "current", "user", "home",
                               "sys1", "sys2", "installed"};

class DataFolders : public test::DataFileTest {
protected:
    TempDir root;
    std::map<std::string, std::optional<std::string>> saved;

    void SetUp() override {
        DataFileTest::SetUp();
        for (const char* v : VARIABLES) {
            const char* value = std::getenv(v);
            saved[v] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(v);
        }
        for (const char* f : FOLDERS) std::filesystem::create_directories(folder(f));
        std::filesystem::create_directories(root.file("home/.local/share/ktentti"));
        std::snprintf(datafile.search_dir[0], sizeof datafile.search_dir[0], "%s/", folder("beside").c_str());
        std::snprintf(datafile.search_dir[1], sizeof datafile.search_dir[1], "%s", folder("current").c_str());
    }
    void TearDown() override {
        for (auto& [v, value] : saved)
            if (value)
                setenv(v.c_str(), value->c_str(), 1);
            else
                unsetenv(v.c_str());
        DataFileTest::TearDown();
    }
    // The folder that holds the files of place f.
    std::string folder(const std::string& f) const {
        if (f == "home") return root.file("home/.local/share/ktentti");
        if (f == "user" || f == "sys1" || f == "sys2") return root.file(f + "/ktentti");
        return root.file(f);
    }
    // The environment as a case gives it: names of places stand for their folders.
    void set(const char* variable, const std::string& value) {
        setenv(variable, value.c_str(), 1);
    }
    // Reads the data folders from the environment, with the installed folder
    // moved to the case's own.
    void locate() {
        locate_data_folders();
        for (DataFolder& d : data_folders)
            if (std::string(d.path) == INSTALLED_DATA_FOLDER)
                std::snprintf(d.path, sizeof d.path, "%s", folder("installed").c_str());
    }
    // Opens RAMAAR and reads it to its end; returns the folder it came from.
    std::string found() {
        if (open_statement_file("RAMAAR") != 0) return "";
        while (next_file_byte() != -1) {
        }
        std::string path = datafile.data_file_path;
        for (const char* f : FOLDERS)
            if (path == folder(f) + "/RAMAAR") return f;
        return path;
    }
};

struct OrderCase {
    const char* name;
    std::vector<std::string> holding;  // the places that hold RAMAAR
    bool named_set;                    // KTENTTI_DATA names "named"
    bool user_set;                     // XDG_DATA_HOME names the root of "user"
    const char* system_dirs;           // XDG_DATA_DIRS, ROOT for the root; nullptr: unset
    const char* expected;              // "" when none holds it
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SearchOrder : public DataFolders, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SearchOrder, TheFirstFolderThatHoldsTheFileWins) {
    const OrderCase& c = GetParam();
    for (const std::string& f : c.holding) test::write_data_file(folder(f), "RAMAAR", "x\n");
    set("HOME", root.file("home"));
    if (c.named_set) set("KTENTTI_DATA", folder("named"));
    if (c.user_set) set("XDG_DATA_HOME", root.file("user"));
    if (c.system_dirs) {
        std::string dirs = c.system_dirs;
        for (size_t at; (at = dirs.find("ROOT")) != std::string::npos;)
            dirs.replace(at, 4, root.path());
        set("XDG_DATA_DIRS", dirs);
    }
    locate();
    EXPECT_EQ(c.expected, found());
}

const std::vector<std::string> ALL = {"named", "beside", "current", "user", "home",
                                      "sys1", "sys2", "installed"};

INSTANTIATE_TEST_SUITE_P(
    Table, SearchOrder,
    ::testing::Values(
        OrderCase{"named_first", ALL, true, true, "ROOT/sys1:ROOT/sys2", "named"},
        OrderCase{"named_unset_beside_first", ALL, false, true, "ROOT/sys1:ROOT/sys2", "beside"},
        OrderCase{"named_without_the_file", {"beside", "current"}, true, true, nullptr, "beside"},
        OrderCase{"current_after_beside", {"current", "user", "sys1"}, true, true,
                  "ROOT/sys1", "current"},
        OrderCase{"user_folder", {"user", "home", "sys1"}, true, true, "ROOT/sys1", "user"},
        OrderCase{"user_default_under_home", {"user", "home", "sys1"}, true, false,
                  "ROOT/sys1", "home"},
        OrderCase{"system_folders_in_order", {"sys1", "sys2", "installed"}, false, true,
                  "ROOT/sys1:ROOT/sys2", "sys1"},
        OrderCase{"second_system_folder", {"sys2", "installed"}, false, true,
                  "ROOT/sys1:ROOT/sys2", "sys2"},
        OrderCase{"relative_and_empty_entries_skipped", {"sys2"}, false, true,
                  "sys1::ROOT/sys2:", "sys2"},
        OrderCase{"installed_last", {"installed"}, false, true, "ROOT/sys1:ROOT/sys2",
                  "installed"},
        OrderCase{"nowhere", {}, true, true, "ROOT/sys1", ""}),
    test::CaseName{});

TEST_F(DataFolders, DefaultsWithoutTheVariables) {
    set("HOME", "/home/kokelas");
    locate_data_folders();
    EXPECT_STREQ("", datafile.named_data_folder);
    std::vector<std::pair<std::string, bool>> got;
    for (const DataFolder& d : data_folders)
        if (d.path[0]) got.emplace_back(d.path, d.installed);
    std::vector<std::pair<std::string, bool>> expected = {
        {"/home/kokelas/.local/share/ktentti", false},
        {"/usr/local/share/ktentti", true},
        {"/usr/share/ktentti", true},
        {INSTALLED_DATA_FOLDER, true}};
    EXPECT_EQ(expected, got);
}

// A long XDG_DATA_DIRS fills the table; the installed folder still comes last.
TEST_F(DataFolders, InstalledFolderAfterAFullList) {
    std::string dirs;
    for (int i = 0; i < 2 * DATA_FOLDERS_MAX; ++i) dirs += "/d" + std::to_string(i) + ":";
    set("XDG_DATA_DIRS", dirs);
    locate_data_folders();
    EXPECT_STREQ(INSTALLED_DATA_FOLDER, data_folders[DATA_FOLDERS_MAX - 1].path);
    EXPECT_STREQ("/d0/ktentti", data_folders[0].path);  // HOME is unset: no user folder
}

// Every entry is used, past what the table holds, and before the installed
// folder; the read-only marking leaves a system folder past the table alone.
TEST_F(DataFolders, AnEntryPastTheTableIsUsed) {
    std::string dirs;
    for (int i = 0; i < 2 * DATA_FOLDERS_MAX; ++i) dirs += root.file("d" + std::to_string(i)) + ":";
    dirs += root.file("sys1");
    set("XDG_DATA_DIRS", dirs);
    test::write_data_file(folder("sys1"), "RAMAAR", "x\n");
    test::write_data_file(folder("installed"), "RAMAAR", "x\n");
    locate();
    EXPECT_EQ("sys1", found());
    EXPECT_TRUE(in_installed_folder((folder("sys1") + "/RAMAAR").c_str()));
}

// The list is walked once: a huge one of empty entries costs next to nothing.
TEST_F(DataFolders, AHugeListIsWalkedOnce) {
    set("XDG_DATA_DIRS", std::string(131000, ':') + root.file("sys1"));
    test::write_data_file(folder("sys1"), "RAMAAR", "x\n");
    const auto start = std::chrono::steady_clock::now();
    locate();
    EXPECT_EQ("sys1", found());
    EXPECT_EQ("sys1", found());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// ---- Modes after a good read -------------------------------------------------

struct ModeCase {
    const char* name;
    const char* place;
    int mode_after;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeAfterRead : public DataFolders, public ::testing::WithParamInterface<ModeCase> {};

// The user's own copies lose their write bits; what the package manager
// installed keeps its mode.
TEST_P(ModeAfterRead, OnlyTheUsersOwnCopiesAreMarked) {
    const ModeCase& c = GetParam();
    umask(022);
    std::string path = test::write_data_file(folder(c.place), "RAMAAR", "x\n");
    datafile.search_dir[0][0] = '\0';
    set("XDG_DATA_HOME", root.file("user"));
    set("XDG_DATA_DIRS", root.file("sys1"));
    if (std::string(c.place) == "named") set("KTENTTI_DATA", folder("named"));
    locate();
    ASSERT_EQ(c.place, found());
    EXPECT_EQ(c.mode_after, static_cast<int>(test::mode_of(path)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModeAfterRead,
    ::testing::Values(ModeCase{"current_folder", "current", 0444},
                      ModeCase{"named_folder", "named", 0444},
                      ModeCase{"user_folder", "user", 0444},
                      ModeCase{"system_folder", "sys1", 0644},
                      ModeCase{"installed_folder", "installed", 0644}),
    test::CaseName{});

// The current folder may be an installed one, under another spelling.
TEST_F(DataFolders, InstalledFolderReachedAsTheCurrentFolder) {
    umask(022);
    std::string path = test::write_data_file(folder("sys1"), "RAMAAR", "x\n");
    std::filesystem::create_directory_symlink(folder("sys1"), root.file("link"));
    std::snprintf(datafile.search_dir[1], sizeof datafile.search_dir[1], "%s/", root.file("link").c_str());
    set("XDG_DATA_DIRS", root.file("sys1"));
    locate();
    ASSERT_EQ(0, open_statement_file("RAMAAR"));
    while (next_file_byte() != -1) {
    }
    EXPECT_EQ(root.file("link") + "/RAMAAR", datafile.data_file_path);
    EXPECT_EQ(0644u, test::mode_of(path));
}

}  // namespace
}  // namespace kt
