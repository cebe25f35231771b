// The results screen of the examination in sections on the scripted
// console: a line per section, the total, the note on empty boxes, and the
// verdict in its color with the reasons.
#include <string>
#include <vector>

#include "console/texts.h"
#include "session/session.h"
#include "support/answers.h"
#include "support/module_fixture.h"
#include "support/session_screen.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

using test::answer_right;
using test::answer_wrong;
using test::attr_at;
using test::load_fixture_part;
using test::row_utf8;
using test::select_positions;

// Regulations at 0..24; traffic group index 0 at 25..44, the emergency
// group (index 6) at 45..59.
constexpr int REGULATIONS_FIRST = 0;
constexpr int TRAFFIC_FIRST = 25;
constexpr int SAFETY_FIRST = 45;

class VerdictScreen : public test::SessionScreenTest {
protected:
    void SetUp() override {
        SessionScreenTest::SetUp();
        load_fixture_part(PART_REGULATIONS, {{1, 25}});
        load_fixture_part(PART_TRAFFIC, {{1, 20}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 15}});
        session.session_type = SESSION_SECTIONS;
    }

    // The selection in section order, from the first safety_count of the
    // emergency group; every one answered correctly but the first wrong ones
    // of section 1 and of section 2.
    void answer(int safety_count, int safety_wrong, int regulations_wrong) {
        std::vector<int> positions;
        for (int i = 0; i < safety_count; ++i) positions.push_back(SAFETY_FIRST + i);
        for (int i = 0; i < 25; ++i) positions.push_back(REGULATIONS_FIRST + i);
        for (int i = 0; i < 20; ++i) positions.push_back(TRAFFIC_FIRST + i);
        select_positions(positions);
        for (int p : positions) answer_right(p);
        for (int i = 0; i < safety_wrong; ++i) answer_wrong(SAFETY_FIRST + i);
        for (int i = 0; i < regulations_wrong; ++i) answer_wrong(REGULATIONS_FIRST + i);
    }
};

struct VerdictScreenCase {
    const char* name;
    int language;
    int safety_wrong, regulations_wrong;
    std::vector<std::string> rows;  // from row 1
    int verdict_color;             // of row 11
    const char* help;
};

class VerdictScreens : public VerdictScreen, public ::testing::WithParamInterface<VerdictScreenCase> {};

TEST_P(VerdictScreens, ShowEachSectionTheTotalAndTheVerdict) {
    const VerdictScreenCase& c = GetParam();
    console.ui_language = static_cast<int16_t>(c.language);
    answer(15, c.safety_wrong, c.regulations_wrong);
    keys.key(KEY_CR);
    EXPECT_EQ(show_verdict(), c.safety_wrong + c.regulations_wrong);
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(row_utf8(1 + static_cast<int>(i)), c.rows[i]) << "row " << i + 1;
    EXPECT_EQ(attr_at(1, 11) & 0x0F, c.verdict_color);
    EXPECT_EQ(attr_at(1, 12) & 0x0F, LIGHTGRAY);
    EXPECT_NE(row_utf8(25).find(c.help), std::string::npos);
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, VerdictScreens, ::testing::Values(
    VerdictScreenCase{"finnish_45_with_four_errors_passes", LANG_FI, 4, 11,
        {"Tuloksesi osa osalta", "",
         "1. Hätäliikenne ja turvallisuus  11 / 15 oikein   virheitä 4, sallitaan 4",
         "2. Lait ja määräykset            14 / 25 oikein",
         "3. Radioamatööriliikenne         20 / 20 oikein", "",
         "Yhteensä                         45 / 60 oikein   vaaditaan 45", "",
         "Vastaamatta jätetty väittämä on virhe.", "",
         "HYVÄKSYTTY", ""},
        WHITE, "Enter  Jatka"},
    VerdictScreenCase{"swedish_fails_on_both_rules", LANG_SV, 5, 11,
        {"Ditt resultat del för del", "",
         "1. Nödtrafik och säkerhet        10 / 15 rätt   fel 5, tillåtet 4",
         "2. Lagar och föreskrifter        14 / 25 rätt",
         "3. Amatörradiotrafik             20 / 20 rätt", "",
         "Sammanlagt                       44 / 60 rätt   krävs 45", "",
         "Ett obesvarat påstående är ett fel.", "",
         "UNDERKÄND",
         "   färre än 45 rätt",
         "   fler än fyra fel i delen om nödtrafik och säkerhet", ""},
        LIGHTMAGENTA, "Enter  Fortsätt"},
    VerdictScreenCase{"finnish_fails_on_the_section_alone", LANG_FI, 5, 0,
        {"Tuloksesi osa osalta", "",
         "1. Hätäliikenne ja turvallisuus  10 / 15 oikein   virheitä 5, sallitaan 4",
         "2. Lait ja määräykset            25 / 25 oikein",
         "3. Radioamatööriliikenne         20 / 20 oikein", "",
         "Yhteensä                         55 / 60 oikein   vaaditaan 45", "",
         "Vastaamatta jätetty väittämä on virhe.", "",
         "HYLÄTTY",
         "   yli neljä virhettä hätäliikenne- ja turvallisuusosassa", ""},
        LIGHTMAGENTA, "Enter  Jatka"}),
    test::CaseName{});

