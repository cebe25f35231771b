// The explanation window and the reference popup: what they show, how they
// close, and that the popup leaves the screen exactly as it found it.
#include <cstring>
#include <string>
#include <vector>

#include "support/session_screen.h"

namespace kt {
namespace {

using test::help_row;
using test::same_screen;
using test::ScreenShot;
using namespace std::string_literals;

// Regulations group 3 with statements 1 ('+') and 2 ('-'); traffic group 5
// with statement 1. Identifiers "ID" and "TR", version "2.05" and "1.0".
class PopupTest : public test::SessionScreenTest {
protected:
    void SetUp() override {
        SessionScreenTest::SetUp();
        test::load_fixture_part(PART_REGULATIONS, {{3, 2}});
        test::load_fixture_part(PART_TRAFFIC, {{5, 1}});
        std::strcpy(the_module.part_identifier[0], "ID");
        std::strcpy(the_module.part_version[0], "2.05");
        std::strcpy(the_module.part_identifier[1], "TR");
        std::strcpy(the_module.part_version[1], "1.0");
        statement(0).statement_number = 7;
    }
    // Both regulations statements on page 1 of a practice run.
    void one_page() {
        session.selection[0] = 0, session.selection[1] = 1;
        session.selection_page[0] = session.selection_page[1] = 1;
        session.selection_count = 2;
        session.page_count = 1;
        session.session_type = SESSION_EACH_ONCE;
    }
};

// ---- Explanation window --------------------------------------------------------------------

struct ExplanationCase {
    const char* name;
    int language;
    int position;
    char user_answer;
    const char* explanation;  // nullptr: none
    std::vector<std::string> rows;  // from row 5, from column 7
};

class ExplanationWindow : public PopupTest, public ::testing::WithParamInterface<ExplanationCase> {};

TEST_P(ExplanationWindow, StatementCorrectAnswerAndText) {
    const ExplanationCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    if (c.explanation) set_explanation(c.position, c.explanation);
    StatementRecord& r = statement(c.position);
    r.user_answer = c.user_answer;
    r.answer_row = 7;
    help_line_then_text_area(HELP_PRACTICE_FIRST);
    gotoxy(3, 7);
    keys.key(KEY_CR);
    EXPECT_EQ(show_explanation(HELP_CONTINUE, r), KEY_CR);

    const ScreenShot& s = keys.shots[0];
    char correct = r.correct_answer;
    EXPECT_EQ(s.row(1), "┌───┐"_cp);
    EXPECT_EQ(s.row(2), "│ "_cp + std::string(1, correct) + " │ "_cp + r.text);
    EXPECT_EQ(s.row(3), "└───┘"_cp);
    EXPECT_EQ(s.row(4), "");
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(s.row(5 + static_cast<int>(i)), "      " + c.rows[i]) << "row " << 5 + i;
    EXPECT_EQ(s.row(5 + static_cast<int>(c.rows.size())), "");
    EXPECT_EQ(s.attr_at(3, 2), 11);
    EXPECT_EQ(s.attr_at(7, 2), 11);
    EXPECT_EQ(s.attr_at(7, 5), 3);
    EXPECT_EQ(s.row(25), help_row(HELP_CONTINUE));
    EXPECT_EQ(s.cursor_col, 80);
    EXPECT_EQ(s.cursor_row, 23);

    // Closed: the cursor and the help line are back, the statement untouched.
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 7);
    EXPECT_EQ(session.explanation_row, 0);  // the page loop's to keep, not the window's
    EXPECT_EQ(test::row(25), help_row(HELP_PRACTICE_FIRST));
    EXPECT_EQ(r.user_answer, c.user_answer);
    EXPECT_EQ(r.answer_row, 7);
}

INSTANTIATE_TEST_SUITE_P(Table, ExplanationWindow, ::testing::Values(
    ExplanationCase{"fi_verdict_true", LANG_FI, 0, '?', nullptr, {"Väite pitää paikkansa!"_cp}},
    ExplanationCase{"fi_verdict_false_for_empty_text", LANG_FI, 1, '+', "", {"Väite on väärä!"_cp}},
    ExplanationCase{"sv_verdict_true", LANG_SV, 0, '-', nullptr, {"Påståendet stämmer!"_cp}},
    ExplanationCase{"sv_verdict_false", LANG_SV, 1, '!', nullptr, {"Det stämmer inte!"_cp}},
    ExplanationCase{"explanation_of_two_lines", LANG_FI, 1, '+', "Koska näin\r\non säädetty."_cp,
                    {"Koska näin"_cp, "on säädetty."_cp}}),
    test::CaseName{});

struct CloseCase {
    const char* name;
    std::vector<int> script;  // 0x100 + scan: an extended key
    int result;
    int beeps;
};

class ExplanationClose : public PopupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ExplanationClose, ResultAndBeeps) {
    const CloseCase& c = GetParam();
    for (int k : c.script) {
        if (k >= 0x100)
            keys.extended(k - 0x100);
        else
            keys.key(k);
    }
    EXPECT_EQ(show_explanation(HELP_NEXT_OR_STOP, statement(0)), c.result);
    EXPECT_EQ(keys.beeps(), c.beeps);
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ExplanationClose, ::testing::Values(
    CloseCase{"enter", {KEY_CR}, KEY_CR, 0},
    CloseCase{"esc", {KEY_ESC}, KEY_ESC, 0},
    CloseCase{"ctrl_c", {KEY_CTRL_C}, KEY_ESC, 0},
    CloseCase{"space", {' '}, KEY_ESC, 0},
    CloseCase{"other_keys_beep", {'a', 'K', KEY_CR}, KEY_CR, 2},
    CloseCase{"extended_key_beeps_once", {0x100 + SCAN_F1, KEY_ESC}, KEY_ESC, 1},
    // Scan codes that are characters: Alt-H (#), Delete (S), Left (K).
    CloseCase{"alt_h_is_no_reference", {0x100 + 0x23, KEY_ESC}, KEY_ESC, 1},
    CloseCase{"special_keys_are_no_characters", {0x100 + SCAN_DEL, 0x100 + SCAN_LEFT, KEY_CR}, KEY_CR, 2}),
    test::CaseName{});

