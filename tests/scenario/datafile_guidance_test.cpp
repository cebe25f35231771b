// The guidance viewer: pages from page-break lines, help lines 11 to 14,
// the keys, loading once per language, and the missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "support/linux_only.h"
#include "support/console_rows.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::help_row;

using test::row;

class Guidance : public test::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        window(1, 1, 80, 24);
    }
    // Runs the viewer on a key script. True when it returned by itself;
    // false when it was still waiting for a key as the script ran out, so
    // the screen shows the page it was on.
    bool view(const std::vector<int>& script) {
        for (int k : script) keys.key(k);
        try {
            show_guidance();
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
    int help_on_top() const { return console.help_depth > 0 ? console.help_stack[console.help_depth - 1] : -1; }
    // The page on screen by its first row, and its help line.
    void expect_page(const std::string& first_row, int help) {
        EXPECT_EQ(first_row, row(1));
        EXPECT_EQ(help, help_on_top());
        EXPECT_EQ(help_row(help), row(25));
    }
};

constexpr int ESC = KEY_ESC, ENTER = KEY_CR;
std::vector<int> ext(int scan) { return {0, scan}; }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Guidance, OnePageWithoutBreaks) {
    test::write_data_file(dir.path(), "RAOPAS", "Ensimmäinen rivi\n\nKolmas rivi\n");
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGUP) + ext(SCAN_HOME) + ext(SCAN_F8)));
    EXPECT_EQ(1, datafile.guidance_page_count);
    EXPECT_EQ(3, datafile.guidance_pages[0].lines);
    expect_page("Ensimmäinen rivi"_cp, HELP_GUIDANCE_ONLY);
    EXPECT_EQ("", row(2));  // the empty line is a row of its own
    EXPECT_EQ("Kolmas rivi", row(3));
    EXPECT_EQ(0, keys.beeps());
    EXPECT_EQ(5, console.help_depth);  // one push per drawing, never popped
}

// A zero byte ends its line's text; the lines after it stay on their rows.
TEST_F(Guidance, AZeroByteShiftsNoLaterLine) {
    test::write_raw_file(dir.path(), "RAOPAS", test::image_of(std::string("Eka\0piilossa\r\nToka\r\nKolmas\r\n", 28)));
    EXPECT_FALSE(view({}));
    EXPECT_EQ(3, datafile.guidance_pages[0].lines);
    EXPECT_EQ("Eka", row(1));
    EXPECT_EQ("Toka", row(2));
    EXPECT_EQ("Kolmas", row(3));
}

TEST_F(Guidance, TwoPagesAndTheirHelpLines) {
    test::write_data_file(dir.path(), "RAOPAS", "A\n*\nB\n");
    EXPECT_FALSE(view({}));
    EXPECT_EQ(2, datafile.guidance_page_count);
    expect_page("A", HELP_GUIDANCE_FIRST);
    EXPECT_FALSE(view(ext(SCAN_PGDN)));
    expect_page("B", HELP_GUIDANCE_LAST);
    EXPECT_EQ("", row(2));  // the page-break line takes no room
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGDN)));  // past the last: redrawn
    expect_page("B", HELP_GUIDANCE_LAST);
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGUP)));
    expect_page("A", HELP_GUIDANCE_FIRST);
    EXPECT_FALSE(view(ext(SCAN_PGUP)));  // before the first: redrawn
    expect_page("A", HELP_GUIDANCE_FIRST);
    EXPECT_FALSE(view(ext(SCAN_F8)));
    expect_page("B", HELP_GUIDANCE_LAST);
    EXPECT_FALSE(view(ext(SCAN_F8) + ext(SCAN_F7)));
    expect_page("A", HELP_GUIDANCE_FIRST);
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_HOME)));
    expect_page("A", HELP_GUIDANCE_FIRST);
    EXPECT_EQ(0, keys.beeps());
}

