// The load benchmark counts a language switch only when the new load screen
// shows both parts' totals: a statement file missing gives a load screen
// with one part, which must not be timed as a load.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "max_module.h"
#include "real_load.h"

namespace kt::bench {
namespace {

struct SwitchCase {
    const char* name;
    const char* removed;  // a Swedish statement file taken away, or nullptr
    bool counted;
};

const SwitchCase CASES[] = {
    {"both_files", nullptr, true},
    {"regulations_missing", "RABEST", false},
    {"traffic_missing", "RATRAF", false},
};

class WholeLoad : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(WholeLoad, CountedOnlyWithBothTotals) {
    const SwitchCase& c = GetParam();
    std::string folder = make_folder();
    ASSERT_FALSE(folder.empty());
    ASSERT_GT(write_module(folder, MOST_STATEMENTS), 0);
    ASSERT_TRUE(copy_to_swedish(folder));
    if (c.removed) {
        ASSERT_EQ(0, std::remove((folder + "/" + c.removed).c_str()));
    }
    {
        RealProgram program;
        ASSERT_TRUE(program.start(KT_PROGRAM, folder));
        ASSERT_TRUE(program.reach_menu());
        long long ns = 0;
        EXPECT_EQ(c.counted, program.time_switch(MAX_MODULE_PART_TOTAL, ns));
    }
    remove_folder(folder);
}

INSTANTIATE_TEST_SUITE_P(Switch, WholeLoad, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SwitchCase>& switch_case) {
                             return std::string(switch_case.param.name);
                         });

}  // namespace
}  // namespace kt::bench
