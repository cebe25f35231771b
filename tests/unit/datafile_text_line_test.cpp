// Building text lines: joining the lines of an item, hyphen joining,
// breaking at blanks at both line widths, lost text and over-long words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::CaseName;

struct Built {
    char marker;
    std::string text;  // UTF-8
    int group = -1;    // -1: not checked
    int statement = -1;
};

std::ostream& operator<<(std::ostream& os, const Built& b) {
    return os << "'" << b.marker << "' \"" << b.text << "\" " << b.group << "/" << b.statement;
}

bool operator==(const Built& a, const Built& b) {
    return a.marker == b.marker && a.text == b.text &&
           (a.group < 0 || b.group < 0 || a.group == b.group) &&
           (a.statement < 0 || b.statement < 0 || a.statement == b.statement);
}

class TextLines : public test::DataFileTest {
protected:
    // Every text line of a file packed from source, at the given width.
    std::vector<Built> build(const std::string& source, int width) {
        datafile.text_line.line_width = static_cast<int16_t>(width);
        // A file of its own each time: a good read marks the last one
        // read-only, which an ordinary user cannot write over.
        std::string name = "TEXT" + std::to_string(++files_built_);
        test::write_data_file(dir.path(), name, source);
        EXPECT_EQ(0, open_statement_file(name.c_str()));
        clear_source_line();
        std::vector<Built> lines;
        int n;
        while ((n = read_text_line()) != -1) {
            EXPECT_EQ(n, datafile.text_line.length);
            EXPECT_EQ(static_cast<size_t>(n), std::strlen(datafile.text_line.text));
            EXPECT_GE(n, 1);
            EXPECT_LE(n, width);
            lines.push_back({static_cast<char>(datafile.text_line.marker),
                             unpack_data(reinterpret_cast<const uint8_t*>(datafile.text_line.text), n),
                             datafile.line_group_number, datafile.line_statement_number});
            if (lines.size() > 100) break;  // a runaway would never end
        }
        EXPECT_EQ(-1, read_text_line());
        return lines;
    }

private:
    int files_built_ = 0;
};

struct JoinCase {
    const char* name;
    const char* source;  // UTF-8 lines of a file
    std::vector<Built> lines;
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class Joining : public TextLines, public ::testing::WithParamInterface<std::tuple<JoinCase, int>> {};

TEST_P(Joining, GivesTheseTextLines) {
    const auto& [c, width] = GetParam();
    EXPECT_EQ(c.lines, build(c.source, width));
    EXPECT_EQ(0, keys.beeps());
    EXPECT_EQ(0, datafile.lines_cut_in_load);
}

// Cases that fit within 67 characters, and so come out alike at 83.
INSTANTIATE_TEST_SUITE_P(
    BothWidths, Joining,
    ::testing::Combine(
        ::testing::Values(
            JoinCase{"radio_amatoori", "01001 + radio-\namatööri\n", {{'+', "radioamatööri", 1, 1}}},
            JoinCase{"paa_toksen", "01001 + pää-\ntöksen\n", {{'+', "päätöksen"}}},
            JoinCase{"kuk_ka", "01001 + kuk-\nka\n", {{'+', "kukka"}}},
            JoinCase{"linja_auto_same_vowel", "01001 + linja-\nauto\n", {{'+', "linja-auto"}}},
            JoinCase{"kauko_ohjaus_same_vowel", "01001 + kauko-\nohjaus\n", {{'+', "kauko-ohjaus"}}},
            JoinCase{"cw_lahetys_capital_before", "01001 + CW-\nlähetys\n", {{'+', "CW-lähetys"}}},
            JoinCase{"capital_after_hyphen_stays", "01001 + etelä-\nSuomi\n", {{'+', "etelä-Suomi"}}},
            JoinCase{"digit_after_hyphen_stays", "01001 + taajuus-\n144\n", {{'+', "taajuus-144"}}},
            JoinCase{"different_vowels_join", "01001 + kesä-\nillan\n", {{'+', "kesäillan"}}},
            JoinCase{"sana_blank_hyphen", "01001 + sana -\ntoinen\n", {{'+', "sana -toinen"}}},
            JoinCase{"one_character_line", "01001 + a\nb\n", {{'+', "ab"}}},
            JoinCase{"pieces_joined_by_one_blank", "01002 - yksi\n  kaksi\nkolme\n",
                     {{'-', "yksi kaksi kolme", 1, 2}}},
            JoinCase{"empty_line_changes_nothing", "01001 + yksi\nkaksi\n\n   \nkolme\n",
                     {{'+', "yksi kaksi kolme"}}},
            JoinCase{"header_never_joins", "01001 + yksi\n01002 - kaksi\n02001 * Ryhmä\n03004 ! Selitys\n",
                     {{'+', "yksi", 1, 1}, {'-', "kaksi", 1, 2}, {'*', "Ryhmä", 2, 1},
                      {'!', "Selitys", 2, 1}}},
            JoinCase{"empty_header_is_skipped", "01001 + yksi\n01002 +\nkaksi\n",
                     {{'+', "yksi kaksi", 1, 1}}},
            JoinCase{"continuation_before_any_header", "alku\n01001 + väite\n",
                     {{' ', "alku"}, {'+', "väite"}}},
            JoinCase{"tabs_inside_kept", "01001 + a\t\tb\t\n", {{'+', "a\t\tb"}}}),
        ::testing::Values(SCREEN_LINE_WIDTH, WORD_LINE_WIDTH)),
    CaseName{});

std::string words(int count, const char* word) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(word);
    return s;
}