TEST_F(Guidance, TheMiddlePageHasItsOwnHelpLine) {
    test::write_data_file(dir.path(), "RAOPAS", "A\n*\nB\n*tämä ei näy\nC\n");
    EXPECT_FALSE(view(ext(SCAN_PGDN)));
    expect_page("B", HELP_GUIDANCE_MIDDLE);
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGDN)));
    expect_page("C", HELP_GUIDANCE_LAST);
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGDN) + ext(SCAN_HOME)));
    expect_page("A", HELP_GUIDANCE_FIRST);
}

struct PagesCase {
    const char* name;
    const char* text;
    std::vector<int> lines;  // per page shown
};
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.name; }

class PageCount : public Guidance, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(PageCount, SplitsIntoThesePages) {
    const PagesCase& c = GetParam();
    test::write_data_file(dir.path(), "RAOPAS", c.text);
    ASSERT_EQ(LANG_FI, load_guidance());
    ASSERT_EQ(static_cast<int>(c.lines.size()), datafile.guidance_page_count);
    for (size_t p = 0; p < c.lines.size(); ++p)
        EXPECT_EQ(c.lines[p], datafile.guidance_pages[p].lines) << "page " << p + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PageCount,
    ::testing::Values(
        PagesCase{"begins_with_a_break", "*\nA\n", {0, 1}},
        PagesCase{"ends_with_a_break", "A\n*\n", {1}},
        PagesCase{"two_breaks_in_a_row", "A\n*\n*\nB\n", {1, 0, 1}},
        PagesCase{"empty_lines_count", "\n\n*\n\n", {2, 1}},
        PagesCase{"empty_file", "", {}},
        // A fifth page has no room: its lines continue the fourth.
        PagesCase{"fifth_page_goes_on_the_fourth", "1\n*\n2\n*\n3\n*\n4\n*\n5\n*\n6\n", {1, 1, 1, 3}},
        PagesCase{"last_line_without_lf", "A\n*\nB", {1, 1}}),
    test::CaseName{});

TEST_F(Guidance, FifthPageLinesAreShownOnTheFourth) {
    test::write_data_file(dir.path(), "RAOPAS", "1\n*\n2\n*\n3\n*\n4\n*\n5\n");
    EXPECT_FALSE(view(ext(SCAN_PGDN) + ext(SCAN_PGDN) + ext(SCAN_PGDN) + ext(SCAN_PGDN)));
    expect_page("4", HELP_GUIDANCE_LAST);
    EXPECT_EQ("5", row(2));
}

TEST_F(Guidance, BeginsWithABreakShowsAnEmptyFirstPage) {
    test::write_data_file(dir.path(), "RAOPAS", "*\nA\n");
    EXPECT_FALSE(view({}));
    expect_page("", HELP_GUIDANCE_FIRST);
}

TEST_F(Guidance, KeysThatRedrawAndKeysThatBeep) {
    test::write_data_file(dir.path(), "RAOPAS", "A\n*\nB\n");
    EXPECT_FALSE(view(ext(SCAN_PGDN) + std::vector<int>{ENTER} + ext(SCAN_ENTER)));
    expect_page("B", HELP_GUIDANCE_LAST);  // Enter and extended 28 stay on the page
    EXPECT_EQ(0, keys.beeps());
    EXPECT_FALSE(view(ext(SCAN_PGDN) + std::vector<int>{'x', ' ', 'q'} + ext(SCAN_UP) + ext(SCAN_F1) +
                      ext(27) + ext(SCAN_END)));
    expect_page("B", HELP_GUIDANCE_LAST);
    EXPECT_EQ(7, keys.beeps());
}

TEST_F(Guidance, EscAndF3Leave) {
    test::write_data_file(dir.path(), "RAOPAS", "A\n*\nB\n");
    EXPECT_TRUE(view(ext(SCAN_PGDN) + std::vector<int>{ESC}));
    EXPECT_EQ("B", row(1));  // the last page stays until the menu draws
    EXPECT_EQ(0, keys.keys_left());
    EXPECT_TRUE(view(ext(SCAN_F3)));
    EXPECT_EQ(0, keys.keys_left());
    EXPECT_EQ(0, keys.beeps());
}

