// A special key whose scan code is a letter or a sign is no letter and no
// sign: on the menus, on a page and in the explanation window it beeps,
// once, and changes nothing on the screen. Left (K), End (O), Delete (S), Shift-F5
// (X) and Alt-H (#) each mean something there as characters.
#include <string>
#include <vector>

#include "shell/shell.h"
#include "support/data_fixture.h"
#include "support/program_fixture.h"
#include "support/screen_shots.h"

namespace kt {
namespace {

constexpr int SCAN_SHIFT_F5 = SCAN_SHIFT_F1 + 4;  // 88, X
constexpr int SCAN_ALT_H = 0x23;                  // #

const char* const REGULATIONS_FI =
    "K-M\"1.0\n01000 * Luvat\n01001 + Ensimmäinen väittämä.\n01001 ! Siksi.\n01002 - Toinen väittämä.\n";
const char* const TRAFFIC_FI = "K-L\"1.0\n01000 * Liikenne\n01001 + Liikenteen väittämä.\n";
const char* const REGULATIONS_SV =
    "K-M\"1.0\n01000 * Tillstånd\n01001 + Första påståendet.\n01001 ! Därför.\n01002 - Andra påståendet.\n";
const char* const TRAFFIC_SV = "K-L\"1.0\n01000 * Trafik\n01001 + Trafikens påstående.\n";

enum Place { FINNISH_MENU, SWEDISH_MENU, PAGE, EXPLANATION };

struct SpecialKeyCase {
    const char* name;
    Place place;
    int scan;
};
void PrintTo(const SpecialKeyCase& c, std::ostream* os) { *os << c.name; }

class SpecialKey : public test::ProgramTestWith<test::RecordingBackend>,
                   public ::testing::WithParamInterface<SpecialKeyCase> {
protected:
    int run(const char* language) {
        test::write_data_file(dir.path(), "RAMAAR", REGULATIONS_FI);
        test::write_data_file(dir.path(), "RALIIK", TRAFFIC_FI);
        test::write_data_file(dir.path(), "RABEST", REGULATIONS_SV);
        test::write_data_file(dir.path(), "RATRAF", TRAFFIC_SV);
        const char* args[] = {"ktentti", language};
        return run_program(2, const_cast<char**>(args));
    }
};

// The shot before the special key and the one before the key after it
// show the same screen, one beep apart; then the run ends as usual.
TEST_P(SpecialKey, BeepsAndDoesNothingElse) {
    const SpecialKeyCase& c = GetParam();
    keys.keys("\r");  // past the load screen
    if (c.place != FINNISH_MENU && c.place != SWEDISH_MENU) keys.keys("J1\r");  // each once, the regulations
    if (c.place == EXPLANATION) keys.keys("!");  // why
    const size_t before = c.place == EXPLANATION ? 5 : c.place == PAGE ? 4 : 1;
    keys.extended(c.scan);
    if (c.place == EXPLANATION) keys.key(KEY_ESC);  // closed
    if (c.place != FINNISH_MENU && c.place != SWEDISH_MENU) keys.key(KEY_ESC);  // the run left
    keys.keys("X");
    EXPECT_EQ(run(c.place == SWEDISH_MENU ? "SV" : "SU"), 3);
    EXPECT_EQ(keys.keys_left(), 0);
    ASSERT_GT(keys.shots.size(), before + 1);
    const test::ScreenShot& at_key = keys.shots[before];
    const test::ScreenShot& after = keys.shots[before + 1];
    if (c.place == EXPLANATION) EXPECT_NE(at_key.row(5).find("Siksi."), std::string::npos);
    else if (c.place == PAGE) EXPECT_NE(at_key.row(4).find("? \xb3 Ensimm"), std::string::npos) << at_key.row(4);
    else EXPECT_EQ(at_key.row(3), c.place == SWEDISH_MENU ? "HUVUDMENY" : "P\x8e\x8eVALIKKO");
    EXPECT_EQ(after.beeps, at_key.beeps + 1);
    EXPECT_TRUE(test::same_screen(at_key, after)) << "row 25 after: " << after.row(25);
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialKey, ::testing::Values(
    SpecialKeyCase{"finnish_menu_left", FINNISH_MENU, SCAN_LEFT},
    SpecialKeyCase{"finnish_menu_end_is_no_guidance", FINNISH_MENU, SCAN_END},
    SpecialKeyCase{"finnish_menu_delete_is_no_browsing", FINNISH_MENU, SCAN_DEL},
    SpecialKeyCase{"finnish_menu_shift_f5_does_not_quit", FINNISH_MENU, SCAN_SHIFT_F5},
    SpecialKeyCase{"finnish_menu_alt_h", FINNISH_MENU, SCAN_ALT_H},
    SpecialKeyCase{"swedish_menu_left", SWEDISH_MENU, SCAN_LEFT},
    SpecialKeyCase{"swedish_menu_end", SWEDISH_MENU, SCAN_END},
    SpecialKeyCase{"swedish_menu_delete_is_no_language_switch", SWEDISH_MENU, SCAN_DEL},
    SpecialKeyCase{"swedish_menu_shift_f5_does_not_quit", SWEDISH_MENU, SCAN_SHIFT_F5},
    SpecialKeyCase{"page_left_is_no_k_answer", PAGE, SCAN_LEFT},
    SpecialKeyCase{"page_delete", PAGE, SCAN_DEL},
    SpecialKeyCase{"page_shift_f5_is_no_x_answer", PAGE, SCAN_SHIFT_F5},
    SpecialKeyCase{"page_alt_h_is_no_reference", PAGE, SCAN_ALT_H},
    SpecialKeyCase{"explanation_left", EXPLANATION, SCAN_LEFT},
    SpecialKeyCase{"explanation_end", EXPLANATION, SCAN_END},
    SpecialKeyCase{"explanation_delete", EXPLANATION, SCAN_DEL},
    SpecialKeyCase{"explanation_shift_f5", EXPLANATION, SCAN_SHIFT_F5},
    SpecialKeyCase{"explanation_alt_h_is_no_reference", EXPLANATION, SCAN_ALT_H}),
    test::CaseName{});

}  // namespace
}  // namespace kt