TEST_F(VerdictScreen, AShortSectionSaysSo) {
    answer(10, 0, 0);
    keys.key(KEY_CR);
    EXPECT_EQ(show_verdict(), 0);
    EXPECT_EQ(row_utf8(3), "1. Hätäliikenne ja turvallisuus  10 / 10 oikein   virheitä 0, sallitaan 4");
    EXPECT_EQ(row_utf8(4), "   Modulin väittämät eivät riittäneet: 10 / 15");
    EXPECT_EQ(row_utf8(5), "2. Lait ja määräykset            25 / 25 oikein");
    EXPECT_EQ(row_utf8(8), "Yhteensä                         55 / 55 oikein   vaaditaan 45");
    EXPECT_EQ(row_utf8(12), "HYVÄKSYTTY");
}

TEST_F(VerdictScreen, AnExtendedKeyLeavesTheScreenWhole) {
    answer(15, 1, 0);
    keys.key(KEY_EXTENDED);
    keys.key(SCAN_F10);
    EXPECT_EQ(show_verdict(), 1);
    EXPECT_EQ(keys.keys_left(), 0);
}

TEST_F(VerdictScreen, AnEmptySelectionShowsNothing) {
    select_positions({});
    EXPECT_EQ(show_verdict(), 0);
    EXPECT_EQ(row_utf8(1), "");
}

// After F10 the verdict, then the review offer when anything was not
// answered correctly, and the review as after the other examination.
TEST_F(VerdictScreen, TheRunEndsWithTheVerdictAndTheReview) {
    // A sign on the first statement of the run, F10 and yes to checking
    // with the rest open, Enter at the verdict, yes to the review, and Esc
    // on its first statement.
    keys.keys("+");
    keys.extended(SCAN_F10);
    keys.keys("K\rK\x1b");
    EXPECT_EQ(run_session(SESSION_SECTIONS), PAGE_EXIT_F10);
    ASSERT_EQ(keys.shots.size(), 6u);
    const auto& page = keys.shots[0];
    // Section 1 first: the emergency group's page, with the count of answers.
    const std::string total = std::to_string(session.selection_count);
    EXPECT_NE(page.row(1).find("*** V\x84iteryhm\x84 7, sivu 1, vastattu 0/" + total + " ***"),
              std::string::npos);
    EXPECT_NE(keys.shots[1].row(1).find("vastattu 1/" + total + " ***"), std::string::npos);
    const auto& verdict = keys.shots[3];
    EXPECT_EQ(verdict.row(1), "Tuloksesi osa osalta");
    EXPECT_EQ(verdict.row(11).substr(0, 7), "HYL\x8eTTY");
    const auto& review = keys.shots[5];
    EXPECT_EQ(review.row(1), "\xda\xc4\xc4\xc4\xbf");  // the box of the first statement missed
    EXPECT_EQ(review.attr_at(3, 2) & 0x0F, LIGHTCYAN);
    EXPECT_EQ(keys.keys_left(), 0);
}

}  // namespace
}  // namespace kt
