// Colors, the help line and the keyed choice prompt on the scripted console.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/texts.h"
#include "support/console_rows.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

using test::attr_at;
using test::row;

class ConsoleTest : public test::ScriptedTest {
protected:
    void SetUp() override {
        test::ScriptedTest::SetUp();
        reset_console();
        console.ui_language = LANG_FI;
        window(1, 1, 80, 24);
    }
};

// ---- set_colors ------------------------------------------------------------

struct ColorCase {
    const char* name;
    int mono;
    int fg, bg;
    int attr;  // text attribute afterwards
};

class SetColors : public ConsoleTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SetColors, MapsAndApplies) {
    const ColorCase& c = GetParam();
    console.monochrome = static_cast<int16_t>(c.mono);
    textattr(0x4E);  // something the call must replace
    set_colors(c.fg, c.bg);
    EXPECT_EQ(text_attribute(), c.attr);
}

INSTANTIATE_TEST_SUITE_P(Table, SetColors, ::testing::Values(
    ColorCase{"color_fg_only", 0, 13, -1, 13},
    ColorCase{"color_fg_and_bg", 0, 15, 6, 0x6F},
    ColorCase{"mono_odd_is_grey", 1, 13, -1, 7},
    ColorCase{"mono_even_is_black", 1, 14, -1, 0},
    ColorCase{"mono_black_on_grey", 1, 0, 7, 0x70},
    ColorCase{"nothing_changes", 0, -1, -1, 0x4E}),
    test::CaseName{});

TEST_F(ConsoleTest, SetColorsRemembersAndSkipsEqualValues) {
    set_colors(15, 6);
    EXPECT_EQ(text_attribute(), 0x6F);
    set_colors(7, 0);
    EXPECT_EQ(text_attribute(), 0x07);
    // A direct change is not seen by set_colors: equal values do not touch it.
    textattr(0x1E);
    set_colors(7, 0);
    EXPECT_EQ(text_attribute(), 0x1E);
    EXPECT_EQ(console.current_foreground, 7);
    EXPECT_EQ(console.current_background, 0);
}

TEST_F(ConsoleTest, FirstCallAlwaysReachesTheConsole) {
    textattr(0x1E);
    set_colors(0, -1);
    EXPECT_EQ(text_attribute(), 0x00);
}

// Control bytes of a data text keep their cells; a tab shows as a blank.
TEST_F(ConsoleTest, PutTextDrawsControlBytesInPlaceAndATabBlank) {
    gotoxy(1, 1);
    EXPECT_EQ(put_text("a\tb\x07" "c\x1b" "d"), 7);
    EXPECT_EQ(screen_cell(2, 1).ch, ' ');
    EXPECT_EQ(screen_cell(4, 1).ch, 0x07);
    EXPECT_EQ(screen_cell(6, 1).ch, 0x1b);
    EXPECT_EQ(wherex(), 8);
    EXPECT_EQ(keys.beeps(), 0);
}

TEST_F(ConsoleTest, BeepIsOneShortTone) {
    beep();
    ASSERT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(keys.tones[0], 667);
    EXPECT_EQ(keys.waits, std::vector<int>{50});
}

TEST_F(ConsoleTest, BeepWithKeysWaitingDoesNotPause) {
    keys.typed_ahead("zz");
    beep();
    getch();
    beep();  // one still waiting
    getch();
    beep();  // none left: the pause again
    EXPECT_EQ(keys.beeps(), 3);
    EXPECT_EQ(keys.waits, std::vector<int>{50});
}

struct CenterCase {
    const char* name;
    int width;
    int length;
    int column;
};

class PrintCentered : public ConsoleTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(PrintCentered, StartsAtColumn) {
    const CenterCase& c = GetParam();
    gotoxy(5, 3);
    print_centered(c.width, std::string(static_cast<size_t>(c.length), 'x').c_str());
    int first = 0;
    for (int x = 1; x <= 80 && !first; ++x)
        if (screen_cell(x, 3).ch == 'x') first = x;
    EXPECT_EQ(first, c.column);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintCentered, ::testing::Values(
    CenterCase{"short", 80, 23, 29}, CenterCase{"full_width", 80, 80, 1},
    CenterCase{"one_short_of_full", 80, 79, 1}, CenterCase{"half_width", 40, 10, 16}),
    test::CaseName{});

TEST_F(ConsoleTest, PrintCenteredUsesTheWindowColumns) {
    window(41, 5, 80, 24);
    print_centered(40, "abcd");
    EXPECT_EQ(row(5).substr(58, 4), "abcd");
}

// ---- Colour roles -----------------------------------------------------------

