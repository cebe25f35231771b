// The module data's own operations and the pieces of the load screen.
#include <cstring>
#include <string>

#include "module/module.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"

namespace kt::test {
namespace {

class ModuleDataTest : public ScriptedTest {
protected:
    void SetUp() override {
        test::ScriptedTest::SetUp();
        reset_console();
        reset_datafile();
        reset_module();
        heap_set_cap(-1);
        console.ui_language = LANG_FI;
    }
    void TearDown() override {
        reset_module();
        heap_set_cap(-1);
        console.ui_language = -1;
        test::ScriptedTest::TearDown();
    }
};

TEST_F(ModuleDataTest, ClearPartMakesThePartAbsentAndReleasesItsStore) {
    heap_set_cap(10000);
    the_module.text_store[1] = static_cast<char*>(heap_alloc(600));
    ASSERT_NE(the_module.text_store[1], nullptr);
    the_module.part_file_length[1] = 100;
    the_module.group_count[1] = 2;
    the_module.group_statement_count[1][0] = 4;
    the_module.group_table[1][0] = {3, the_module.text_store[1]};
    the_module.group_table[1][1] = {5, the_module.text_store[1]};
    std::strcpy(the_module.part_identifier[1], "K2");
    std::strcpy(the_module.part_version[1], "1.0");
    the_module.statement_count = 1;
    statement_index[0].text = the_module.text_store[1];
    the_module.text_store[0] = static_cast<char*>(heap_alloc(100));
    the_module.part_file_length[0] = 10;

    clear_part(1);

    EXPECT_EQ(heap_free_bytes(), 10000u - 100u);
    EXPECT_EQ(the_module.text_store[1], nullptr);
    EXPECT_EQ(the_module.part_file_length[1], -1);
    EXPECT_EQ(the_module.group_count[1], 0);
    EXPECT_EQ(the_module.group_statement_count[1][0], 0);
    EXPECT_EQ(the_module.group_table[1][0].title, nullptr);
    EXPECT_EQ(the_module.group_table[1][1].title, nullptr);
    EXPECT_EQ(the_module.group_table[1][1].group_number, 5);  // numbers are left
    EXPECT_STREQ(the_module.part_identifier[1], "");
    EXPECT_STREQ(the_module.part_version[1], "");
    EXPECT_EQ(the_module.statement_count, 1);  // the index is not the part's to clear
    EXPECT_NE(the_module.text_store[0], nullptr);

    reset_module();
    EXPECT_EQ(heap_free_bytes(), 10000u);
    EXPECT_EQ(the_module.statement_count, 0);
    EXPECT_EQ(statement_index[0].explanation, nullptr);
    EXPECT_EQ(the_module.part_file_length[0], -1);
    EXPECT_EQ(the_module.pending_group_number, -1);
}

TEST_F(ModuleDataTest, ClosingAGroupAtTheEndOfTheTablesWritesNothingBeyond) {
    // The table of part 1 lies right after that of part 0.
    the_module.group_statement_count[1][0] = 7;
    the_module.group_table[1][0] = {9, nullptr};
    the_module.group_count[0] = MAX_GROUPS - 1;
    the_module.group_statement_count[0][MAX_GROUPS - 1] = 3;
    the_module.pending_group_number = 15;
    datafile.line_group_number = 16;

    close_group(0);
    EXPECT_EQ(the_module.group_count[0], MAX_GROUPS);
    EXPECT_EQ(the_module.group_table[0][MAX_GROUPS - 1].group_number, 15);
    EXPECT_EQ(the_module.pending_group_number, 16);
    EXPECT_EQ(row(1), "     3");

    datafile.line_group_number = 17;
    close_group(0);
    EXPECT_EQ(the_module.group_count[0], MAX_GROUPS);
    EXPECT_EQ(the_module.pending_group_number, 17);
    EXPECT_EQ(the_module.group_statement_count[1][0], 7);
    EXPECT_EQ(the_module.group_table[1][0].group_number, 9);
    EXPECT_EQ(row(2), "");
}

TEST_F(ModuleDataTest, ClosingBeforeAnyGroupOnlyTakesTheNumber) {
    the_module.pending_group_number = -1;
    datafile.line_group_number = 4;
    close_group(0);
    EXPECT_EQ(the_module.group_count[0], 0);
    EXPECT_EQ(the_module.pending_group_number, 4);
    EXPECT_EQ(row(1), "");
}

struct TitleCase {
    const char* name;
    const char* title;      // nullptr: the group has none
    const char* printed;    // row 1 afterwards
    const char* stored;     // the title afterwards
    int cursor_x;
};

class GroupTitleTest : public ModuleDataTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(GroupTitleTest, PrintedUpToColumn31ThenABlank) {
    const TitleCase& c = GetParam();
    char store[64] = {};
    if (c.title) std::strcpy(store, c.title);
    the_module.group_count[0] = 1;
    the_module.group_table[0][1].title = c.title ? store : nullptr;

    cut_and_print_group_title(0);
    EXPECT_EQ(row(1), c.printed);
    EXPECT_EQ(wherex(), c.cursor_x);
    if (c.title) {
        EXPECT_STREQ(store, c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Load, GroupTitleTest,
    ::testing::Values(
        TitleCase{"no_title", nullptr, "", nullptr, 1},
        TitleCase{"short_from_column_11", "Otsikko", "          Otsikko", "Otsikko", 33},
        TitleCase{"twenty_one", "123456789012345678901", "          123456789012345678901",
                  "123456789012345678901", 33},
        TitleCase{"twenty_two_ends_at_31", "1234567890123456789012",
                  "         1234567890123456789012", "1234567890123456789012", 33},
        TitleCase{"thirty_one_from_column_1", "1234567890123456789012345678901",
                  "1234567890123456789012345678901", "1234567890123456789012345678901", 33},
        TitleCase{"forty_cut_in_the_store", "1234567890123456789012345678901234567890",
                  "1234567890123456789012345678901", "1234567890123456789012345678901", 33}),
    test::CaseName{});

TEST_F(ModuleDataTest, DeletingAScreenLineKeepsTheCursorOnItsText) {
    window(1, 5, 40, 24);
    for (int r = 1; r <= 20; ++r) {
        gotoxy(1, r);
        cprintf("r%d", r);
    }
    gotoxy(7, 10);
    EXPECT_EQ(delete_screen_line(2), 1);
    EXPECT_EQ(row(4 + 2), "r3");
    EXPECT_EQ(row(4 + 19), "r20");
    EXPECT_EQ(row(4 + 20), "");
    EXPECT_EQ(wherex(), 7);
    EXPECT_EQ(wherey(), 9);

    gotoxy(3, 1);
    EXPECT_EQ(delete_screen_line(5), 4);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 1);
    EXPECT_EQ(row(4 + 5), "r7");

    // Rows outside the screen change nothing.
    EXPECT_EQ(delete_screen_line(0), 0);
    EXPECT_EQ(delete_screen_line(26), 26);
    EXPECT_EQ(row(4 + 1), "r1");
    EXPECT_EQ(row(4 + 2), "r3");
    EXPECT_EQ(wherey(), 1);
}

}  // namespace
}  // namespace kt::test
