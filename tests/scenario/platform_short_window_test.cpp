// A device one row short of the screen: which row it leaves out, where the
// others and the cursor land, and that a change of the row left out sends
// every row again.
#include <map>
#include <vector>

#include "platform/backend_support.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

// The screen's rows drawn at the last update, by the device row they went to.
std::map<int, int> drawn_at;
ShownScreen* shown_now = nullptr;

void clear_nothing() {}
void record_row(int r, int, int) { drawn_at[shown_now->device_row(r)] = r; }

class ShortWindow : public test::ScriptedTest {
protected:
    ShownScreen shown;

    // Rows 1..25 all written but those given, which stay blank.
    void fill_all_but(const std::vector<int>& blank_rows) {
        for (int y = 1; y <= SCREEN_ROWS; ++y) {
            bool blank = false;
            for (int b : blank_rows) blank = blank || b == y;
            if (blank) continue;
            gotoxy(1, y);
            cputs("x");
        }
    }
    // The update on a 24-row device: the device row of the cursor.
    int update() {
        shown_now = &shown;
        drawn_at.clear();
        int row = -1, col = -1;
        shown.update(clear_nothing, record_row, row, col, SHORT_SCREEN_ROWS);
        return row;
    }
};

struct LeftOutCase {
    const char* name;
    std::vector<int> blank_rows;  // 1-based
    int cursor_row;                         // 1-based
    int left_out;                           // 1-based
};

class LeftOut : public ShortWindow, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(LeftOut, IsTheLowestBlankRowAboveTheHelpLine) {
    const LeftOutCase& c = GetParam();
    fill_all_but(c.blank_rows);
    gotoxy(1, c.cursor_row);
    EXPECT_EQ(row_left_out() + 1, c.left_out);
}

INSTANTIATE_TEST_SUITE_P(Table, LeftOut, ::testing::Values(
    LeftOutCase{"one_blank_row", {12}, 1, 12},
    LeftOutCase{"the_lowest_of_several", {3, 12, 20}, 1, 20},
    LeftOutCase{"the_help_row_is_no_candidate", {12, 25}, 1, 12},
    LeftOutCase{"not_the_cursors_row", {3, 12}, 12, 3},
    LeftOutCase{"none_blank_leaves_the_top_row", {}, 5, 1},
    LeftOutCase{"the_only_blank_is_the_cursors", {7}, 7, 1}), test::CaseName{});

TEST_F(ShortWindow, ABlankRowOnAColouredBackgroundIsNoBlankRow) {
    fill_all_but({10, 15});
    textattr(0x17);
    gotoxy(1, 15);
    clreol();
    gotoxy(1, 1);
    EXPECT_EQ(row_left_out() + 1, 10);
}

TEST_F(ShortWindow, RowsBelowTheOneLeftOutMoveUpAndSoDoesTheCursor) {
    fill_all_but({12});
    gotoxy(5, 20);
    EXPECT_EQ(update(), 18);  // row 20, 0-based 19, one up
    EXPECT_EQ(drawn_at.size(), 24u);
    EXPECT_EQ(drawn_at[10], 10);  // above: in place
    EXPECT_EQ(drawn_at[11], 12);  // row 13 where row 12 would be
    EXPECT_EQ(drawn_at[23], 24);  // the help line on the device's last row
}

TEST_F(ShortWindow, AnotherRowLeftOutSendsEveryRowAgain) {
    fill_all_but({12, 20});
    update();
    EXPECT_EQ(drawn_at[11], 11);  // row 20 left out: row 12 in place
    gotoxy(1, 20);
    cputs("y");  // row 12 left out now
    gotoxy(1, 1);
    update();
    EXPECT_EQ(drawn_at.size(), 24u);  // only row 20 changed, every row sent
    EXPECT_EQ(drawn_at[11], 12);
    EXPECT_EQ(drawn_at[0], 0);
}

TEST_F(ShortWindow, AFullDeviceShowsEveryRowInPlace) {
    fill_all_but({12});
    shown_now = &shown;
    drawn_at.clear();
    int row, col;
    gotoxy(1, 20);
    shown.update(clear_nothing, record_row, row, col);
    EXPECT_EQ(drawn_at.size(), 25u);
    EXPECT_EQ(drawn_at[11], 11);
    EXPECT_EQ(drawn_at[19], 19);
    EXPECT_EQ(row, 19);
}

}  // namespace
}  // namespace kt
