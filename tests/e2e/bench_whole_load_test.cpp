// The load benchmark counts a language switch only when the new load screen
// shows both parts' totals: a statement file missing gives a load screen
// with one part, which must not be timed as a load. Its paint floor draws
// the very cells the program's load screen shows.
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

// Each cell as the user sees it: its glyph, and for anything but a blank
// its colours and attributes.
void expect_same_cells(const VtState& program, const VtState& floor) {
    int differing = 0;
    for (int r = 0; r < VT_ROWS; ++r)
        for (int c = 0; c < VT_COLS; ++c)
            if (!program.cells[r][c].looks_like(floor.cells[r][c])) {
                if (++differing <= 5) ADD_FAILURE() << "row " << r + 1 << " column " << c + 1;
            }
    EXPECT_EQ(0, differing);
}

TEST(PaintFloor, DrawsTheProgramsLoadScreen) {
    std::string folder = make_folder();
    ASSERT_FALSE(folder.empty());
    ASSERT_GT(write_module(folder, MOST_STATEMENTS), 0);
    ASSERT_TRUE(copy_to_swedish(folder));
    {
        RealProgram program;
        ASSERT_TRUE(program.start(KT_PROGRAM, folder));
        ASSERT_TRUE(program.reach_menu());
        VtState menu = program.screen(), load;
        long long ns = 0;
        ASSERT_TRUE(program.time_switch(MAX_MODULE_PART_TOTAL, ns, &load));
        PaintFloor floor;
        ASSERT_TRUE(floor.start(KT_PAINT_FLOOR, folder, menu, load));
        expect_same_cells(menu, floor.screen());
        VtState painted;
        EXPECT_GT(floor.time_paint(&painted), 0);
        // A floor that sent more than the program would be no floor: at most
        // the cursor's few bytes more.
        EXPECT_LE(floor.key_bytes(), program.key_bytes() + 16);
        expect_same_cells(load, painted);
        expect_same_cells(menu, floor.screen());  // and the menu again after Enter
    }
    remove_folder(folder);
}

}  // namespace
}  // namespace kt::bench
