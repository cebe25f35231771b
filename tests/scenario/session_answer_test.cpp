// Runs from the keyboard: answers in practice, examination and choosing,
// movement between statements and pages, the help line of every position,
// and how F10 and Esc end a run.
#include <algorithm>
#include <string>
#include <vector>

#include "support/fresh_state.h"
#include "support/session_screen.h"

namespace kt {
namespace {

using test::centered;
using test::help_row;
using test::ScreenShot;
using namespace std::string_literals;

// A key script entry: a byte, or EXT(scan) for an extended key.
constexpr int EXT(int scan) { return 0x100 + scan; }

// Regulations only, so the part choice asks nothing. Groups 1, 2 and 3
// with 3, 2 and 2 one-line statements: one page each, answer rows 4, 7, 10.
// Statement n of a group is correct with '+' when n is odd.
class AnswerTest : public test::SessionScreenTest {
protected:
    void SetUp() override {
        SessionScreenTest::SetUp();
        test::load_fixture_part(PART_REGULATIONS, {{1, 3}, {2, 2}, {3, 2}});
    }

    void press(const std::vector<int>& script) {
        for (int k : script) {
            if (k >= 0x100)
                keys.extended(k - 0x100);
            else
                keys.key(k);
        }
    }
    int run(int type, const std::vector<int>& script) {
        press(script);
        return run_session(type);
    }
    const ScreenShot& last_shot() const { return keys.shots.back(); }
    // The page as Esc found it, when a question on row 25 followed.
    const ScreenShot& shot_before_question() const { return keys.shots[keys.shots.size() - 2]; }
    static int yes() { return YES_NO_KEYS[0].key[console.ui_language]; }
    static int no() { return YES_NO_KEYS[1].key[console.ui_language]; }

