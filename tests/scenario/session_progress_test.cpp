// The progress screen and the practice it starts: the counts per section,
// the estimate's words, the examinations kept, one group chosen with Tab,
// the record cleared after a yes, and a run of the record's twenty with
// the count right at the first try; and what the other runs leave in the
// record.
#include <string>
#include <vector>

#include "record/record.h"
#include "support/session_screen.h"

namespace kt {
namespace {

using test::ScreenShot;

constexpr int EXT(int scan) { return 0x100 + scan; }

// Regulations: groups 1 and 2 of 15 each. Traffic: seven groups of 5, the
// seventh the emergency group (section 1). Odd statements are right with '+'.
class Progress : public test::SessionScreenTest {
protected:
    void SetUp() override {
        SessionScreenTest::SetUp();
        test::load_fixture_part(PART_REGULATIONS, {{1, 15}, {2, 15}});
        test::load_fixture_part(PART_TRAFFIC, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}});
        reset_record();
        candidate_record.status = RECORD_NO_PLACE;  // kept in memory only
        attach_record(LANG_FI);
        keys.clock = 100 * 24 * 60 * 60;
    }
    void TearDown() override {
        reset_record();
        SessionScreenTest::TearDown();
    }
    void press(const std::vector<int>& script) {
        for (int k : script) {
            if (k >= 0x100) keys.extended(k - 0x100);
            else keys.key(k);
        }
    }
    static bool shows(const ScreenShot& shot, const std::string& text) {
        for (int r = 1; r <= 25; ++r)
            if (shot.row(r).find(text) != std::string::npos) return true;
        return false;
    }
    static std::string row_with(const ScreenShot& shot, const std::string& text) {
        for (int r = 1; r <= 25; ++r)
            if (shot.row(r).find(text) != std::string::npos) return shot.row(r);
        return "";
    }
};

TEST_F(Progress, CountsPerSectionAndTheEstimatesBasis) {
    note_answer(0, true, 1);        // regulations: right long ago, due
    note_answer(1, false, 2);       // wrong: due
    note_answer(31, true, keys.clock);  // traffic group 1: right just now, not due
    note_answer(60, false, 3);      // the emergency group
    press({KEY_ESC});
    show_progress();
    const ScreenShot& s = keys.shots.back();
    EXPECT_EQ(s.row(1), "EDISTYMINEN");
    EXPECT_EQ(row_with(s, "1. H\x84t\x84"), "1. H\x84t\x84liikenne ja turvallisuus    1 / 5            0                1");
    EXPECT_EQ(row_with(s, "2. Lait"), "2. Lait ja m\x84\x84r\x84ykset              2 / 30           1                2");
    EXPECT_EQ(row_with(s, "3. Radio"), "3. Radioamat\x94\x94riliikenne           1 / 30           1                0");
    EXPECT_TRUE(shows(s, "Arvio perustuu 4 n\x84hdyn v\x84itt\x84m\x84n vastauksiin; 61 n\x84kem\x84t\x94nt\x84 on arvauksia."));
    EXPECT_TRUE(shows(s, "Mahdollisuus l\x84p\x84ist\x84 tutkinto nyt: noin 0 %"));
    EXPECT_TRUE(shows(s, "Ei viel\x84 yht\x84\x84n."));
    EXPECT_TRUE(shows(s, "Harjoitellaan: kaikki ryhm\x84t"));
    EXPECT_TRUE(shows(s, "Historiaa ei tallenneta: sille ei ole kansiota."));
    EXPECT_EQ(s.row(25), test::help_row(HELP_PROGRESS));
}

TEST_F(Progress, TheLastFiveExaminationsNewestFirst) {
    for (int i = 1; i <= 7; ++i) {
        const int16_t correct[RECORD_SECTIONS] = {static_cast<int16_t>(i), 20, 15};
        const int16_t size[RECORD_SECTIONS] = {15, 25, 20};
        note_exam(i * 24 * 60 * 60, correct, size, i > 5);
    }
    press({KEY_ESC});
    show_progress();
    const ScreenShot& s = keys.shots.back();
    int row = 0;
    for (int r = 1; r <= 24; ++r)
        if (s.row(r).find("Viimeiset tutkinnot") != std::string::npos) row = r;
    ASSERT_GT(row, 0);
    EXPECT_NE(s.row(row + 1).find("   7/15  20/25  15/20   = 42/60  HYV\x8eKSYTTY"), std::string::npos);
    EXPECT_NE(s.row(row + 5).find("   3/15  20/25  15/20   = 38/60  HYL\x8eTTY"), std::string::npos);
    EXPECT_EQ(s.row(row + 6), "");
}

