// The help lines as they read, built from their keys and what the keys do.
#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "console/texts.h"
#include "support/case_name.h"

namespace kt {
namespace {

std::string text_of(const HelpLineRow& line, int language) {
    char text[HELP_TEXT_MAX + 1];
    help_text(line, language, text);
    return text;
}

struct LineCase {
    const char* name;
    HelpLine line;
    const char* fi;
    const char* sv;
};

class HelpLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(HelpLines, ReadAsEver) {
    const LineCase& c = GetParam();
    EXPECT_EQ(text_of(HELP_LINES[c.line], LANG_FI), c.fi);
    EXPECT_EQ(text_of(HELP_LINES[c.line], LANG_SV), c.sv);
}

INSTANTIATE_TEST_SUITE_P(Table, HelpLines, ::testing::Values(
    LineCase{"empty", HELP_EMPTY, "", ""},
    LineCase{"continue", HELP_CONTINUE, "Enter  Jatka", "Enter  Fortsätt"_cp},
    LineCase{"interrupt", HELP_INTERRUPT, "Esc  Keskeytä"_cp, "Esc  Avbryt"},
    LineCase{"next_or_stop", HELP_NEXT_OR_STOP, "Enter  Seuraava │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ Esc  Avbryt"_cp},
    LineCase{"practice_first", HELP_PRACTICE_FIRST,
             "Enter  Seuraava │ PgDn  Seuraava sivu │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgDn  Följande sida │ Esc  Avbryt"_cp},
    LineCase{"practice_middle", HELP_PRACTICE_MIDDLE,
             "Enter  Seuraava │ PgDn  Seur. sivu │ PgUp  Edell. sivu │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgDn  Följ. sida │ PgUp  Föreg. sida │ Esc  Avbryt"_cp},
    LineCase{"practice_last", HELP_PRACTICE_LAST,
             "Enter  Seuraava │ PgUp  Edellinen sivu │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgUp  Föregående sida │ Esc  Avbryt"_cp},
    LineCase{"exam_only", HELP_EXAM_ONLY, "Enter  Seuraava │ F10/^D  Tarkasta │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ F10/^D  Granska │ Esc  Avbryt"_cp},
    LineCase{"exam_first", HELP_EXAM_FIRST,
             "Enter  Seuraava │ PgDn  Seuraava sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgDn  Följande sida │ F10/^D  Granska │ Esc  Avbryt"_cp},
    LineCase{"exam_middle", HELP_EXAM_MIDDLE,
             "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10 Tarkasta │Esc Keskeytä"_cp,
             "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10/^D Granska │Esc  Avbryt"_cp},
    LineCase{"exam_last", HELP_EXAM_LAST,
             "Enter  Seuraava │ PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgUp  Föregående sida │ F10/^D  Granska │ Esc  Avbryt"_cp},
    LineCase{"guidance_only", HELP_GUIDANCE_ONLY, "Esc  Paluu valikkoon", "ESC  Tillbaka till menyn"},
    LineCase{"guidance_first", HELP_GUIDANCE_FIRST, "Esc  Paluu valikkoon │ PgDn  Seuraava sivu"_cp,
             "Esc  Tillbaka till menyn │ PgDn  Nästa sida"_cp},
    LineCase{"guidance_middle", HELP_GUIDANCE_MIDDLE,
             "Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu"_cp,
             "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"_cp},
    LineCase{"guidance_last", HELP_GUIDANCE_LAST, "Esc  Paluu valikkoon │ PgUp  Edellinen sivu"_cp,
             "Esc  Tillbaka till menyn │ PgUp Föregående sida"_cp},
    LineCase{"reference", HELP_REFERENCE, "Enter  Poista näytöstä viitenumero"_cp,
             "Enter  Avlägsna referensnumret från bildskärmen"_cp},
    LineCase{"exam_last_statement", HELP_EXAM_LAST_STATEMENT,
             "PgUp  Edellinen sivu │ F10/^D  Tarkasta │ Esc  Keskeytä"_cp,
             "PgUp  Föregående sida │ F10/^D  Granska │ Esc  Avbryt"_cp},
    LineCase{"choose_only", HELP_CHOOSE_ONLY, "Enter  Seuraava │ F10/^D  Valmis │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ F10/^D  Färdigt │ Esc  Avbryt"_cp},
    LineCase{"choose_first", HELP_CHOOSE_FIRST,
             "Enter  Seuraava │ PgDn  Seuraava sivu │ F10/^D  Valmis │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgDn  Följande sida │ F10/^D  Färdigt │ Esc  Avbryt"_cp},
    LineCase{"choose_middle", HELP_CHOOSE_MIDDLE,
             "Enter Seuraava │PgDn Seur. sivu │PgUp Edell. sivu │F10/^D Valmis │Esc Keskeytä"_cp,
             "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10/^D Färdigt │Esc  Avbryt"_cp},
    LineCase{"choose_last", HELP_CHOOSE_LAST,
             "Enter  Seuraava │ PgUp  Edellinen sivu │ F10/^D  Valmis │ Esc  Keskeytä"_cp,
             "Enter  Nästa │ PgUp  Föregående sida │ F10/^D  Färdigt │ Esc  Avbryt"_cp},
    LineCase{"choose_last_statement", HELP_CHOOSE_LAST_STATEMENT,
             "PgUp  Edellinen sivu │ F10/^D  Valmis │ Esc  Keskeytä"_cp,
             "PgUp  Föregående sida │ F10/^D  Färdigt │ Esc  Avbryt"_cp},
    LineCase{"file_name", HELP_FILE_NAME, "Nimi, joka päättyy .pdf, antaa PDF-tiedoston"_cp,
             "Ett namn som slutar på .pdf ger en PDF-fil"_cp},
    // F10 ends browsing without a check, and the line says so.
    LineCase{"browse_last_statement", HELP_BROWSE_LAST_STATEMENT,
             "PgUp  Edellinen sivu │ F10/^D  Lopeta │ Esc  Keskeytä"_cp,
             "PgUp  Föregående sida │ F10/^D  Sluta │ Esc  Avbryt"_cp},
    LineCase{"progress", HELP_PROGRESS,
             "Enter  Harjoittele │ Tab  Ryhmä │ Del  Tyhjennä historia │ Esc  Paluu valikkoon"_cp,
             "Enter  Öva │ Tab  Grupp │ Del  Rensa historiken │ Esc  Tillbaka till menyn"_cp},
    LineCase{"screen_page", HELP_SCREEN_PAGE, "Enter  Seuraava sivu │ Esc  Lopeta"_cp,
             "Enter  Följande sida │ Esc  Sluta"_cp}),
    test::CaseName{});

TEST(HelpLines, EveryLineHasItsCase) {
    EXPECT_EQ(HELP_LINE_COUNT, 26) << "a new line needs its row in the table above";
}

// A line kept as written says what its entries say, only spaced otherwise.
std::string squeezed(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(HelpLines, WrittenTextsNameTheirEntries) {
    for (const HelpLineRow& line : HELP_LINES)
        for (int language : {LANG_FI, LANG_SV}) {
            if (!line.written[language]) continue;
            HelpLineRow built = line;
            built.written = {nullptr, nullptr};
            EXPECT_EQ(squeezed(line.written[language]), squeezed(text_of(built, language)))
                << line.written[language];
        }
}

// The rule on lines made up for it: shorter labels first, then fewer entries.
constexpr TextPair LONG_ACTION{"Pitkä toiminnon nimi tässä"_cp, "Ett långt namn på det"_cp};
constexpr TextPair SHORT_ACTION{"Lyhyt nimi", "Kort namn"};
constexpr HelpEntry LAST_ENTRY{{KEY_ESC, "Esc", nullptr}, {"Loppu", "Slut"}};

struct RuleCase {
    const char* name;
    const char* key_label;  // its short label is "A"
    int entries;            // before the last
    const char* fi;
};

class HelpRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HelpRule, FitsIntoARow) {
    const RuleCase& c = GetParam();
    HelpLineRow line;
    for (int i = 0; i < c.entries; ++i) line.entries[i] = {{'A', c.key_label, "A"}, LONG_ACTION, SHORT_ACTION};
    line.entries[c.entries] = LAST_ENTRY;
    line.count = static_cast<int8_t>(c.entries + 1);
    const std::string text = text_of(line, LANG_FI);
    EXPECT_EQ(text, c.fi);
    EXPECT_LE(text.size(), static_cast<size_t>(SCREEN_COLS - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, HelpRule, ::testing::Values(
    RuleCase{"wide_when_it_fits", "AAAA", 1, "AAAA  Pitkä toiminnon nimi tässä │ Esc  Loppu"_cp},
    RuleCase{"short_actions", "AAAA", 3,
             "AAAA  Lyhyt nimi │ AAAA  Lyhyt nimi │ AAAA  Lyhyt nimi │ Esc  Loppu"_cp},
    RuleCase{"tight", "AAAA", 4,
             "AAAA Lyhyt nimi │AAAA Lyhyt nimi │AAAA Lyhyt nimi │AAAA Lyhyt nimi │Esc Loppu"_cp},
    RuleCase{"short_keys", "AAAAAAAAAA", 4, "A Lyhyt nimi │A Lyhyt nimi │A Lyhyt nimi │A Lyhyt nimi │Esc Loppu"_cp}),
    test::CaseName{});

TEST(HelpRule, LeavesOutEntriesBeforeTheLastWhenNothingElseFits) {
    HelpLineRow line;
    constexpr HelpEntry WIDE{{'W', "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", nullptr}, {"x", "x"}};
    line.entries[0] = line.entries[1] = line.entries[2] = WIDE;
    line.entries[3] = LAST_ENTRY;
    line.count = 4;
    const std::string wide(30, 'W');
    EXPECT_EQ(text_of(line, LANG_FI), wide + " x \xb3" + wide + " x \xb3" "Esc Loppu");
}

}  // namespace
}  // namespace kt
