// The virtual console: window, cursor, wrapping, scrolling, clearing,
// saved rectangles and attributes, read back from the cells.
#include <string>

#include "support/scripted_test.h"

namespace kt {
namespace {

using test::attr_at;
using test::char_at;
using test::row;

class ScreenTest : public test::ScriptedTest {
protected:
    // A frame of '#' around the window 10..14 x 5..7, to see that nothing
    // inside the window leaks out of it.
    void frame_small_window() {
        for (int y = 4; y <= 8; ++y)
            for (int x = 9; x <= 15; ++x) {
                gotoxy(x, y);
                putch('#');
            }
        window(10, 5, 14, 7);
        clrscr();
    }
    void expect_frame_intact() {
        for (int x = 9; x <= 15; ++x) {
            EXPECT_EQ(char_at(x, 4), '#') << "above, column " << x;
            EXPECT_EQ(char_at(x, 8), '#') << "below, column " << x;
        }
        for (int y = 5; y <= 7; ++y) {
            EXPECT_EQ(char_at(9, y), '#') << "left, row " << y;
            EXPECT_EQ(char_at(15, y), '#') << "right, row " << y;
        }
    }
};

TEST_F(ScreenTest, StartsBlankGreyOnBlackWithTheWholeScreenAsWindow) {
    textattr(0x1E);
    window(3, 3, 9, 9);
    cputs("xyz");
    reset_screen();
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(attr_at(80, 25), 7);
    EXPECT_EQ(text_attribute(), 7);
    EXPECT_EQ(window_left(), 1);
    EXPECT_EQ(window_top(), 1);
    EXPECT_EQ(window_right(), 80);
    EXPECT_EQ(window_bottom(), 25);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

TEST_F(ScreenTest, WindowPutsTheCursorAtItsTopLeftAndCountsFromThere) {
    gotoxy(30, 20);
    window(10, 5, 14, 7);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    gotoxy(4, 3);
    putch('Z');
    EXPECT_EQ(char_at(13, 7), 'Z');
}

struct RectCase {
    const char* name;
    int left, top, right, bottom;
};

class InvalidWindow : public ScreenTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(InvalidWindow, IsIgnored) {
    const RectCase& c = GetParam();
    window(10, 5, 14, 7);
    gotoxy(2, 2);
    window(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(window_left(), 10);
    EXPECT_EQ(window_top(), 5);
    EXPECT_EQ(window_right(), 14);
    EXPECT_EQ(window_bottom(), 7);
    EXPECT_EQ(wherex(), 2);
    EXPECT_EQ(wherey(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidWindow, ::testing::Values(
    RectCase{"left_zero", 0, 1, 80, 24},
    RectCase{"top_zero", 1, 0, 80, 24},
    RectCase{"right_past_screen", 1, 1, 81, 24},
    RectCase{"bottom_past_screen", 1, 1, 80, 26},
    RectCase{"left_after_right", 20, 1, 19, 24},
    RectCase{"top_after_bottom", 1, 10, 80, 9}),
    test::CaseName());

TEST_F(ScreenTest, OneCellWindowIsValid) {
    window(40, 12, 40, 12);
    EXPECT_EQ(window_left(), 40);
    EXPECT_EQ(window_bottom(), 12);
}

struct MoveCase {
    const char* name;
    int x, y;
    bool taken;
};

class GotoInWindow : public ScreenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GotoInWindow, TakesMovesInsideAndIgnoresMovesOutside) {
    const MoveCase& c = GetParam();
    window(10, 5, 14, 7);
    gotoxy(2, 2);
    gotoxy(c.x, c.y);
    EXPECT_EQ(wherex(), c.taken ? c.x : 2);
    EXPECT_EQ(wherey(), c.taken ? c.y : 2);
}

INSTANTIATE_TEST_SUITE_P(Table, GotoInWindow, ::testing::Values(
    MoveCase{"top_left", 1, 1, true},
    MoveCase{"bottom_right", 5, 3, true},
    MoveCase{"column_zero", 0, 1, false},
    MoveCase{"row_zero", 1, 0, false},
    MoveCase{"past_right_edge", 6, 1, false},
    MoveCase{"past_last_row", 1, 4, false},
    MoveCase{"negative", -1, -1, false},
    MoveCase{"screen_position_of_the_window", 10, 5, false}),
    test::CaseName());

TEST_F(ScreenTest, TextWrapsAtTheWindowsRightEdge) {
    frame_small_window();
    cputs("abcdefg");
    EXPECT_EQ(row(5).substr(8, 7), "#abcde#");
    EXPECT_EQ(row(6).substr(8, 7), "#fg   #");
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    expect_frame_intact();
}

TEST_F(ScreenTest, WritingTheBottomRightCellScrollsTheWindow) {
    frame_small_window();
    textattr(0x1F);
    cputs("AAAAABBBBBCCCCC");
    EXPECT_EQ(row(5).substr(8, 7), "#BBBBB#");
    EXPECT_EQ(row(6).substr(8, 7), "#CCCCC#");
    EXPECT_EQ(row(7).substr(8, 7), "#     #");
    EXPECT_EQ(attr_at(12, 7), 0x1F);  // the new row takes the current attribute
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 3);
    expect_frame_intact();
}

TEST_F(ScreenTest, WritingTheScreensLastCellScrollsTheWholeScreen) {
    gotoxy(1, 1);
    cputs("top");
    gotoxy(80, 25);
    putch('!');
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(char_at(80, 24), '!');
    EXPECT_EQ(row(25), "");
    EXPECT_EQ(wherey(), 25);
}

TEST_F(ScreenTest, LineFeedOnTheLastRowScrollsAndKeepsTheColumn) {
    frame_small_window();
    cputs("one\r\ntwo\r\nsix");
    EXPECT_EQ(wherex(), 4);
    putch('\n');
    EXPECT_EQ(row(5).substr(9, 5), "two  ");
    EXPECT_EQ(row(6).substr(9, 5), "six  ");
    EXPECT_EQ(row(7).substr(9, 5), "     ");
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 3);
    expect_frame_intact();
}

struct ControlCase {
    const char* name;
    int byte;
    int x_after, y_after;  // from (3, 2) in the window 10..14 x 5..7
};

class ControlByte : public ScreenTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlByte, MovesTheCursorAndDrawsNothing) {
    const ControlCase& c = GetParam();
    frame_small_window();
    gotoxy(3, 2);
    putch(c.byte);
    EXPECT_EQ(wherex(), c.x_after);
    EXPECT_EQ(wherey(), c.y_after);
    for (int y = 5; y <= 7; ++y) EXPECT_EQ(row(y).substr(9, 5), "     ");
    EXPECT_EQ(keys.beeps(), c.byte == '\a' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlByte, ::testing::Values(
    ControlCase{"carriage_return", '\r', 1, 2},
    ControlCase{"line_feed", '\n', 3, 3},
    ControlCase{"backspace", '\b', 2, 2},
    ControlCase{"bell", '\a', 3, 2}),
    test::CaseName());

TEST_F(ScreenTest, BackspaceStopsAtTheWindowsFirstColumn) {
    window(10, 5, 14, 7);
    gotoxy(1, 2);
    putch('\b');
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 2);
}

TEST_F(ScreenTest, OtherControlBytesAreDrawnAsGlyphs) {
    putch(0x1B);
    putch(0x00);
    EXPECT_EQ(char_at(1, 1), 0x1B);
    EXPECT_EQ(char_at(2, 1), 0x00);
    EXPECT_EQ(wherex(), 3);
}

TEST_F(ScreenTest, CellsTakeTheCurrentAttribute) {
    textattr(0x4E);
    putch('x');
    textattr(0x07);
    putch('y');
    EXPECT_EQ(attr_at(1, 1), 0x4E);
    EXPECT_EQ(attr_at(2, 1), 0x07);
}

struct AttrCase {
    const char* name;
    int before;
    void (*change)(int);
    int value;
    int after;
};

class AttributeChange : public ScreenTest, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(AttributeChange, SetsOnlyItsBits) {
    const AttrCase& c = GetParam();
    textattr(c.before);
    c.change(c.value);
    EXPECT_EQ(text_attribute(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, AttributeChange, ::testing::Values(
    AttrCase{"textattr_whole", 0x07, textattr, 0x9E, 0x9E},
    AttrCase{"textattr_keeps_a_byte", 0x07, textattr, 0x1FF, 0xFF},
    AttrCase{"textcolor_keeps_background", 0x47, textcolor, 14, 0x4E},
    AttrCase{"textcolor_sets_blink", 0x47, textcolor, 0x80 | 2, 0xC2},
    AttrCase{"textcolor_clears_blink", 0xC7, textcolor, 3, 0x43},
    AttrCase{"textcolor_ignores_background_bits", 0x07, textcolor, 0x7F, 0x0F},
    AttrCase{"textbackground_keeps_foreground_and_blink", 0x8E, textbackground, 1, 0x9E},
    AttrCase{"textbackground_three_bits_only", 0x0E, textbackground, 15, 0x7E}),
    test::CaseName());

TEST_F(ScreenTest, ClrscrClearsOnlyTheWindowInTheCurrentAttribute) {
    frame_small_window();
    cputs("abcdefgh");
    textattr(0x30);
    clrscr();
    for (int y = 5; y <= 7; ++y) {
        EXPECT_EQ(row(y).substr(9, 5), "     ");
        EXPECT_EQ(attr_at(10, y), 0x30);
        EXPECT_EQ(attr_at(14, y), 0x30);
    }
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    expect_frame_intact();
}

TEST_F(ScreenTest, ClreolClearsFromTheCursorToTheWindowsRightEdge) {
    frame_small_window();
    cputs("abcdefghij");
    gotoxy(3, 1);
    textattr(0x20);
    clreol();
    EXPECT_EQ(row(5).substr(8, 7), "#ab   #");
    EXPECT_EQ(row(6).substr(8, 7), "#fghij#");
    EXPECT_EQ(attr_at(11, 5), 0x07);
    EXPECT_EQ(attr_at(12, 5), 0x20);
    EXPECT_EQ(attr_at(14, 5), 0x20);
    EXPECT_EQ(wherex(), 3);  // the cursor stays
    expect_frame_intact();
}

TEST_F(ScreenTest, DellineRemovesTheCursorsRowAndBringsABlankRowInBelow) {
    frame_small_window();
    cputs("11111222223333");
    gotoxy(4, 2);
    textattr(0x50);
    delline();
    EXPECT_EQ(row(5).substr(8, 7), "#11111#");
    EXPECT_EQ(row(6).substr(8, 7), "#3333 #");
    EXPECT_EQ(row(7).substr(8, 7), "#     #");
    EXPECT_EQ(attr_at(10, 7), 0x50);
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
    expect_frame_intact();
}

TEST_F(ScreenTest, DellineOnTheLastRowOnlyClearsIt) {
    frame_small_window();
    cputs("1111122222333");
    gotoxy(1, 3);
    delline();
    EXPECT_EQ(row(6).substr(9, 5), "22222");
    EXPECT_EQ(row(7).substr(9, 5), "     ");
}

TEST_F(ScreenTest, GettextAndPuttextRestoreARectangleWithItsAttributes) {
    for (int y = 1; y <= 6; ++y) {
        textattr(0x10 + y);
        gotoxy(1, y);
        cputs("abcdefghijklmnopqrstuvwxyz");
    }
    Cell saved[4 * 3];
    gettext(5, 2, 8, 4, saved);
    EXPECT_EQ(saved[0].ch, 'e');
    EXPECT_EQ(saved[0].attr, 0x12);
    EXPECT_EQ(saved[11].ch, 'h');
    EXPECT_EQ(saved[11].attr, 0x14);

    textattr(0x70);
    window(3, 2, 10, 5);
    clrscr();
    window(1, 1, 80, 25);
    puttext(5, 2, 8, 4, saved);
    EXPECT_EQ(row(2).substr(0, 12), "ab  efgh  kl");
    EXPECT_EQ(row(4).substr(0, 12), "ab  efgh  kl");
    EXPECT_EQ(row(5).substr(0, 12), "ab        kl");
    EXPECT_EQ(attr_at(5, 3), 0x13);
    EXPECT_EQ(attr_at(4, 3), 0x70);
}

TEST_F(ScreenTest, RectangleOutsideTheScreenIsRefused) {
    Cell buf[4] = {{'q', 1}, {'q', 1}, {'q', 1}, {'q', 1}};
    puttext(80, 25, 81, 26, buf);
    gettext(0, 1, 1, 2, buf);
    EXPECT_EQ(char_at(80, 25), ' ');
    EXPECT_EQ(buf[0].ch, 'q');
}

TEST_F(ScreenTest, ScreenCellOutsideTheScreenIsEmpty) {
    EXPECT_EQ(screen_cell(0, 1).ch, 0);
    EXPECT_EQ(screen_cell(81, 1).ch, 0);
    EXPECT_EQ(screen_cell(1, 26).attr, 0);
}

TEST_F(ScreenTest, CprintfFormatsAtTheCursorAndReturnsTheLength) {
    gotoxy(5, 3);
    EXPECT_EQ(cprintf("%s: %3d|", "Luku", 7), 10);
    EXPECT_EQ(row(3), "    Luku:   7|");
}

TEST_F(ScreenTest, CprintfCutsOutputLongerThanAScreenful) {
    int n = cprintf("%5000s", "x");
    EXPECT_EQ(n, SCREEN_COLS * SCREEN_ROWS);
    EXPECT_EQ(wherex(), 1);  // a whole screenful: its last cell scrolled once
    EXPECT_EQ(wherey(), 25);
}

TEST_F(ScreenTest, RowTextKeepsTrailingBlanksAndFitsTheBuffer) {
    cputs("abc");
    char full[SCREEN_COLS + 1];
    EXPECT_EQ(screen_row_text(1, full, sizeof full), SCREEN_COLS);
    EXPECT_EQ(std::string(full), "abc" + std::string(77, ' '));
    char small[3];
    EXPECT_EQ(screen_row_text(1, small, sizeof small), 2);
    EXPECT_EQ(std::string(small), "ab");
    EXPECT_EQ(screen_row_text(0, full, sizeof full), -1);
    EXPECT_EQ(screen_row_text(26, full, sizeof full), -1);
}

// ---- What the terminal backend is told to redraw --------------------------

TEST_F(ScreenTest, ChangedCellsMarkOnlyTheirSpanOfTheRow) {
    mark_screen_clean();
    gotoxy(5, 3);
    cputs("ab");
    gotoxy(20, 3);
    putch('c');
    const Screen& s = screen();
    EXPECT_EQ(s.dirty_first[2], 4);
    EXPECT_EQ(s.dirty_last[2], 19);
    for (int r : {0, 1, 3, 24}) {
        EXPECT_EQ(s.dirty_first[r], SCREEN_COLS) << r;
        EXPECT_EQ(s.dirty_last[r], -1) << r;
    }
    EXPECT_EQ(s.cursor_col, 21);
    EXPECT_EQ(s.cursor_row, 3);
}

TEST_F(ScreenTest, ScrollingMarksEveryRowOfTheWindow) {
    window(10, 5, 14, 7);
    mark_screen_clean();
    gotoxy(1, 3);
    putch('\n');
    const Screen& s = screen();
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(s.dirty_first[r], 9) << r;
        EXPECT_EQ(s.dirty_last[r], 13) << r;
    }
    EXPECT_EQ(s.dirty_last[3], -1);
    EXPECT_EQ(s.dirty_last[7], -1);
}

TEST_F(ScreenTest, PuttextAndClearingMarkWhatTheyTouch) {
    Cell c[2] = {{'x', 7}, {'y', 7}};
    mark_screen_clean();
    puttext(30, 10, 31, 10, c);
    gotoxy(70, 12);
    clreol();
    const Screen& s = screen();
    EXPECT_EQ(s.dirty_first[9], 29);
    EXPECT_EQ(s.dirty_last[9], 30);
    EXPECT_EQ(s.dirty_first[11], 69);
    EXPECT_EQ(s.dirty_last[11], 79);
    mark_screen_dirty();
    EXPECT_EQ(s.dirty_first[0], 0);
    EXPECT_EQ(s.dirty_last[24], SCREEN_COLS - 1);
}

}  // namespace
}  // namespace kt