TEST_F(Progress, TabChoosesOneGroupAfterAnotherAndThenAllAgain) {
    std::vector<int> script;
    for (int i = 0; i < 10; ++i) script.push_back(KEY_TAB);
    script.push_back(KEY_ESC);
    press(script);
    show_progress();
    EXPECT_TRUE(shows(keys.shots[1], "Harjoitellaan: RADIOAMAT\x99\x99RIM\x8e\x8eR\x8eYKSET, V\x84iteryhm\x84 1"));
    EXPECT_TRUE(shows(keys.shots[3], "Harjoitellaan: RADIOAMAT\x99\x99RILIIKENNE, V\x84iteryhm\x84 1"));
    EXPECT_TRUE(shows(keys.shots[9], "Harjoitellaan: RADIOAMAT\x99\x99RILIIKENNE, V\x84iteryhm\x84 7"));
    EXPECT_TRUE(shows(keys.shots[10], "Harjoitellaan: kaikki ryhm\x84t"));
}

TEST_F(Progress, DelClearsTheRecordOnlyAfterYes) {
    note_answer(0, false, 1);
    press({EXT(SCAN_DEL), 'E', EXT(SCAN_DEL), 'K', KEY_ESC});
    show_progress();
    EXPECT_EQ(keys.shots[1].row(25), "Tyhjenn\x84nk\x94 koko historian? K/E");
    EXPECT_TRUE(shows(keys.shots[2], "2. Lait ja m\x84\x84r\x84ykset              1 / 30"));
    EXPECT_TRUE(shows(keys.shots[4], "2. Lait ja m\x84\x84r\x84ykset              0 / 30"));
    EXPECT_EQ(candidate_record.entry_count, 0);
}

TEST_F(Progress, PracticeTakesTheWrongOnesFirstAndCountsTheFirstTries) {
    // Statement 3.1 of traffic (position 40) wrong lately: it comes first,
    // then unseen ones in module order; the run is twenty.
    note_answer(40, false, 5);
    // Enter starts it; on its first page the first statement answered
    // wrong, then right; then F10 to the results.
    press({KEY_CR, '-', KEY_CR, '+', EXT(SCAN_F10), KEY_CR, KEY_ESC});
    show_progress();
    ASSERT_EQ(session.selection_count, PRACTICE_SIZE);
    EXPECT_EQ(session.session_type, SESSION_PRACTICE);
    bool has_the_wrong_one = false;
    for (int i = 0; i < session.selection_count; ++i) has_the_wrong_one |= session.selection[i] == 40;
    EXPECT_TRUE(has_the_wrong_one);
    EXPECT_EQ(session.selection[0], 0);  // in module order on the pages
    // The results: none right at the first try of twenty.
    bool scored = false;
    for (const ScreenShot& s : keys.shots) scored |= shows(s, "Oikein ensimm\x84isell\x84 yrityksell\x84: 0 / 20");
    EXPECT_TRUE(scored);
    // The first try is what the record keeps: wrong.
    ASSERT_NE(entry_at(0), nullptr);
    EXPECT_EQ(entry_at(0)->answered, 1);
    EXPECT_FALSE(last_right(*entry_at(0)));
}

TEST_F(Progress, OneGroupsPracticeTakesOnlyThatGroup) {
    press({KEY_TAB, KEY_TAB, KEY_CR, KEY_ESC, KEY_ESC});
    show_progress();
    EXPECT_EQ(session.selection_count, 15);
    for (int i = 0; i < session.selection_count; ++i) {
        EXPECT_EQ(statement_index[session.selection[i]].part, PART_REGULATIONS);
        EXPECT_EQ(statement_index[session.selection[i]].group_index, 1);
    }
}

// What the other runs leave: practice its first tries, an examination its
// answers when checked, the one in sections its verdict as well.
TEST_F(Progress, AnExaminationLeavesItsAnswersOnlyWhenChecked) {
    press({'+', KEY_ESC, 'K'});
    EXPECT_EQ(run_session(SESSION_SECTIONS), KEY_ESC);
    EXPECT_EQ(candidate_record.entry_count, 0);
    EXPECT_EQ(candidate_record.exam_count, 0);
    press({'+', EXT(SCAN_F10), 'K', KEY_CR, 'E'});
    EXPECT_EQ(run_session(SESSION_SECTIONS), PAGE_EXIT_F10);
    EXPECT_EQ(candidate_record.entry_count, 1);  // the empty boxes are no answers
    ASSERT_EQ(candidate_record.exam_count, 1);
    EXPECT_FALSE(candidate_record.exams[0].passed);
    EXPECT_EQ(candidate_record.exams[0].size[SECTION_SAFETY], 5);  // all the fixture's group holds
}

}  // namespace
}  // namespace kt