// A monochrome display has grey and black only, but for the roles that keep
// their colours there; the help line is the one drawn reversed.
TEST(ColorRoles, MonochromeColumnIsGreyAndBlack) {
    auto mono = [](int c) { return c < 0 ? c : (c & 1 ? LIGHTGRAY : BLACK); };
    for (int r = 0; r < ROLE_COUNT; ++r) {
        const RoleColors& c = ROLE_COLORS[r];
        if (c.exact) {
            EXPECT_EQ(c.mono_foreground, c.foreground) << r;
            EXPECT_EQ(c.background, KEEP_COLOR) << r;
        } else if (r == ROLE_HELP_LINE) {
            EXPECT_EQ(c.mono_foreground, BLACK);
            EXPECT_EQ(c.mono_background, LIGHTGRAY);
        } else {
            EXPECT_EQ(c.mono_foreground, mono(c.foreground)) << r;
            EXPECT_EQ(c.mono_background, mono(c.background)) << r;
        }
    }
}

// Each role draws the attribute its row says, on a black background or on
// its own, in colour and on a monochrome display.
TEST_F(ConsoleTest, EveryRoleDrawsItsRow) {
    for (int mono : {0, 1})
        for (int r = 0; r < ROLE_COUNT; ++r) {
            console.monochrome = static_cast<int16_t>(mono);
            set_colors(LIGHTGRAY, BLACK);
            set_role(static_cast<ColorRole>(r));
            const RoleColors& c = ROLE_COLORS[r];
            const int fg = mono ? c.mono_foreground : c.foreground;
            const int bg = mono ? c.mono_background : c.background;
            EXPECT_EQ(text_attribute(), (bg < 0 ? BLACK : bg) << 4 | fg) << r << " mono " << mono;
        }
}

TEST_F(ConsoleTest, RolesOfTheScreens) {
    struct Expected {
        ColorRole role;
        int colour, mono;  // the attribute
    };
    for (const Expected& e : {Expected{ROLE_HELP_LINE, 0x6F, 0x70}, Expected{ROLE_ERROR, 0x0D, 0x07},
                              Expected{ROLE_TITLE, 0x0F, 0x07}, Expected{ROLE_NOTE, 0x0B, 0x07},
                              Expected{ROLE_PART_LIST, 0x0E, 0x0E}, Expected{ROLE_EXPLANATION, 0x03, 0x07}})
        for (int mono : {0, 1}) {
            console.monochrome = static_cast<int16_t>(mono);
            set_role(e.role);
            EXPECT_EQ(text_attribute(), mono ? e.mono : e.colour) << e.role;
            set_role(ROLE_SCREEN);
        }
}

// ---- Help line ------------------------------------------------------------

TEST_F(ConsoleTest, HelpLineShowsEntryCenteredInItsColors) {
    help_line_then_text_area(HELP_CONTINUE);
    const std::string text = "Enter  Jatka";
    EXPECT_EQ(row(25), std::string(34, ' ') + text);
    EXPECT_EQ(attr_at(1, 25), 0x6F);
    EXPECT_EQ(attr_at(80, 25), 0x6F);
    EXPECT_EQ(text_attribute(), 0x07);
}

TEST_F(ConsoleTest, HelpLineMonochromeIsBlackOnGrey) {
    console.monochrome = 1;
    help_line_then_text_area(HELP_INTERRUPT);
    EXPECT_EQ(attr_at(40, 25), 0x70);
}

TEST_F(ConsoleTest, HelpLineFollowsTheLanguage) {
    console.ui_language = LANG_SV;
    help_line_then_text_area(HELP_CONTINUE);
    EXPECT_NE(row(25).find("Enter  Forts\x84tt"), std::string::npos);
}

TEST_F(ConsoleTest, HelpStackPushPop) {
    help_line_then_text_area(HELP_POP);  // empty: blank line, depth stays 0
    EXPECT_EQ(console.help_depth, 0);
    EXPECT_EQ(row(25), "");
    help_line_then_text_area(HELP_NEXT_OR_STOP);
    help_line_then_text_area(HELP_REFERENCE);
    help_line_then_text_area(HELP_POP);
    EXPECT_NE(row(25).find("Enter  Seuraava"), std::string::npos);
    help_line_then_text_area(HELP_POP);
    EXPECT_EQ(row(25), "");
}

