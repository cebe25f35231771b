// Data files that are no data files, and unreadable ones, on Linux: device
// nodes, FIFOs, folders, sizes past the limit, and a file without read
// permission.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/as_user.h"
#include "support/module_load_fixture.h"

namespace kt::test {
namespace {

class UnusableFileTest : public LoadTest {};

// A RAMAAR that is no data file is named with what it is, without a wait;
// the other part loads as usual.
struct UnusableCase {
    const char* name;
    void (*make)(const TempDir& dir);
    const char* message_fi;
    const char* message_sv;
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

void link_named(const TempDir& dir, const char* target, const char* name) {
    std::filesystem::create_symlink(target, dir.file(name));
}

class UnusableRegulations : public UnusableFileTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableRegulations, IsNamedWithItsKind) {
    constexpr unsigned TIME_LIMIT_S = 20;  // a file that never ends ends the test
    const UnusableCase& c = GetParam();
    for (int language : {LANG_FI, LANG_SV}) {
        const char* name = language == LANG_FI ? "RAMAAR" : "RABEST";
        std::filesystem::remove_all(dir.file("RAMAAR"));
        c.make(dir);
        std::filesystem::rename(dir.file("RAMAAR"), dir.file(name));
        file(language == LANG_FI ? "RALIIK" : "RATRAF", "K2\n" + plain_groups(1, 2));
        console.ui_language = static_cast<int16_t>(language);
        alarm(TIME_LIMIT_S);
        EXPECT_EQ(load(language), 2);
        alarm(0);
        const char* words = language == LANG_FI ? c.message_fi : c.message_sv;
        EXPECT_EQ(window_row(0, 1), std::string(tr(T_FILE_WORD)) + " '" + name + "' " + words);
        EXPECT_EQ(the_module.part_file_length[0], -1);
        EXPECT_EQ(the_module.statement_count, 2);
        std::filesystem::remove_all(dir.file(name));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableRegulations,
    ::testing::Values(
        UnusableCase{"endless_device", [](const TempDir& d) { link_named(d, "/dev/zero", "RAMAAR"); },
                     "on laite", "är en enhet"_cp},
        UnusableCase{"the_terminal", [](const TempDir& d) { link_named(d, "/dev/tty", "RAMAAR"); },
                     "on laite", "är en enhet"_cp},
        UnusableCase{"fifo", [](const TempDir& d) { mkfifo(d.file("RAMAAR").c_str(), 0644); },
                     "on nimetty putki", "är en namngiven pipe"_cp},
        UnusableCase{"folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("RAMAAR")); },
                     "on hakemisto", "är en mapp"_cp},
        // Sparse: over 2 GB on the disk's books, nothing in its blocks.
        UnusableCase{"over_2_gb",
                     [](const TempDir& d) { std::filesystem::resize_file(d.write("RAMAAR", ""), 3ull << 30); },
                     "on liian suuri", "är för stor"_cp},
        UnusableCase{"just_too_large",
                     [](const TempDir& d) { std::filesystem::resize_file(d.write("RAMAAR", ""), DATA_FILE_MAX + 1); },
                     "on liian suuri", "är för stor"_cp}),
    CaseName{});

// Root reads anything, so an ordinary user loads.
TEST_F(UnusableFileTest, UnreadableFileIsNotMissing) {
    chmod(dir.path().c_str(), 0755);
    file("RALIIK", "K2\n" + plain_groups(1, 2));
    chmod(dir.file("RALIIK").c_str(), 0444);
    file("RAMAAR", "K1\n" + plain_groups(1, 2));
    chmod(dir.file("RAMAAR").c_str(), 0000);
    EXPECT_TRUE(as_ordinary_user([&] {
        return load() == 2 && window_row(0, 1) == "Tiedosto 'RAMAAR' ei ole luettavissa";
    }));
}

}  // namespace
}  // namespace kt::test
