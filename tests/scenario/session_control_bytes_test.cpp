// Control bytes in a statement file's texts (a backspace, a bell, a carriage
// return) are drawn as their characters wherever the texts are shown: they
// never move the cursor over an answer box or a column, and never sound.
#include <string>

#include "support/module_load_fixture.h"
#include "session/session.h"

namespace kt::test {
namespace {

constexpr char BS = '\b', BEL = '\a';

// A file's line holds no line end, so a text can carry every other control.
const std::string TITLE = std::string("Ryhm") + BEL + BS + BS + "X";
const std::string IDENTIFIER = std::string("K1") + BS + BS + BEL;
const std::string TEXT = std::string(8, BS) + BEL + "Lause";

class ControlBytes : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        file("RAMAAR", IDENTIFIER + "\n" + title(1, TITLE) + statement(1, 1, TEXT));
        ASSERT_EQ(load(), 1);
    }
};

TEST_F(ControlBytes, LoadScreenDrawsThemAsCharacters) {
    EXPECT_EQ(board.beeps(), 0);
    // The title line and the group line, their bytes where they stand.
    EXPECT_NE(window_row(0, 1).find("YKSET " + IDENTIFIER), std::string::npos) << window_row(0, 1);
    EXPECT_EQ(window_row(0, 5), std::string(Line().at(11, TITLE).ending_at(38, 1)));
}

TEST_F(ControlBytes, PageDrawsThemAsCharactersBesideTheBox) {
    clrscr();
    show_statement(3, statement_index[0], false);
    EXPECT_EQ(board.beeps(), 0);
    EXPECT_EQ(row(3), "┌───┐"_cp);
    EXPECT_EQ(row(4), "│ ? │ "_cp + TEXT);
    EXPECT_EQ(row(5), "└───┘"_cp);
}

// A tab stands for a gap in the text, not for its glyph (a ring).
class TabInText : public LoadTest {};

TEST_F(TabInText, PageDrawsItAsABlank) {
    file("RAMAAR", "K1\n" + statement(1, 1, "Kaksi\tsanaa"));
    ASSERT_EQ(load(), 1);
    clrscr();
    show_statement(3, statement_index[0], false);
    EXPECT_EQ(row(4), "│ ? │ Kaksi sanaa"_cp);
}

}  // namespace
}  // namespace kt::test