    // The heading of page n, which shows group n.
    static std::string heading(int page) {
        std::string h = "     *** "s + tr(T_GROUP_WORD) + " " + std::to_string(page) + ", " +
                        tr(T_PAGE_WORD) + " " + std::to_string(page) + " ***";
        return centered(h.c_str());
    }
    bool screen_shows(const char* text) const {
        for (int r = 1; r <= 25; ++r)
            if (test::row(r).find(text) != std::string::npos) return true;
        return false;
    }
};

// The two languages, as a column of a table.
struct LanguageCase {
    const char* name;
    int language;
};
const auto BOTH_LANGUAGES = ::testing::Values(LanguageCase{"fi", LANG_FI}, LanguageCase{"sv", LANG_SV});

class AnswerInLanguage : public AnswerTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        AnswerTest::SetUp();
        console.ui_language = static_cast<int16_t>(GetParam().language);
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, AnswerInLanguage, BOTH_LANGUAGES, test::CaseName{});

// ---- Practice -----------------------------------------------------------------------------

TEST_P(AnswerInLanguage, WrongSignExplainsAndComesBackUnanswered) {
    // Statement 1.1 is correct: '-' is refused, Enter closes the window.
    EXPECT_EQ(run(SESSION_EACH_ONCE, {'-', KEY_CR, '+', KEY_ESC, yes()}), KEY_ESC);
    ASSERT_EQ(keys.shots.size(), 5u);

    const ScreenShot& window_open = keys.shots[1];
    EXPECT_EQ(window_open.beeps, 1);
    EXPECT_EQ(window_open.row(1), "┌───┐"_cp);
    EXPECT_EQ(window_open.row(2), "│ + │ Väittämä 1.1"_cp);
    // It says first that the sign was wrong, then why.
    const std::string wrong = console.ui_language == LANG_SV ? "Fel, rätt svar är +"_cp : "Väärin, oikea vastaus on +"_cp;
    EXPECT_EQ(window_open.row(5), "      " + wrong);
    EXPECT_EQ(window_open.attr_at(7, 5) & 0x0F, LIGHTMAGENTA);
    EXPECT_EQ(window_open.row(6), "      "s + tr(T_VERDICT_TRUE));
    EXPECT_EQ(window_open.row(25), help_row(HELP_CONTINUE));

    const ScreenShot& back = keys.shots[2];
    EXPECT_EQ(back.row(1), heading(1));
    EXPECT_EQ(back.row(4), "│ ? │ Väittämä 1.1"_cp);
    EXPECT_EQ(back.cursor_col, 3);
    EXPECT_EQ(back.cursor_row, 4);
    EXPECT_EQ(back.row(25), help_row(HELP_PRACTICE_FIRST));

    // The right sign is then taken and the cursor goes on.
    EXPECT_EQ(shot_before_question().char_at(3, 4), '+');
    EXPECT_EQ(shot_before_question().cursor_row, 7);
    EXPECT_EQ(statement(0).user_answer, '+');
    EXPECT_EQ(session.explanation_row, 4);
    EXPECT_EQ(keys.beeps(), 2);  // the refusal and the Esc
}

TEST_F(AnswerTest, WrongSignClearsAnEarlierAnswer) {
    run(SESSION_EACH_ONCE, {'+', EXT(SCAN_UP), '-', KEY_CR, KEY_ESC});
    EXPECT_EQ(statement(0).user_answer, '?');
    EXPECT_EQ(last_shot().char_at(3, 4), '?');
    EXPECT_EQ(last_shot().cursor_row, 4);
}

TEST_F(AnswerTest, ExclamationExplainsAndKeepsTheAnswer) {
    set_explanation(0, "Selitys rivillä yksi\r\nja kaksi"_cp);
    run(SESSION_EACH_ONCE, {'+', EXT(SCAN_UP), '!', KEY_CR, KEY_ESC, yes()});
    const ScreenShot& window_open = keys.shots[3];
    // Asked for, it is no wrong sign.
    EXPECT_EQ(window_open.row(5), "      Selitys rivillä yksi"_cp);
    EXPECT_EQ(window_open.row(6), "      ja kaksi");
    EXPECT_EQ(statement(0).user_answer, '+');
    EXPECT_EQ(shot_before_question().char_at(3, 4), '+');
    EXPECT_EQ(shot_before_question().cursor_row, 4);
    EXPECT_EQ(keys.beeps(), 1);  // only the Esc: asking is no mistake
}

struct LetterCase {
    const char* name;
    int key;
    int position;  // 0: correct '+', 1: correct '-'
    bool taken;
};

class PracticeLetters : public AnswerTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(PracticeLetters, TakenOnlyWhenRight) {
    const LetterCase& c = GetParam();
    std::vector<int> script;
    if (c.position == 1) script.push_back(EXT(SCAN_DOWN));
    script.push_back(c.key);
    if (!c.taken) script.push_back(KEY_CR);  // closes the explanation window
    script.push_back(KEY_ESC);
    if (c.taken) script.push_back(yes());    // a sign given is lost on leaving
    EXPECT_EQ(run(SESSION_EACH_ONCE, script), KEY_ESC);

