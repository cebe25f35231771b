// The command line: language prefixes, monochrome, and where the program lies.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"
#include "support/case_name.h"

namespace kt {
namespace {

struct ArgsCase {
    const char* name;
    std::vector<const char*> args;
    int language;  // -1: the question will be asked
    int mono;
};

class CommandLine : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLine, ChoosesLanguageAndMonochrome) {
    const ArgsCase& c = GetParam();
    reset_console();
    std::vector<const char*> argv{"ktentti"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    parse_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(console.ui_language, c.language);
    EXPECT_EQ(console.text_language, c.language < 0 ? LANG_FI : c.language);
    EXPECT_EQ(console.monochrome, c.mono);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, ::testing::Values(
    ArgsCase{"none", {}, -1, 0},
    ArgsCase{"sv_bw", {"SV", "BW"}, LANG_SV, 1},
    ArgsCase{"bw_sv", {"BW", "SV"}, LANG_SV, 1},
    ArgsCase{"sv_su_finnish_wins", {"SV", "SU"}, LANG_FI, 0},
    ArgsCase{"suomi", {"Suomi"}, LANG_FI, 0},
    ArgsCase{"svenska", {"svenska"}, LANG_SV, 0},
    ArgsCase{"bw_lower", {"bw"}, -1, 1},
    ArgsCase{"bw2_not_mono", {"bw2"}, -1, 0},
    ArgsCase{"third_not_examined", {"X", "Y", "SV"}, -1, 0},
    ArgsCase{"third_bw_not_examined", {"X", "Y", "BW"}, -1, 0}),
    test::CaseName{});

class ProgramLocation : public ::testing::Test {
protected:
    std::optional<test::InDirectory> moved;  // back where the test began
};

TEST_F(ProgramLocation, StartedFromItsOwnDirectory) {
    char dir[4096];
    ASSERT_EQ(program_directory(dir, sizeof dir), 0);
    moved.emplace(dir);
    locate_program();
    EXPECT_STREQ(datafile.search_dir[0], dir);
    EXPECT_STREQ(datafile.search_dir[1], "");
    EXPECT_EQ(datafile.program_in_current_dir, 1);
}

TEST_F(ProgramLocation, StartedFromAnotherDirectory) {
    moved.emplace("/");
    locate_program();
    EXPECT_EQ(datafile.program_in_current_dir, 0);
    EXPECT_EQ(std::string(datafile.search_dir[0]).back(), '/');
}

}  // namespace
}  // namespace kt