TEST_F(PopupTest, LongExplanationIsCutAfterRow24) {
    std::string text;
    for (int i = 1; i <= 30; ++i) text += (i > 1 ? "\r\n" : "") + "rivi "s + std::to_string(i);
    set_explanation(0, text.c_str());
    keys.key(KEY_CR);
    show_explanation(HELP_CONTINUE, statement(0));
    const ScreenShot& s = keys.shots[0];
    EXPECT_EQ(s.row(1), "┌───┐"_cp);  // nothing scrolled
    EXPECT_EQ(s.row(5), "      rivi 1");
    EXPECT_EQ(s.row(24), "      rivi 20");
}

// The explanation of a statement taller than the window takes the last
// rows, a blank row above it, over the statement's end; nothing scrolls.
TEST_F(PopupTest, StatementFillingTheWindowStillShowsItsExplanation) {
    std::string text;
    for (int i = 1; i <= 26; ++i) text += (i > 1 ? "\r\n" : "") + "osa "s + std::to_string(i);
    set_text(0, text.c_str());
    set_explanation(0, "mahtuu\r\nsilti");
    keys.key(KEY_CR);
    show_explanation(HELP_CONTINUE, statement(0));
    const ScreenShot& s = keys.shots[0];
    EXPECT_EQ(s.row(1), "┌───┐"_cp);
    EXPECT_EQ(s.row(2), "│ + │ osa 1"_cp);
    EXPECT_EQ(s.row(21), "      osa 20");
    EXPECT_EQ(s.row(22), "");
    EXPECT_EQ(s.row(23), "      mahtuu");
    EXPECT_EQ(s.row(24), "      silti");
}

// ---- Reference popup ------------------------------------------------------------------------

// A popup row: the frame's sides, text from window column col.
std::string popup_row(int col, const std::string& text) {
    std::string inner(31, ' ');
    inner.replace(static_cast<size_t>(col - 2), text.size(), text);
    return "║"_cp + inner + "║"_cp;
}

std::string popup_part(const ScreenShot& s, int row) {
    std::string r = s.row(row);
    r.resize(73, ' ');
    return r.substr(40);
}

struct ReferenceCase {
    const char* name;
    int language;
    int position;
    const char* version;
    int file_col;
    std::string file_line;
    std::string reference;
};

class ReferencePopup : public PopupTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencePopup, OverAPageAndGoneWithoutTrace) {
    const ReferenceCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    std::strcpy(the_module.part_version[statement(c.position).part], c.version);
    session.selection[0] = 0, session.selection[1] = 1, session.selection[2] = 2;
    session.selection_page[0] = session.selection_page[1] = 1;
    session.selection_page[2] = 2;
    session.selection_count = 3;
    session.page_count = 2;
    session.session_type = SESSION_EACH_ONCE;
    int page = c.position == 2 ? 2 : 1;
    if (c.position == 1) keys.extended(SCAN_DOWN);
    keys.key('#');
    keys.key('q');
    keys.key(KEY_ESC);
    EXPECT_EQ(show_page(page, START_AT_FIRST, HELP_PRACTICE_FIRST), KEY_ESC);