    char sign = c.position == 0 ? '+' : '-';
    int answer_row = c.position == 0 ? 4 : 7;
    const ScreenShot& page = c.taken ? shot_before_question() : last_shot();
    EXPECT_EQ(statement(c.position).user_answer, c.taken ? sign : '?');
    EXPECT_EQ(page.char_at(3, answer_row), c.taken ? sign : '?');
    EXPECT_EQ(page.cursor_row, c.taken ? answer_row + 3 : answer_row);
    EXPECT_EQ(keys.beeps(), c.taken ? 1 : 2);
    bool explained = false;
    for (const ScreenShot& s : keys.shots) explained |= s.row(25) == help_row(HELP_CONTINUE);
    EXPECT_EQ(explained, !c.taken);
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeLetters, ::testing::Values(
    LetterCase{"plus", '+', 0, true},
    LetterCase{"percent", '%', 0, true},
    LetterCase{"k", 'k', 0, true},
    LetterCase{"K", 'K', 0, true},
    LetterCase{"o", 'o', 0, true},
    LetterCase{"O", 'O', 0, true},
    LetterCase{"minus", '-', 1, true},
    LetterCase{"e", 'e', 1, true},
    LetterCase{"E", 'E', 1, true},
    LetterCase{"v", 'v', 1, true},
    LetterCase{"V", 'V', 1, true},
    LetterCase{"w", 'w', 1, true},
    LetterCase{"W", 'W', 1, true},
    LetterCase{"k_on_a_wrong_statement", 'k', 1, false},
    LetterCase{"w_on_a_right_statement", 'w', 0, false},
    LetterCase{"x_is_refused_in_practice", 'x', 0, false},
    LetterCase{"X_is_refused_in_practice", 'X', 1, false}),
    test::CaseName{});

// ---- Examination ----------------------------------------------------------------------------

TEST_P(AnswerInLanguage, ExaminationTakesAnswersAsTyped) {
    // Page 1 holds all three statements of group 1, in the order drawn.
    EXPECT_EQ(run(SESSION_EXAM, {'+', 'W', 'x', '!', EXT(SCAN_UP), '?', KEY_ESC, yes()}), KEY_ESC);
    ASSERT_GE(session.selection_count, 3);
    EXPECT_EQ(statement(session.selection[0]).user_answer, '+');
    EXPECT_EQ(statement(session.selection[1]).user_answer, '?');
    EXPECT_EQ(statement(session.selection[2]).user_answer, 'X');
    const ScreenShot& s = shot_before_question();
    EXPECT_EQ(s.char_at(3, 4), '+');
    EXPECT_EQ(s.char_at(3, 7), '?');
    EXPECT_EQ(s.char_at(3, 10), 'X');
    EXPECT_EQ(s.cursor_row, 7);
    EXPECT_EQ(keys.shots[4].beeps, 1);  // '!' only beeps, no window
    EXPECT_EQ(keys.shots[4].row(25), help_row(HELP_EXAM_FIRST));
    EXPECT_EQ(keys.beeps(), 2);
}

// ---- Choosing for the paper examination ----------------------------------------------------

TEST_P(AnswerInLanguage, ChoosingMarksOnlyWithX) {
    press({' ', '+', '-', 'x', '!', EXT(SCAN_F10)});
    EXPECT_EQ(run_session(SESSION_CHOOSE), PAGE_EXIT_F10);
    const ScreenShot& intro = keys.shots[0];
    bool intro_shown = false;
    for (int r = 1; r <= 24; ++r) intro_shown |= intro.row(r) == tr(T_CHOOSE_INTRO);
    EXPECT_TRUE(intro_shown);
    EXPECT_EQ(intro.row(25), help_row(HELP_CONTINUE));
    EXPECT_EQ(keys.shots[1].row(25), help_row(HELP_CHOOSE_FIRST));
    EXPECT_EQ(statement(0).user_answer, 'X');  // '+' and '-' beeped in place
    EXPECT_EQ(statement(1).user_answer, '?');
    EXPECT_EQ(keys.beeps(), 4);                // + - ! and the F10
    // The questions that follow have no help line of the run beneath them.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(test::row(r), "") << "row " << r;
}

TEST_F(AnswerTest, ChoosingEndsAtTheIntroductionWithEsc) {
    statement(0).user_answer = 'X';
    EXPECT_EQ(run(SESSION_CHOOSE, {KEY_ESC}), KEY_ESC);
    EXPECT_EQ(keys.shots.size(), 1u);
    EXPECT_EQ(keys.beeps(), 0);
    EXPECT_EQ(statement(0).user_answer, 'X');  // no run, nothing reset
}

// A module without statements: "nothing found", and no marking asked for.
TEST_F(AnswerTest, ChoosingWithNothingFoundAsksNothing) {
    test::clear_fixture_module();
    test::load_fixture_part(PART_REGULATIONS, {{1, 0}});
    EXPECT_EQ(run(SESSION_CHOOSE, {}), PAGE_EXIT_ESC);
    bool intro_shown = false, nothing_said = false;
    for (int r = 1; r <= 24; ++r) {
        intro_shown |= test::row(r) == tr(T_CHOOSE_INTRO);
        nothing_said |= test::row(r) == tr(T_NOTHING_FOUND);
    }
    EXPECT_TRUE(nothing_said);
    EXPECT_FALSE(intro_shown);
}

TEST_F(AnswerTest, ExtendedKeyAtTheIntroductionIsOneKey) {
    EXPECT_EQ(run(SESSION_CHOOSE, {EXT(SCAN_F1), KEY_ESC}), KEY_ESC);
    EXPECT_EQ(keys.beeps(), 1);  // the Esc only; the scan code is not a key on the page
}

// ---- Movement --------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    std::vector<int> script;  // then Esc
    int explanation_row;
    int page;
    int cursor_row;
    int beeps;  // before the Esc
};