TEST_F(ConsoleTest, HelpStackForgetsTheOldestBeyondFive) {
    const HelpLine pushed[] = {HELP_CONTINUE,      HELP_INTERRUPT,      HELP_NEXT_OR_STOP,
                               HELP_GUIDANCE_ONLY, HELP_GUIDANCE_FIRST, HELP_REFERENCE};
    for (HelpLine i : pushed) help_line_then_text_area(i);
    EXPECT_EQ(console.help_depth, 5);
    const HelpLine expected[] = {HELP_GUIDANCE_FIRST, HELP_GUIDANCE_ONLY, HELP_NEXT_OR_STOP, HELP_INTERRUPT};
    for (HelpLine i : expected) {
        help_line_then_text_area(HELP_POP);
        EXPECT_EQ(test::row(25), test::help_row(i)) << i;
    }
    help_line_then_text_area(HELP_POP);
    EXPECT_EQ(row(25), "");
}

// What a key bar offers: the keys of the line on view, with their labels.
TEST_F(ConsoleTest, CurrentHelpKeysAreThoseOfTheLineOnView) {
    EXPECT_TRUE(current_help_keys().empty());
    help_line_then_text_area(HELP_EXAM_FIRST);
    help_line_then_text_area(HELP_REFERENCE);
    ASSERT_EQ(current_help_keys().size(), 1u);
    EXPECT_EQ(current_help_keys()[0].key.key, KEY_CR);
    help_line_then_text_area(HELP_POP);
    std::vector<int> keys_shown;
    std::string labels;
    for (const HelpEntry& e : current_help_keys()) {
        keys_shown.push_back(e.key.key);
        labels += std::string(e.key.label) + "=" + e.action[LANG_FI] + ";";
    }
    EXPECT_EQ(keys_shown, (std::vector<int>{KEY_CR, EXT_PGDN, EXT_F10, KEY_ESC}));
    EXPECT_EQ(labels, "Enter=Seuraava;PgDn=Seuraava sivu;F10/^D=Tarkasta;Esc=Keskeyt\x84;");
    help_line_then_text_area(HELP_POP);
    EXPECT_TRUE(current_help_keys().empty());
}

TEST_F(ConsoleTest, HelpLineLeavesTheFullTextWindowAndCursor) {
    window(10, 5, 30, 10);
    gotoxy(3, 2);
    help_line_then_text_area(HELP_CONTINUE);
    EXPECT_EQ(window_left(), 1);
    EXPECT_EQ(window_top(), 1);
    EXPECT_EQ(window_right(), 80);
    EXPECT_EQ(window_bottom(), 24);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
}

TEST_F(ConsoleTest, HelpLineFromRow25PutsCursorTopLeft) {
    window(1, 1, 80, 25);
    gotoxy(10, 25);
    help_line_then_text_area(HELP_CONTINUE);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

// ---- ask_choice ---------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    std::string keys_typed;
    const char* key_string;
    int position;
    int beeps;
    std::string echo;  // row 1 after the prompt "Q? "
};

class AskChoice : public ConsoleTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AskChoice, AcceptsEchoesAndReturnsPosition) {
    const ChoiceCase& c = GetParam();
    keys.keys(c.keys_typed);
    EXPECT_EQ(ask_choice("Q?", c.key_string), c.position);
    EXPECT_EQ(keys.beeps(), c.beeps);
    EXPECT_EQ(row(1), "Q? " + c.echo);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 2);
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AskChoice, ::testing::Values(
    ChoiceCase{"lower_case_yes", "k", "KE\x1b", 0, 0, "K"},
    ChoiceCase{"wrong_language_beeps", "je", "KE\x1b", 1, 1, "E"},
    ChoiceCase{"esc_echoed", "\x1b", "KE\x1b", 2, 0, "ESC"},
    ChoiceCase{"esc_not_accepted", std::string("\x1b" "2"), "12", 1, 1, "2"},
    ChoiceCase{"ctrl_w_caret", "\x17", "KT\x16\x17\x1b", 3, 0, "^W"},
    ChoiceCase{"e_acute_matches", "\x82", "A\x90", 1, 0, "\x90"},
    ChoiceCase{"a_umlaut_not_upper", std::string("\x84" "A"), "\x8e" "A", 1, 1, "A"},
    // Left is scan code 0x4B, K: a special key answers nothing.
    ChoiceCase{"left_is_no_k", std::string("\0KE", 3), "KE\x1b", 1, 1, "E"}),
    test::CaseName{});

TEST_F(ConsoleTest, AskChoiceClearsTheNextLine) {
    gotoxy(1, 2);
    cputs("leftover");
    gotoxy(1, 1);
    keys.keys("1");
    ask_choice("Valinta ... Val: ", "12");
    EXPECT_EQ(row(2), "");
}

TEST_F(ConsoleTest, AskChoiceRunningOutOfKeysFails) {
    keys.keys("z");
    EXPECT_THROW(ask_choice("Q?", "KE"), ScriptExhausted);
}

}  // namespace
}  // namespace kt
