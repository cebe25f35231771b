// The load's report: what the load screen's totals, notes and warning are
// drawn from, and how the load ended.
#include <string>

#include "support/case_name.h"
#include "support/module_load_fixture.h"

namespace kt::test {
namespace {

struct ReportCase {
    const char* name;
    std::string regulations;  // "" : no file
    std::string traffic;
    int status;
    // Statements kept in each part, by part number; a part without a file has 0.
    int totals[2];
    const TextPair* note0;  // the note of part 0, nullptr: none
    int lines_cut;
};
// Lets GoogleTest name a failed case briefly instead of dumping the whole file texts.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class Report : public LoadTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(Report, TellsWhatTheScreenShows) {
    const ReportCase& c = GetParam();
    if (!c.regulations.empty()) file("RAMAAR", c.regulations);
    if (!c.traffic.empty()) file("RALIIK", c.traffic);
    // load_module() is called directly here, so the test itself must give the Enter for the
    // prompt.
    board.keys("\r");
    const LoadReport report = load_module(LANG_FI);
    EXPECT_EQ(report.status(), c.status);
    EXPECT_FALSE(report.interrupted);
    EXPECT_FALSE(report.rejected);
    EXPECT_EQ(report.lines_cut, c.lines_cut);
    for (int part = 0; part < 2; ++part) EXPECT_EQ(report.parts[part].total, c.totals[part]) << part;
    EXPECT_STREQ(report.parts[1].note, "");
    if (!c.note0) {
        EXPECT_STREQ(report.parts[0].note, "");
        return;
    }
    // The report holds the text already in the user's language, so the pair goes through tr()
    // before the contents are compared.
    EXPECT_STREQ(report.parts[0].note, tr(*c.note0));
    bool shown = false;
    for (int r = 1; r <= 20; ++r) shown |= window_row(0, r) == report.parts[0].note;
    EXPECT_TRUE(shown) << "the note below the part's total";
}

// A statement too long for its line is shortened but not lost: the case below expects a total of 1
// and lines_cut of 1.
const std::string LONG_LINE = statement(1, 1, repeat_words("sana", 50));

// With sixteen groups of one statement the last group is dropped, so the total is 15 and the note
// is set, but the status is still 1.
INSTANTIATE_TEST_SUITE_P(
    Loads, Report,
    ::testing::Values(
        ReportCase{"both_parts", "K1\n" + plain_groups(2, 3), "K2\n" + plain_groups(1, 4), 3, {6, 4}, nullptr, 0},
        ReportCase{"traffic_missing", "K1\n" + plain_groups(1, 2), "", 1, {2, 0}, nullptr, 0},
        ReportCase{"sixteen_groups", "K1\n" + plain_groups(16, 1), "", 1, {15, 0}, &T_TOO_MANY_GROUPS, 0},
        ReportCase{"a_line_cut", "K1\n" + LONG_LINE, "", 1, {1, 0}, nullptr, 1}),
    CaseName{});

TEST_F(LoadTest, ReportOfADamagedFileSaysRejectedAndNothingMore) {
    std::string image = pack_text("K1\n" + plain_groups(1, 2));
    // Flips one bit of the packed text and leaves the trailer as it was, so the checksum no longer
    // agrees.
    image[5] ^= 0x01;
    raw_file("RAMAAR", image);
    board.keys("\r");
    const LoadReport report = load_module(LANG_FI);
    EXPECT_TRUE(report.rejected);
    EXPECT_EQ(report.status(), LOAD_REJECTED);
    EXPECT_EQ(report.parts[0].total, 0);  // the part's end was never reached
    // A rejected load ends without the prompt, so the Enter given above is still waiting.
    EXPECT_EQ(board.keys_left(), 1);
}

}  // namespace
}  // namespace kt::test