class Movement : public AnswerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, EndsOnPageAndStatement) {
    const MoveCase& c = GetParam();
    session.explanation_row = static_cast<int16_t>(c.explanation_row);
    std::vector<int> script = c.script;
    script.push_back(KEY_ESC);
    const bool answered = std::find(script.begin(), script.end(), '+') != script.end();
    if (answered) script.push_back(yes());
    EXPECT_EQ(run(SESSION_EACH_ONCE, script), KEY_ESC);
    const ScreenShot& s = answered ? shot_before_question() : last_shot();
    EXPECT_EQ(s.row(1), heading(c.page));
    EXPECT_EQ(s.cursor_col, 3);
    EXPECT_EQ(s.cursor_row, c.cursor_row);
    EXPECT_EQ(s.beeps, c.beeps);
    EXPECT_EQ(keys.beeps(), c.beeps + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Movement, ::testing::Values(
    MoveCase{"start", {}, 0, 1, 4, 0},
    MoveCase{"enter", {KEY_CR}, 0, 1, 7, 0},
    MoveCase{"tab_and_ctrl_j", {9, 10}, 0, 1, 10, 0},
    MoveCase{"scan_code_28", {EXT(SCAN_ENTER)}, 0, 1, 7, 0},
    MoveCase{"enter_past_the_last_of_a_page", {KEY_CR, KEY_CR, KEY_CR}, 0, 2, 4, 0},
    MoveCase{"enter_on_the_very_last_goes_to_the_last", {EXT(SCAN_END), KEY_CR, KEY_CR}, 0, 3, 7, 1},
    MoveCase{"enter_on_the_very_last_goes_to_the_explained_row", {EXT(SCAN_END), KEY_CR, KEY_CR}, 4, 3, 4, 1},
    MoveCase{"shift_tab_on_first_of_page_3", {EXT(SCAN_END), EXT(SCAN_SHIFT_TAB)}, 0, 2, 7, 0},
    MoveCase{"shift_tab_inside_a_page", {KEY_CR, KEY_CR, EXT(SCAN_SHIFT_TAB)}, 0, 1, 7, 0},
    MoveCase{"shift_tab_on_first_of_page_1", {EXT(SCAN_SHIFT_TAB)}, 7, 1, 4, 1},
    MoveCase{"home_on_page_1", {KEY_CR, EXT(SCAN_HOME)}, 0, 1, 4, 0},
    MoveCase{"home_from_page_3", {EXT(SCAN_END), KEY_CR, EXT(SCAN_HOME)}, 0, 1, 4, 0},
    MoveCase{"pgup_on_page_1", {KEY_CR, EXT(SCAN_PGUP)}, 7, 1, 4, 1},
    MoveCase{"pgup_to_first_of_previous", {EXT(SCAN_END), KEY_CR, EXT(SCAN_PGUP)}, 0, 2, 4, 0},
    MoveCase{"f7_is_pgup", {EXT(SCAN_END), EXT(SCAN_F7)}, 0, 2, 4, 0},
    MoveCase{"pgdn_and_f8", {EXT(SCAN_PGDN), EXT(SCAN_F8)}, 0, 3, 4, 0},
    MoveCase{"pgdn_on_the_last_page", {EXT(SCAN_END), EXT(SCAN_PGDN)}, 0, 3, 7, 1},
    MoveCase{"end_on_the_last_page", {EXT(SCAN_END), EXT(SCAN_END)}, 4, 3, 4, 1},
    MoveCase{"up_and_down", {EXT(SCAN_DOWN), EXT(SCAN_DOWN), EXT(SCAN_UP)}, 0, 1, 7, 0},
    MoveCase{"up_on_the_first", {EXT(SCAN_UP)}, 0, 1, 4, 1},
    MoveCase{"down_on_the_last", {KEY_CR, KEY_CR, EXT(SCAN_DOWN)}, 0, 1, 10, 1},
    MoveCase{"taken_answer_on_the_last_stays", {KEY_CR, KEY_CR, '+'}, 0, 1, 10, 0},
    MoveCase{"keys_without_meaning", {'a', EXT(SCAN_F1), 0x84}, 0, 1, 4, 3}),
    test::CaseName{});

// ---- Leaving and checking a run that holds answers ---------------------------------------------

// Keys: '<' stands for the yes key of the language, '>' for its no.
struct LeaveCase {
    const char* name;
    int type;
    std::vector<int> script;
    int result;
    const char* question;  // on row 25 at the last key but those after it; nullptr: none asked
    int keys_after_question;
};

class LeaveAndCheck : public AnswerTest,
                      public ::testing::WithParamInterface<std::tuple<LeaveCase, LanguageCase>> {};

// Group 1's three statements are page 1 of the examination, groups 2 and 3
// pages 2 and 3: seven statements.
const std::vector<int> ALL_SEVEN = {'+', '+', '+', EXT(SCAN_PGDN), '+', '+', EXT(SCAN_PGDN), '+', '+'};

TEST_P(LeaveAndCheck, AsksOnlyWhenWorkWouldBeLost) {
    const LeaveCase& c = std::get<0>(GetParam());
    console.ui_language = static_cast<int16_t>(std::get<1>(GetParam()).language);
    std::vector<int> script;
    for (int k : c.script) script.push_back(k == '<' ? yes() : k == '>' ? no() : k);
    // Browsing draws at random: every sign '+' makes the first one right.
    if (c.type == SESSION_BROWSE)
        for (int i = 0; i < the_module.statement_count; ++i) statement(i).correct_answer = '+';
    EXPECT_EQ(run(c.type, script), c.result);
    EXPECT_EQ(keys.keys_left(), 0);
    bool asked = false;
    for (const ScreenShot& shot : keys.shots) {
        const std::string bottom = shot.row(25);
        for (const TextPair* q : {&Q_ABANDON_ANSWERS.prompt, &Q_ABANDON_MARKS.prompt, &T_CHECK_UNANSWERED,
                                  &T_CHECK_ONE_UNANSWERED})
            asked |= bottom.find(std::string(tr(*q) + 4, 10)) != std::string::npos;
    }
    EXPECT_EQ(asked, c.question != nullptr);
    if (c.question == nullptr) return;
    std::string question = c.question;
    const size_t at = question.find('%');
    if (at != std::string::npos) question.replace(at, 2, "6");
    const ScreenShot& asking = keys.shots[keys.shots.size() - 1 - c.keys_after_question];
    EXPECT_EQ(asking.row(25), question.substr(0, question.size() - 1));
    EXPECT_EQ(asking.cursor_row, 25);
}

INSTANTIATE_TEST_SUITE_P(Table, LeaveAndCheck, ::testing::Combine(::testing::Values(
    LeaveCase{"exam_esc_with_nothing_answered", SESSION_EXAM, {KEY_ESC}, KEY_ESC, nullptr, 0},
    LeaveCase{"exam_esc_yes", SESSION_EXAM, {'+', KEY_ESC, '<'}, KEY_ESC, Q_ABANDON_ANSWERS.prompt.fi, 0},
    LeaveCase{"exam_esc_esc_is_no", SESSION_EXAM, {'+', KEY_ESC, KEY_ESC, EXT(SCAN_UP), '?', KEY_ESC},
              KEY_ESC, Q_ABANDON_ANSWERS.prompt.fi, 3},
    LeaveCase{"exam_esc_no_keeps_the_page", SESSION_EXAM, {'-', KEY_ESC, '>', EXT(SCAN_UP), '?', KEY_ESC},
              KEY_ESC, Q_ABANDON_ANSWERS.prompt.fi, 3},
    LeaveCase{"exam_f10_with_six_open_no", SESSION_EXAM, {'+', EXT(SCAN_F10), '>', EXT(SCAN_UP), '?', KEY_ESC},
              KEY_ESC, T_CHECK_UNANSWERED.fi, 3},
    LeaveCase{"exam_f10_with_nothing_answered", SESSION_EXAM, {EXT(SCAN_F10), KEY_CR, '>'},
              PAGE_EXIT_F10, nullptr, 0},
    LeaveCase{"practice_esc_with_a_sign", SESSION_EACH_ONCE, {'+', KEY_ESC, '<'}, KEY_ESC, Q_ABANDON_MARKS.prompt.fi, 0},
    LeaveCase{"practice_esc_at_once", SESSION_EACH_ONCE, {KEY_ESC}, KEY_ESC, nullptr, 0},
    LeaveCase{"browsing_never_asks", SESSION_BROWSE, {'+', KEY_ESC}, KEY_ESC, nullptr, 0},
    LeaveCase{"marking_esc_with_a_mark", SESSION_CHOOSE, {KEY_CR, 'X', KEY_ESC, '<'}, KEY_ESC, Q_ABANDON_MARKS.prompt.fi, 0},
    LeaveCase{"marking_f10_never_asks", SESSION_CHOOSE, {KEY_CR, 'X', EXT(SCAN_F10)}, PAGE_EXIT_F10, nullptr, 0}),
    ::testing::Values(LanguageCase{"fi", LANG_FI})),
    [](const ::testing::TestParamInfo<LeaveAndCheck::ParamType>& p) { return std::string(std::get<0>(p.param).name); });

TEST_F(AnswerTest, SwedishQuestions) {
    console.ui_language = LANG_SV;
    EXPECT_EQ(run(SESSION_EXAM, {'+', KEY_ESC, 'N', EXT(SCAN_F10), 'N', KEY_ESC, 'J'}), KEY_ESC);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(keys.shots[2].row(25), "Avbryter jag? Svaren förkastas. J/N"_cp);
    EXPECT_EQ(keys.shots[4].row(25), "6 påståenden obesvarade. Granskar jag? J/N"_cp);
}

TEST_F(AnswerTest, CheckingAllAnsweredAsksNothing) {
    std::vector<int> script = ALL_SEVEN;
    script.insert(script.end(), {EXT(SCAN_F10), KEY_CR, 'E'});
    EXPECT_EQ(run(SESSION_EXAM, script), PAGE_EXIT_F10);
    EXPECT_EQ(keys.keys_left(), 0);
    for (const ScreenShot& shot : keys.shots) EXPECT_EQ(shot.row(25).find("Tarkastanko"), std::string::npos);
}

TEST_F(AnswerTest, OneOpenStatementIsNamedInTheSingular) {
    std::vector<int> script = ALL_SEVEN;
    script.pop_back();
    script.insert(script.end(), {EXT(SCAN_F10), 'E', '?', KEY_ESC, 'K'});
    EXPECT_EQ(run(SESSION_EXAM, script), KEY_ESC);
    EXPECT_EQ(keys.shots[keys.shots.size() - 4].row(25), "1 väittämä vastaamatta. Tarkastanko? K/E"_cp);
}

// ---- Help lines -------------------------------------------------------------------------------

struct HelpCase {
    const char* name;
    int type;
    HelpLine first, middle, last, very_last;
};

class HelpLines : public AnswerTest,
                  public ::testing::WithParamInterface<std::tuple<HelpCase, LanguageCase>> {};

TEST_P(HelpLines, ByPageAndLastStatement) {
    const HelpCase& c = std::get<0>(GetParam());
    console.ui_language = static_cast<int16_t>(std::get<1>(GetParam()).language);
    std::vector<int> script;
    if (c.type == SESSION_CHOOSE) script.push_back(KEY_CR);  // the introduction
    script.insert(script.end(), {EXT(SCAN_PGDN), EXT(SCAN_PGDN), KEY_CR, KEY_ESC});
    EXPECT_EQ(run(c.type, script), KEY_ESC);
    size_t k = c.type == SESSION_CHOOSE ? 1 : 0;
    ASSERT_EQ(keys.shots.size(), k + 4);
    EXPECT_EQ(keys.shots[k].row(25), help_row(c.first));
    EXPECT_EQ(keys.shots[k + 1].row(25), help_row(c.middle));
    EXPECT_EQ(keys.shots[k + 2].row(25), help_row(c.last));
    EXPECT_EQ(keys.shots[k + 3].row(25), help_row(c.very_last));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpLines, ::testing::Combine(::testing::Values(
    HelpCase{"each_once", SESSION_EACH_ONCE, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE,
             HELP_PRACTICE_LAST, HELP_EXAM_LAST_STATEMENT},
    HelpCase{"browse", SESSION_BROWSE, HELP_PRACTICE_FIRST, HELP_PRACTICE_MIDDLE,
             HELP_PRACTICE_LAST, HELP_BROWSE_LAST_STATEMENT},
    HelpCase{"exam", SESSION_EXAM, HELP_EXAM_FIRST, HELP_EXAM_MIDDLE, HELP_EXAM_LAST,
             HELP_EXAM_LAST_STATEMENT},
    HelpCase{"choosing", SESSION_CHOOSE, HELP_CHOOSE_FIRST, HELP_CHOOSE_MIDDLE, HELP_CHOOSE_LAST,
             HELP_CHOOSE_LAST_STATEMENT}),
    BOTH_LANGUAGES),
    test::CaseName{});

struct OnlyPageCase {
    const char* name;
    int type;
    HelpLine only, very_last;
};

class OnlyPageHelp : public test::SessionScreenTest,
                     public ::testing::WithParamInterface<OnlyPageCase> {};

TEST_P(OnlyPageHelp, OnePageRun) {
    const OnlyPageCase& c = GetParam();
    test::load_fixture_part(PART_REGULATIONS, {{1, 2}});
    if (c.type == SESSION_CHOOSE) keys.key(KEY_CR);
    keys.key(KEY_CR);
    keys.key(KEY_ESC);
    EXPECT_EQ(run_session(c.type), KEY_ESC);
    size_t k = c.type == SESSION_CHOOSE ? 1 : 0;
    ASSERT_EQ(keys.shots.size(), k + 2);
    EXPECT_EQ(keys.shots[k].row(25), help_row(c.only));
    EXPECT_EQ(keys.shots[k + 1].row(25), help_row(c.very_last));
}

INSTANTIATE_TEST_SUITE_P(Table, OnlyPageHelp, ::testing::Values(
    OnlyPageCase{"each_once", SESSION_EACH_ONCE, HELP_NEXT_OR_STOP, HELP_EXAM_LAST_STATEMENT},
    OnlyPageCase{"browse", SESSION_BROWSE, HELP_NEXT_OR_STOP, HELP_BROWSE_LAST_STATEMENT},
    OnlyPageCase{"exam", SESSION_EXAM, HELP_EXAM_ONLY, HELP_EXAM_LAST_STATEMENT},
    OnlyPageCase{"choosing", SESSION_CHOOSE, HELP_CHOOSE_ONLY, HELP_CHOOSE_LAST_STATEMENT}),
    test::CaseName{});

// ---- Ending a run ---------------------------------------------------------------------------

TEST_F(AnswerTest, EscAndF3EndWithOneBeep) {
    EXPECT_EQ(run(SESSION_EACH_ONCE, {KEY_ESC}), KEY_ESC);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(run(SESSION_EACH_ONCE, {EXT(SCAN_F3)}), KEY_ESC);
    EXPECT_EQ(keys.beeps(), 2);
    EXPECT_FALSE(screen_shows(tr(T_RESULT_ANSWERED)));
}

TEST_F(AnswerTest, F10InBrowsingShowsNoResults) {
    EXPECT_EQ(run(SESSION_BROWSE, {EXT(SCAN_F10)}), PAGE_EXIT_F10);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_FALSE(screen_shows(tr(T_RESULT_ANSWERED)));
}

TEST_F(AnswerTest, F10InEachOnceShowsResultsWithoutReview) {
    // Two statements unanswered: points are missing, yet no review is offered.
    EXPECT_EQ(run(SESSION_EACH_ONCE, {'+', EXT(SCAN_F10), KEY_CR}), PAGE_EXIT_F10);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_TRUE(screen_shows(tr(T_RESULT_ANSWERED)));
    EXPECT_FALSE(screen_shows(tr(Q_REVIEW.prompt)));
}

TEST_F(AnswerTest, F10InExaminationWithMistakesOffersReview) {
    EXPECT_EQ(run(SESSION_EXAM, {EXT(SCAN_F10), KEY_CR, 'e'}), PAGE_EXIT_F10);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_TRUE(screen_shows(tr(Q_REVIEW.prompt)));
}

// Ctrl-D is F10 wherever F10 ends a run: for terminals that keep F10.
struct FinishCase {
    const char* name;
    int type;
    std::vector<int> script;
    bool results;
};

class FinishKey : public AnswerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishKey, EndsTheRunAsF10Does) {
    const FinishCase& c = GetParam();
    EXPECT_EQ(run(c.type, c.script), PAGE_EXIT_F10);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(screen_shows(tr(T_RESULT_ANSWERED)), c.results);
}