    size_t k = c.position == 1 ? 1 : 0;
    ASSERT_EQ(keys.shots.size(), k + 3);
    const ScreenShot& before = keys.shots[k];
    const ScreenShot& open = keys.shots[k + 1];
    const ScreenShot& after = keys.shots[k + 2];
    int mark_row = statement(c.position).answer_row;

    EXPECT_EQ(open.char_at(3, mark_row), '#');
    EXPECT_EQ(open.attr_at(3, mark_row), 11);
    EXPECT_EQ(popup_part(open, 13), "╔═══════════════════════════════╗"_cp);
    EXPECT_EQ(popup_part(open, 14), popup_row(2, ""));
    EXPECT_EQ(popup_part(open, 15), popup_row(3, tr(T_REFERENCE_HEADING)));
    EXPECT_EQ(popup_part(open, 16), popup_row(c.file_col, c.file_line));
    EXPECT_EQ(popup_part(open, 17), popup_row(8, c.reference));
    EXPECT_EQ(popup_part(open, 18), popup_row(2, ""));
    EXPECT_EQ(popup_part(open, 19), "╚═══════════════════════════════╝"_cp);
    for (int y = 13; y <= 19; ++y)
        for (int x = 41; x <= 73; ++x) EXPECT_EQ(open.attr_at(x, y), 11) << x << ", " << y;
    EXPECT_EQ(open.row(25), help_row(HELP_REFERENCE));

    EXPECT_TRUE(same_screen(before, after));
    EXPECT_EQ(keys.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ReferencePopup, ::testing::Values(
    ReferenceCase{"fi_with_version", LANG_FI, 0, "2.05", 3, "RAMAAR versio 2.05", "ID 03007"},
    ReferenceCase{"sv_with_version", LANG_SV, 0, "2.05", 3, "RABEST versio 2.05", "ID 03007"},
    ReferenceCase{"fi_without_version", LANG_FI, 1, "", 8, "RAMAAR", "ID 03002"},
    ReferenceCase{"sv_without_version", LANG_SV, 1, "", 8, "RABEST", "ID 03002"},
    ReferenceCase{"traffic_part", LANG_FI, 2, "1.0", 3, "RALIIK versio 1.0", "TR 05001"},
    ReferenceCase{"long_version_cut_at_the_frame", LANG_FI, 0, "12345678901234567890", 3,
                  "RAMAAR versio 1234567890123456", "ID 03007"}),
    test::CaseName{});

TEST_F(PopupTest, OverTheExplanationWindow) {
    one_page();
    keys.key('!');
    keys.key('#');
    keys.extended(SCAN_F1);
    keys.key(KEY_CR);
    keys.key(KEY_ESC);
    EXPECT_EQ(show_page(1, START_AT_FIRST, HELP_NEXT_OR_STOP), KEY_ESC);
    ASSERT_EQ(keys.shots.size(), 5u);  // '!', '#', F1, Enter, Esc
    const ScreenShot& window_open = keys.shots[1];
    const ScreenShot& popup = keys.shots[2];
    EXPECT_EQ(window_open.row(2), "│ + │ Väittämä 3.1"_cp);
    EXPECT_EQ(popup.char_at(3, 2), '#');
    EXPECT_EQ(popup.attr_at(3, 2), 11);
    EXPECT_EQ(popup_part(popup, 17), popup_row(8, "ID 03007"));
    EXPECT_TRUE(same_screen(window_open, keys.shots[3]));  // back to the Enter
    EXPECT_EQ(keys.beeps(), 0);  // no scan code left over to beep
}

TEST_F(PopupTest, WaitingKeysAreDiscardedWhenItCloses) {
    one_page();
    keys.key('#');
    keys.typed_ahead("ab+");  // typed while the popup was open
    keys.key(KEY_ESC);
    EXPECT_EQ(show_page(1, START_AT_FIRST, HELP_NEXT_OR_STOP), KEY_ESC);
    EXPECT_EQ(statement(0).user_answer, '?');  // the '+' went with the popup
    EXPECT_EQ(keys.beeps(), 0);
}

TEST_F(PopupTest, PopupOnTheLastStatementKeepsItsHelpLine) {
    one_page();
    keys.extended(SCAN_DOWN);
    keys.key('#');
    keys.key(KEY_CR);
    keys.key(KEY_ESC);
    show_page(1, START_AT_FIRST, HELP_NEXT_OR_STOP);
    ASSERT_EQ(keys.shots.size(), 4u);
    EXPECT_EQ(keys.shots[1].row(25), help_row(HELP_EXAM_LAST_STATEMENT));
    EXPECT_TRUE(same_screen(keys.shots[1], keys.shots[3]));
}

}  // namespace
}  // namespace kt