TEST_F(Guidance, LongPagesShowTheir24FirstLinesWithoutScrolling) {
    std::string text;
    for (int i = 1; i <= 26; ++i) text += "rivi " + std::to_string(i) + "\n";
    test::write_data_file(dir.path(), "RAOPAS", text);
    EXPECT_FALSE(view({}));
    EXPECT_EQ(26, datafile.guidance_pages[0].lines);
    EXPECT_EQ("rivi 1", row(1));
    EXPECT_EQ("rivi 24", row(24));
    EXPECT_EQ(24, wherey());
}

// A line of the full 80 columns fills its row and no more: the next line
// goes on the next row, and on the last row nothing scrolls.
TEST_F(Guidance, FullWidthLinesKeepOneRowEach) {
    std::string rule(80, '=');
    std::string text;
    for (int i = 1; i <= 24; ++i) text += (i % 2 ? rule : "rivi " + std::to_string(i)) + "\n";
    text.replace(text.rfind("rivi 24"), 7, rule);
    test::write_data_file(dir.path(), "RAOPAS", text);
    EXPECT_FALSE(view({}));
    EXPECT_EQ(rule, row(1));
    EXPECT_EQ("rivi 2", row(2));
    EXPECT_EQ(rule, row(23));
    EXPECT_EQ(rule, row(24));
    EXPECT_EQ(help_row(HELP_GUIDANCE_ONLY), row(25));
}

TEST_F(Guidance, LinesAreCutAt80Characters) {
    std::string line(80, 'a');
    test::write_data_file(dir.path(), "RAOPAS", line + "bcd\nnext\n");
    ASSERT_EQ(LANG_FI, load_guidance());
    EXPECT_EQ(line, std::string(datafile.guidance_text));
    EXPECT_STREQ("next", datafile.guidance_text + 81);
}

TEST_F(Guidance, LoadedOncePerLanguage) {
    KT_LINUX_ONLY("a read-only file is removed");
    std::string fi = test::write_data_file(dir.path(), "RAOPAS", "Suomeksi\n");
    test::write_data_file(dir.path(), "RAGUIDE", "På svenska\n");
    EXPECT_TRUE(view({ESC}));
    EXPECT_EQ("Suomeksi", row(1));
    ASSERT_EQ(0, std::remove(fi.c_str()));
    EXPECT_TRUE(view({ESC}));  // the file is not read again
    EXPECT_EQ("Suomeksi", row(1));
    console.ui_language = LANG_SV;
    EXPECT_TRUE(view({ESC}));
    EXPECT_EQ("På svenska"_cp, row(1));
    EXPECT_EQ(LANG_SV, datafile.guidance_language);
}

TEST_F(Guidance, ReadToTheEndMarksTheFileReadOnly) {
    umask(022);
    std::string path = test::write_data_file(dir.path(), "RAOPAS", "A\n");
    ASSERT_EQ(LANG_FI, load_guidance());
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0444, static_cast<int>(st.st_mode & 0777));
}

// More text than the area holds: thirty lines of 80 bytes with their zero,
// a page break among the lines that do not fit.
std::string long_guidance() {
    std::string line(79, 'x'), text;
    for (int i = 0; i < 30; ++i) text += (i == 27 ? "*\n" : "") + line + "\n";
    return text;
}