INSTANTIATE_TEST_SUITE_P(Table, FinishKey, ::testing::Values(
    FinishCase{"ctrl_d_checks_an_examination", SESSION_EXAM, {KEY_CTRL_D, KEY_CR, 'e'}, true},
    FinishCase{"ctrl_d_checks_each_once", SESSION_EACH_ONCE, {'+', KEY_CTRL_D, KEY_CR}, true},
    FinishCase{"ctrl_d_finishes_the_marking", SESSION_CHOOSE, {KEY_CR, 'x', KEY_CTRL_D}, false}),
    test::CaseName{});

using ExamRunTest = test::SessionScreenTest;

TEST_F(ExamRunTest, PerfectExaminationOffersNoReview) {
    // One statement a group keeps the draw's order known: '+', then '-'.
    test::load_fixture_part(PART_REGULATIONS, {{1, 1}, {2, 1}});
    statement_index[1].correct_answer = '-';
    keys.keys("+");
    keys.extended(SCAN_PGDN);
    keys.keys("-");
    keys.extended(SCAN_F10);
    keys.key(KEY_CR);
    EXPECT_EQ(run_session(SESSION_EXAM), PAGE_EXIT_F10);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(AnswerTest, EmptySelectionEndsWithOneBeep) {
    reset_module();  // nothing loaded: no part to choose
    EXPECT_EQ(run(SESSION_EACH_ONCE, {}), KEY_ESC);
    EXPECT_EQ(keys.beeps(), 1);
}

TEST_F(AnswerTest, EveryRunStartsUnanswered) {
    for (int i = 0; i < the_module.statement_count; ++i) statement(i).user_answer = 'X';
    run(SESSION_EACH_ONCE, {KEY_ESC});
    for (int i = 0; i < the_module.statement_count; ++i) EXPECT_EQ(statement(i).user_answer, '?') << i;
}

}  // namespace
}  // namespace kt