struct BreakCase {
    const char* name;
    int width;
    std::string source;
    std::vector<Built> lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class Breaking : public TextLines, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Breaking, GivesTheseTextLines) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(c.lines, build(c.source, c.width));
}

const std::string X60(60, 'x');
const std::string X66(66, 'x');
const std::string X82(82, 'x');

INSTANTIATE_TEST_SUITE_P(
    Widths, Breaking,
    ::testing::Values(
        // 20 words of four letters are 99 characters: 13 words fit into 67, 16 into 83.
        BreakCase{"hundred_characters_at_67", 67, "04005 + " + words(20, "abcd") + "\n",
                  {{'+', words(13, "abcd"), 4, 5}, {' ', words(7, "abcd"), 4, 5}}},
        BreakCase{"hundred_characters_at_83", 83, "04005 + " + words(20, "abcd") + "\n",
                  {{'+', words(16, "abcd"), 4, 5}, {' ', words(4, "abcd"), 4, 5}}},
        BreakCase{"exactly_the_width_at_67", 67, "01001 + " + X66 + "y\nz\n",
                  {{'+', X66 + "y"}, {' ', "z"}}},
        BreakCase{"next_word_does_not_fit_blank_removed", 67, "01001 + " + X60 + "\nabcdefgh\n",
                  {{'+', X60}, {' ', "abcdefgh"}}},
        BreakCase{"next_word_fits_exactly", 67, "01001 + " + X60 + "\nabcdef\n",
                  {{'+', X60 + " abcdef"}}},
        // The first 67 characters end in a word; the blank after them is
        // dropped, the second blank begins the next line.
        BreakCase{"two_blanks_at_the_break", 67,
                  "01001 + " + X60 + " abcdef  " + std::string(10, 'y') + "\n",
                  {{'+', X60 + " abcdef"}, {' ', " " + std::string(10, 'y')}}},
        BreakCase{"two_blanks_inside_the_room", 67, "01001 + " + X60 + "  " + std::string(10, 'y') + "\n",
                  {{'+', X60}, {' ', std::string(10, 'y')}}},
        // The blank before the word that does not fit lies 17 places back.
        BreakCase{"break_found_far_back", 67, "01001 + " + std::string(50, 'x') + " " + std::string(20, 'w') + "\n",
                  {{'+', std::string(50, 'x')}, {' ', std::string(20, 'w')}}},
        BreakCase{"hyphen_at_end_of_full_line_stays", 67,
                  "01001 + " + X60 + " abcde-\nfgh\n", {{'+', X60 + " abcde-"}, {' ', "fgh"}}},
        BreakCase{"hyphen_joins_only_within_a_line", 67,
                  "01001 + " + X60 + " ab-\ncdefgh\n", {{'+', X60 + " ab-"}, {' ', "cdefgh"}}},
        BreakCase{"word_filling_83", 83, "01001 + " + X82 + "y\n", {{'+', X82 + "y"}}},
        BreakCase{"continuation_at_83", 83, "01001 + " + X66 + "\nabcdefgh\n",
                  {{'+', X66 + " abcdefgh"}}},
        // A word longer than the line is cut at the width, and the reading goes on.
        BreakCase{"overlong_word_cut_at_67", 67, "01001 + " + std::string(150, 'z') + " loppu\n01002 - seuraava\n",
                  {{'+', std::string(67, 'z'), 1, 1}, {' ', std::string(67, 'z'), 1, 1},
                   {' ', std::string(16, 'z') + " loppu", 1, 1}, {'-', "seuraava", 1, 2}}},
        BreakCase{"overlong_word_after_a_short_one", 67, "01001 + ab " + std::string(70, 'z') + "\n",
                  {{'+', "ab"}, {' ', std::string(67, 'z')}, {' ', "zzz"}}},
        BreakCase{"overlong_word_at_83", 83, "01001 + " + std::string(90, 'z') + "\n",
                  {{'+', std::string(83, 'z')}, {' ', std::string(7, 'z')}}},
        // Blanks alone before a word that fills a line make no empty text line.
        BreakCase{"blanks_before_a_long_word", 67, "01001 + " + X60 + std::string(10, ' ') + X66 + "\n",
                  {{'+', X60}, {' ', X66}}}),
    CaseName{});