// What does not fit is dropped, yet the file is read to its end: it is
// tested and marked like any other.
TEST_F(Guidance, FullTextAreaDropsTheRestAndReadsOn) {
    umask(022);
    std::string path = test::write_data_file(dir.path(), "RAOPAS", long_guidance());
    ASSERT_EQ(LANG_FI, load_guidance());
    EXPECT_EQ(1, datafile.guidance_page_count);
    EXPECT_EQ(GUIDANCE_TEXT_SIZE / 80, datafile.guidance_pages[0].lines);
    EXPECT_EQ(NO_FILE, datafile.data_file);
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0444, static_cast<int>(st.st_mode & 0777));
}

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string image);
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class LongGuidanceDamaged : public Guidance, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LongGuidanceDamaged, IsNotShown) {
    test::write_raw_file(dir.path(), "RAOPAS", GetParam().damage(test::pack_text(long_guidance())));
    EXPECT_TRUE(view({}));  // no key is read, no page drawn
    EXPECT_TRUE(datafile.rejected);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ("", row(r)) << "row " << r;
    EXPECT_EQ(-1, datafile.guidance_language);  // nothing of it is kept
    report_rejected_file();  // what the shell shows before it ends the program
    EXPECT_NE(std::string::npos, row(2).find("'RAOPAS' ei ole alkuper"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, LongGuidanceDamaged,
    ::testing::Values(DamageCase{"wrong_sum", [](std::string i) { return i.back() ^= 0x55, i; }},
                      DamageCase{"no_end_byte", [](std::string i) { return i.substr(0, i.size() - 3); }},
                      DamageCase{"changed_late", [](std::string i) { return i[i.size() - 10] = 'y', i; }}),
    test::CaseName{});

TEST_F(Guidance, DamagedFileIsRejectedWithoutAMessageOfItsOwn) {
    std::string image = test::pack_text("A\n");
    image[0] = 'B';
    test::write_raw_file(dir.path(), "RAOPAS", image);
    EXPECT_TRUE(view({}));
    EXPECT_TRUE(datafile.rejected);
    EXPECT_EQ("", row(1));
}

TEST_F(Guidance, MissingFileMessage) {
    EXPECT_TRUE(view({}));  // no key is read
    EXPECT_EQ("Opastustiedosto RAOPAS puuttuu", row(1));
    // The zip is what gives it back where the program came unpacked from one.
    EXPECT_EQ(program_unpacked_from_archive() ? "Pura zip-tiedosto uudelleen." : "Asenna ohjelma uudelleen.",
              row(2));
    EXPECT_EQ(LIGHTMAGENTA, test::attr_at(1, 1) & 0x0F);
    EXPECT_EQ(LIGHTMAGENTA, test::attr_at(1, 2) & 0x0F);
    EXPECT_EQ(LIGHTGRAY, console.current_foreground);
    EXPECT_EQ(std::vector<int>{2500}, keys.waits);
    EXPECT_EQ(-1, datafile.guidance_language);
}

TEST_F(Guidance, MissingSwedishFileKeepsTheFinnishText) {
    test::write_data_file(dir.path(), "RAOPAS", "Suomeksi\n");
    ASSERT_EQ(LANG_FI, load_guidance());
    console.ui_language = LANG_SV;
    EXPECT_TRUE(view({}));
    EXPECT_EQ("Handledningsfilen RAGUIDE saknas", row(1));
    EXPECT_EQ(program_unpacked_from_archive() ? "Packa upp zip-filen på nytt."_cp
                                              : "Installera programmet på nytt."_cp,
              std::string(row(2)));
    EXPECT_EQ(LANG_FI, datafile.guidance_language);
    EXPECT_EQ(1, datafile.guidance_page_count);
    EXPECT_STREQ("Suomeksi", datafile.guidance_pages[0].first_line);
}

// A backspace or a bell in a line is drawn as its character: the rows stay
// where they are and nothing sounds.
TEST_F(Guidance, ControlBytesAreDrawnAsCharacters) {
    const std::string line = std::string("ab") + '\b' + '\b' + 'X' + '\a';
    test::write_raw_file(dir.path(), "RAOPAS", test::pack_text(line + "\n" + line + "\n"));
    EXPECT_FALSE(view({}));
    EXPECT_EQ(line, row(1));
    EXPECT_EQ(line, row(2));
    EXPECT_EQ(0, keys.beeps());
}

}  // namespace
}  // namespace kt
