// A document on the program's own screen (CON): a pause after each page
// and before a line would scroll away unread, no line of a page lost under
// the next one, no form feed drawn, Esc stopping the rest.
#include <set>
#include <string>

#include "console/texts.h"
#include "paper/paper.h"
#include "support/fresh_state.h"
#include "support/screen_shots.h"

namespace kt {
namespace {

constexpr char FORM_FEED = '\f';

class ScreenPages : public test::ScriptedTestWith<test::RecordingBackend> {
protected:
    void SetUp() override {
        ScriptedTestWith::SetUp();
        reset_console();
        console.ui_language = LANG_FI;
        help_line_then_text_area(HELP_EMPTY);
        SCREEN_SINK.begin(nullptr);
    }

    // Lines "L<first>".."L<last>", each ended with CR LF.
    static std::string lines(int first, int last) {
        std::string s;
        for (int n = first; n <= last; ++n) s += "L" + std::to_string(n) + "\r\n";
        return s;
    }
    void show(const std::string& bytes) {
        for (char c : bytes) SCREEN_SINK.put(static_cast<unsigned char>(c));
    }

    // The document's lines that some pause showed.
    std::set<std::string> seen_at_pauses() const {
        std::set<std::string> seen;
        for (const test::ScreenShot& shot : keys.shots)
            for (int r = 1; r < SCREEN_ROWS; ++r)
                if (shot.row(r).rfind('L', 0) == 0) seen.insert(shot.row(r));
        return seen;
    }
    static bool shows_form_feed(const test::ScreenShot& shot) {
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            if (shot.row(r).find(FORM_FEED) != std::string::npos) return true;
        return false;
    }
};

// Pages as the document writes them: every page after the first begins
// with CR and a form feed, and a form feed ends the document.
TEST_F(ScreenPages, EveryLineOfEveryPageIsSeenAtAPause) {
    keys.keys("\r\r\r\r");
    show(lines(1, 10) + "\r" + FORM_FEED + lines(11, 50) + "\r" + FORM_FEED + lines(51, 55) + FORM_FEED);
    EXPECT_EQ(keys.keys_left(), 0);
    ASSERT_EQ(keys.shots.size(), 4u);  // page 1, page 2 twice (40 lines, 24 rows), page 3
    std::set<std::string> expected;
    for (int n = 1; n <= 55; ++n) expected.insert("L" + std::to_string(n));
    EXPECT_EQ(seen_at_pauses(), expected);
    for (const test::ScreenShot& shot : keys.shots) {
        EXPECT_FALSE(shows_form_feed(shot));
        EXPECT_NE(shot.row(25).find("Enter  Seuraava sivu \xb3 Esc  Lopeta"), std::string::npos);
    }
    // A page begins at the top of a cleared window.
    EXPECT_EQ(keys.shots[0].row(10), "L10");
    EXPECT_EQ(keys.shots[1].row(1), "L11");
    EXPECT_EQ(keys.shots[1].row(24), "L34");
    EXPECT_EQ(keys.shots[2].row(1), "L35");
    EXPECT_EQ(keys.shots[3].row(1), "L51");
    EXPECT_EQ(test::row(1), "L51");  // the last page stays: the dialogue goes on below it
}

TEST_F(ScreenPages, EscShowsNoMoreOfTheDocument) {
    keys.keys("\x1b");
    show(lines(1, 3) + "\r" + FORM_FEED + lines(4, 6) + FORM_FEED);
    EXPECT_EQ(keys.keys_left(), 0);  // no second pause
    EXPECT_EQ(keys.shots.size(), 1u);
    EXPECT_EQ(test::row(3), "L3");  // the page seen stays, and nothing after it came
    EXPECT_EQ(test::row(4), "");
}

TEST_F(ScreenPages, OtherKeysAtAPauseBeep) {
    keys.keys("x\r");
    show(lines(1, 2) + FORM_FEED);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
}

}  // namespace
}  // namespace kt