// A body line of 250 characters loses its end: three beeps, and it is counted.
TEST_F(TextLines, CutBodyLineBeepsThreeTimesAndIsCounted) {
    std::string source = "01001 + " + words(50, "abcd") + "\n01002 - seuraava\n";  // 8 + 249
    std::vector<Built> lines = build(source, SCREEN_LINE_WIDTH);
    std::string kept;
    for (const Built& b : lines)
        if (b.marker != '-') kept += (kept.empty() ? "" : " ") + b.text;
    EXPECT_EQ(std::string(source, 8, 192), kept);  // only the first 200 characters of the line
    EXPECT_EQ((Built{'-', "seuraava"}), lines.back());
    EXPECT_EQ(1, datafile.lines_cut_in_load);
    EXPECT_EQ(3, keys.beeps());
    EXPECT_EQ((std::vector<int>{50, 50, 50, 50, 50}), keys.waits);  // beep, 50 ms, beep, 50 ms, beep
}

TEST_F(TextLines, EmptyFileGivesNoLine) {
    EXPECT_TRUE(build("", SCREEN_LINE_WIDTH).empty());
    EXPECT_TRUE(build("\n\n   \n01001 +\n", SCREEN_LINE_WIDTH).empty());
}

// Random items of words, blanks and hyphens, at both widths: the building
// always ends, every line fits, and no letter is lost or moved.
TEST_F(TextLines, RandomTextKeepsEveryLetterInOrder) {
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 40; ++round) {
        std::string source, letters;
        int body_lines = 1 + static_cast<int>(next(12));
        for (int l = 0; l < body_lines; ++l) {
            std::string line = l == 0 || next(4) == 0 ? "01001 + " : "";
            int pieces = static_cast<int>(next(15));
            for (int p = 0; p < pieces && line.size() < 180; ++p) {
                unsigned kind = next(10);
                if (kind < 2) {
                    line += std::string(1 + next(3), ' ');
                } else if (kind < 3) {
                    line += '-';
                } else {
                    unsigned length = next(5) == 0 ? 1 + next(100) : 1 + next(12);
                    for (unsigned i = 0; i < length && line.size() < 190; ++i) {
                        char c = static_cast<char>("aeiksty"[next(7)]);
                        line += c;
                        letters += c;
                    }
                }
            }
            source += line + "\n";
        }
        for (int width : {SCREEN_LINE_WIDTH, WORD_LINE_WIDTH}) {
            SCOPED_TRACE(source);
            std::string got;
            for (const Built& b : build(source, width))
                for (char c : b.text)
                    if (c != ' ' && c != '-') got += c;
            EXPECT_EQ(letters, got);
        }
    }
}

// ---- The character classes of the hyphen rule ---------------------------------

TEST(HyphenRule, LowerLettersAndVowelsOfCodePage437) {
    std::string lower, vowels;
    for (int c = 0; c < 256; ++c) {
        if (is_lower_letter(c)) lower += static_cast<char>(c);
        if (is_vowel(c)) vowels += static_cast<char>(c);
    }
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz\x81\x84\x86\x94", lower);
    EXPECT_EQ("aeiouy\x81\x84\x86\x94", vowels);
}

TEST(HyphenRule, JoinsWhenBothSidesAreLowerAndNotTheSameVowel) {
    struct Row {
        const char* text;  // the character before the hyphen, the hyphen, the next one
        bool joins;
    } rows[] = {
        {"o-a", true}, {"a-a", false}, {"\x84-\x84", false}, {"\x84-a", true}, {"k-k", true},
        {"W-l", false}, {"a-L", false}, {"a-1", false}, {" -t", false}, {"a-\x8e", false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.joins, hyphen_joins(r.text)) << r.text;
}

}  // namespace
}  // namespace kt
