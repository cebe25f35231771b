// The bundled sample module, read by the program's own loader: both parts
// load whole in both languages, the Finnish and the Swedish files pair up
// statement by statement, every group gives the examination enough to draw
// from, every text fits the screen and the paper layout, and the guidance
// texts fit their viewer.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "module/module.h"
#include "session/session.h"
#include "support/data_fixture.h"
#include "support/fresh_state.h"
#include "support/platform_testing.h"

namespace kt::test {
namespace {

const char* const DATA_NAMES[] = {"RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE"};

std::string source_of(const char* name) {
    return read_whole(std::string(KT_SOURCE_DIR) + "/data/" + name + ".txt");
}

// The texts a load must never print over the sample module.
const TextPair* const LOAD_COMPLAINTS[] = {
    &T_EXPLANATION_DROPPED, &T_TOO_MANY_GROUPS, &T_TEXT_STORE_FULL, &T_FILE_MISSING,
};

bool screen_shows(const char* text) {
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        if (row(r).find(text) != std::string::npos) return true;
    return false;
}

// The lines of a stored text (separated by CR LF); an empty text has one
// empty line.
std::vector<std::string> lines_of(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* p = text; *p; ++p) {
        if (p[0] == '\r' && p[1] == '\n') {
            lines.emplace_back();
            ++p;
        } else {
            lines.back() += *p;
        }
    }
    return lines;
}

// What must be the same in both languages: the parts' module codes, the group
// numbers, and per statement its group, number and correct answer.
struct Shape {
    std::string identifier[2];
    std::vector<int> group_numbers[2];
    std::vector<std::tuple<int, int, int, char>> statements;
};

Shape shape_of_loaded_module() {
    Shape s;
    for (int part = 0; part < 2; ++part) {
        s.identifier[part] = the_module.part_identifier[part];
        for (int g = 0; g < the_module.group_count[part]; ++g)
            s.group_numbers[part].push_back(the_module.group_table[part][g].group_number);
    }
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        s.statements.emplace_back(r.part, r.group_index, r.statement_number, r.correct_answer);
    }
    return s;
}

class SampleModule : public ScriptedTest {
protected:
    TempDir dir;

    // The sources are packed here as the build packs them, so the test does
    // not depend on the packing step having run, and the loader's marking
    // of good files read-only leaves the build's own files alone.
    void SetUp() override {
        test::ScriptedTest::SetUp();
        reset_platform();
        reset_console();
        reset_datafile();
        reset_module();
        for (const char* name : DATA_NAMES) write_data_file(dir.path(), name, source_of(name));
        search_only(dir.path());
    }
    void TearDown() override {
        reset_module();
        reset_datafile();
        reset_console();
        reset_platform();
        test::ScriptedTest::TearDown();
    }

    int load(int language, int width = SCREEN_LINE_WIDTH) {
        console.ui_language = static_cast<int16_t>(language);
        console.text_language = static_cast<int16_t>(language);
        keys.keys("\r");
        return reload_module(language, width).status();
    }
};

struct LoadCase {
    const char* name;
    int language;
    int width;
};

// Names a failing case in gtest's messages instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class SampleModuleLoad : public SampleModule, public ::testing::WithParamInterface<LoadCase> {};

// Everything in the files reaches the module: both parts, no lost text, no
// dropped explanation, no group or store overflow.
TEST_P(SampleModuleLoad, BothPartsLoadWhole) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(3, load(c.language, c.width));
    EXPECT_EQ(0, datafile.lines_cut_in_load);
    for (const TextPair* complaint : LOAD_COMPLAINTS)
        EXPECT_FALSE(screen_shows((*complaint)[c.language])) << (*complaint)[c.language];
    for (int part = 0; part < 2; ++part) {
        EXPECT_GT(the_module.part_file_length[part], 0);
        EXPECT_GT(std::strlen(the_module.part_version[part]), 0u) << "part " << part;
    }
}

// Every line of every text fits the line width of the load, and every
// statement, with its explanation, fits one page of the session.
TEST_P(SampleModuleLoad, EveryTextFitsItsLayout) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(3, load(c.language, c.width));
    auto check_lines = [&](const char* text, const std::string& what) {
        for (const std::string& line : lines_of(text))
            EXPECT_LE(line.size(), static_cast<size_t>(c.width)) << what << ": " << line;
    };
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        std::string what = "part " + std::to_string(r.part) + " group " +
                           std::to_string(the_module.group_table[r.part][r.group_index].group_number) +
                           " statement " + std::to_string(r.statement_number);
        ASSERT_NE(nullptr, r.text) << what;
        EXPECT_GT(std::strlen(r.text), 0u) << what;
        check_lines(r.text, what);
        // A wrong answer in practice opens the explanation: every statement
        // of the sample has one.
        ASSERT_NE(nullptr, r.explanation) << what;
        EXPECT_GT(std::strlen(r.explanation), 0u) << what;
        check_lines(r.explanation, what + " explanation");
        int rows = r.line_count + 1 < 3 ? 3 : r.line_count + 1;
        EXPECT_LE(rows, PAGE_ROW_BUDGET) << what;
    }
}

// Titles are cut to GROUP_TITLE_MAX characters in the store itself when the
// load screen shows them. The group's first statement was stored directly
// after its title, so an uncut title ends right where that statement
// begins; a cut one leaves the rest of its text in between.
TEST_P(SampleModuleLoad, EveryGroupHasAWholeTitle) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(3, load(c.language, c.width));
    int first = 0;
    for (int part = 0; part < 2; ++part) {
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            const GroupEntry& group = the_module.group_table[part][g];
            SCOPED_TRACE("part " + std::to_string(part) + " group " + std::to_string(group.group_number));
            ASSERT_NE(nullptr, group.title);
            size_t length = std::strlen(group.title);
            EXPECT_GT(length, 0u);
            EXPECT_LE(length, static_cast<size_t>(GROUP_TITLE_MAX));
            ASSERT_GT(the_module.group_statement_count[part][g], 0);
            EXPECT_EQ(group.title + length + 1, statement_index[first].text)
                << "title cut or followed by another text: " << group.title;
            first += the_module.group_statement_count[part][g];
        }
    }
}

// On the results screen a group's line is its title, ": " and a grade word
// shortened to the room left; with the sample's titles every such line,
// whatever the grade, stays within its 40-column half without wrapping.
TEST_P(SampleModuleLoad, EveryResultsLineFitsItsColumn) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(3, load(c.language, c.width));
    for (int part = 0; part < 2; ++part)
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            int n = static_cast<int>(std::strlen(the_module.group_table[part][g].title));
            for (int score = 0; score <= 10; ++score) {
                int length = n + 2 + static_cast<int>(std::strlen(grade_word(38 - n, score, 10)));
                EXPECT_LT(length, 40) << the_module.group_table[part][g].title << ": " << grade_word(38 - n, score, 10);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleModuleLoad,
                         ::testing::Values(LoadCase{"fi_screen", LANG_FI, SCREEN_LINE_WIDTH},
                                           LoadCase{"sv_screen", LANG_SV, SCREEN_LINE_WIDTH},
                                           LoadCase{"fi_word", LANG_FI, WORD_LINE_WIDTH},
                                           LoadCase{"sv_word", LANG_SV, WORD_LINE_WIDTH}),
                         CaseName{});

// The examination draws every group it names in full, and two examinations
// in a row share few statements: each group holds at least three times its
// share of the examination and at least six statements, and each part at
// least 200. There is no group that the examination never draws from.
TEST_F(SampleModule, EveryGroupFeedsTheExamination) {
    constexpr int DRAWS_PER_SHARE = 3;
    constexpr int GROUP_MIN = 6;
    constexpr int PART_MIN = 200;
    for (int language : {LANG_FI, LANG_SV}) {
        SCOPED_TRACE(language == LANG_FI ? "Finnish" : "Swedish");
        ASSERT_EQ(3, load(language));
        for (int part = 0; part < 2; ++part) {
            int drawn_groups = 0;
            while (drawn_groups < MAX_GROUPS && EXAM_COMPOSITION[part][drawn_groups] > 0) ++drawn_groups;
            EXPECT_EQ(drawn_groups, the_module.group_count[part]) << "part " << part;
            int part_total = 0;
            for (int g = 0; g < the_module.group_count[part]; ++g) {
                int need = DRAWS_PER_SHARE * EXAM_COMPOSITION[part][g];
                if (need < GROUP_MIN) need = GROUP_MIN;
                EXPECT_GE(the_module.group_statement_count[part][g], need) << "part " << part << " group index " << g;
                part_total += the_module.group_statement_count[part][g];
            }
            EXPECT_GE(part_total, PART_MIN) << "part " << part;
        }
    }
}

// The examination as it is sat today draws 15 statements from emergency
// traffic and station safety, the section that alone can fail it; the group
// holds four times that, so that two runs seldom repeat its statements.
TEST_F(SampleModule, EmergencyGroupHoldsFourDraws) {
    constexpr int SECTION_DRAW = 15;
    constexpr int DRAWS = 4;
    for (int language : {LANG_FI, LANG_SV}) {
        SCOPED_TRACE(language == LANG_FI ? "Finnish" : "Swedish");
        ASSERT_EQ(3, load(language));
        ASSERT_GT(the_module.group_count[PART_TRAFFIC], PENALTY_GROUP_INDEX);
        EXPECT_GE(the_module.group_statement_count[PART_TRAFFIC][PENALTY_GROUP_INDEX], DRAWS * SECTION_DRAW);
    }
}

// The load screen pads a title to 21 columns and shifts a longer one to the
// left, and the results line leaves a title no more: in both languages every
// title stays within that column, so the two load screens line up.
TEST_F(SampleModule, EveryTitleFitsTheLoadScreenColumn) {
    constexpr size_t TITLE_COLUMN = 21;
    for (int language : {LANG_FI, LANG_SV}) {
        SCOPED_TRACE(language == LANG_FI ? "Finnish" : "Swedish");
        ASSERT_EQ(3, load(language));
        for (int part = 0; part < 2; ++part)
            for (int g = 0; g < the_module.group_count[part]; ++g) {
                const char* title = the_module.group_table[part][g].title;
                ASSERT_NE(nullptr, title) << "part " << part << " group index " << g;
                EXPECT_LE(std::strlen(title), TITLE_COLUMN) << title;
            }
    }
}

// Lower case in code page 437, for ASCII and the three Nordic letters.
char lower_cp437(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 0x8E: return '\x84';  // Ä
    case 0x99: return '\x94';  // Ö
    case 0x8F: return '\x86';  // Å
    default: return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

bool is_word_char(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// A stored statement in lower case, its line breaks turned into one blank,
// so that a phrase broken over two lines is still found.
std::string plain_lower(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        char c = (*p == '\r' || *p == '\n') ? ' ' : lower_cp437(*p);
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

bool has_word(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        size_t end = at + word.size();
        if ((at == 0 || !is_word_char(text[at - 1])) && (end == text.size() || !is_word_char(text[end])))
            return true;
    }
    return false;
}

struct CueWords {
    const char* name;
    int language;
    std::span<const char* const> words;
};

void PrintTo(const CueWords& c, std::ostream* os) { *os << c.name; }

// Words that a candidate could answer from instead of the fact: as often in
// true statements as in false ones, in each part and language.
const char* const FINNISH_CUES[] = {"jos", "koska", "kunhan", "aina", "vasta", "ainoastaan",
                                    "vain", "pelkästään"_cp, "ei koskaan", "ikinä"_cp};
const char* const SWEDISH_CUES[] = {"om", "eftersom", "bara", "alltid", "först"_cp,
                                    "endast", "enbart", "aldrig", "så länge"_cp};
const CueWords CUE_WORDS[] = {
    {"Finnish", LANG_FI, FINNISH_CUES},
    {"Swedish", LANG_SV, SWEDISH_CUES},
};

// The matching itself, on the cases that could go wrong: a word inside a
// longer one, a capital at the start, a Nordic capital, a phrase broken over
// a line.
TEST(SampleCueWords, MatchWholeWordsInAnyCase) {
    struct Case {
        const char* text;
        const char* word;
        bool found;
    };
    const Case cases[] = {
        {"Jos kuulet hätäkutsun", "jos", true},
        {"alue, jossa on tilaa", "jos", false},
        {"QRV? frågar om motparten", "om", true},
        {"OM betyder", "om", true},
        {"kommer ur", "om", false},
        {"FÖRST när"_cp, "först"_cp, true},
        {"ei\r\nkoskaan pidetty", "ei koskaan", true},
        {"vain.", "vain", true},
        {"vaino", "vain", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, has_word(plain_lower(c.text), c.word)) << c.text << " / " << c.word;
}

class SampleCueWordRatio : public SampleModule, public ::testing::WithParamInterface<CueWords> {};

TEST_P(SampleCueWordRatio, AboutHalfOfTheirStatementsAreFalse) {
    const CueWords& cues = GetParam();
    ASSERT_EQ(3, load(cues.language));
    int with_cue[2] = {}, false_with_cue[2] = {};
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        std::string text = plain_lower(r.text);
        bool cued = false;
        for (const char* word : cues.words) cued = cued || has_word(text, word);
        if (!cued) continue;
        ++with_cue[r.part];
        if (r.correct_answer == '-') ++false_with_cue[r.part];
    }
    for (int part = 0; part < 2; ++part) {
        SCOPED_TRACE("part " + std::to_string(part) + ": " + std::to_string(false_with_cue[part]) + " false of " +
                     std::to_string(with_cue[part]));
        ASSERT_GT(with_cue[part], 0);
        EXPECT_GE(false_with_cue[part] * 100, with_cue[part] * 35);
        EXPECT_LE(false_with_cue[part] * 100, with_cue[part] * 65);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleCueWordRatio, ::testing::ValuesIn(CUE_WORDS), CaseName{});

// The paper examination prints the statement at the same position in the
// other language, and the results screen penalises the traffic group at
// PENALTY_GROUP_INDEX, which must be emergency traffic in both languages.
TEST_F(SampleModule, FinnishAndSwedishPairUp) {
    ASSERT_EQ(3, load(LANG_FI));
    Shape finnish = shape_of_loaded_module();
    std::string finnish_penalty_title = the_module.group_table[PART_TRAFFIC][PENALTY_GROUP_INDEX].title;
    ASSERT_EQ(3, load(LANG_SV));
    Shape swedish = shape_of_loaded_module();
    std::string swedish_penalty_title = the_module.group_table[PART_TRAFFIC][PENALTY_GROUP_INDEX].title;

    // The identifier is the module's code and, in the file's language, the
    // word that says the set is a sample: the load screen shows it after the
    // part's title and every reference number begins with it.
    const std::string SAMPLE_WORD[2] = {" näyte"_cp, " prov"};
    for (int part = 0; part < 2; ++part) {
        const std::string code = part == PART_TRAFFIC ? "K-L" : "K-M";
        EXPECT_EQ(code + SAMPLE_WORD[LANG_FI], finnish.identifier[part]);
        EXPECT_EQ(code + SAMPLE_WORD[LANG_SV], swedish.identifier[part]);
        EXPECT_EQ(finnish.group_numbers[part], swedish.group_numbers[part]);
    }
    ASSERT_EQ(finnish.statements.size(), swedish.statements.size());
    for (size_t i = 0; i < finnish.statements.size(); ++i)
        EXPECT_EQ(finnish.statements[i], swedish.statements[i]) << "position " << i;

    EXPECT_EQ(std::string("Hätäliikenne ja turva"_cp), finnish_penalty_title);
    EXPECT_EQ(std::string("Nödtrafik, säkerhet"_cp), swedish_penalty_title);
}

// A part answered at random should not score well: both answers occur
// often in every part, and no group is all one answer.
TEST_F(SampleModule, BothAnswersInEveryGroup) {
    ASSERT_EQ(3, load(LANG_FI));
    int pluses[2][MAX_GROUPS] = {};
    for (int i = 0; i < the_module.statement_count; ++i)
        if (statement_index[i].correct_answer == '+')
            ++pluses[statement_index[i].part][statement_index[i].group_index];
    for (int part = 0; part < 2; ++part) {
        int part_pluses = 0, part_total = 0;
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            EXPECT_GT(pluses[part][g], 0) << "part " << part << " group index " << g;
            EXPECT_LT(pluses[part][g], the_module.group_statement_count[part][g]) << "part " << part << " group index " << g;
            part_pluses += pluses[part][g];
            part_total += the_module.group_statement_count[part][g];
        }
        EXPECT_GE(part_pluses * 10, part_total * 4) << "part " << part;
        EXPECT_LE(part_pluses * 10, part_total * 6) << "part " << part;
    }
}

// The guidance of each language is read to its end (a good, complete read
// marks the file read-only), and every line of the file is stored whole on
// the page its page breaks put it on, within the pages the viewer shows.
TEST_F(SampleModule, GuidanceFitsTheViewer) {
    struct Guide {
        int language;
        const char* name;
    };
    for (Guide guide : {Guide{LANG_FI, "RAOPAS"}, Guide{LANG_SV, "RAGUIDE"}}) {
        SCOPED_TRACE(guide.name);
        console.ui_language = static_cast<int16_t>(guide.language);
        ASSERT_EQ(guide.language, load_guidance());
        EXPECT_EQ(0, mode_of(dir.file(guide.name)) & 0222) << "not read to its end";

        // The file's own lines, as CP437, grouped into pages.
        std::string packed = pack_text(source_of(guide.name));
        std::string data = packed.substr(0, packed.find('\x1a'));
        std::vector<std::vector<std::string>> pages(1);
        size_t at = 0;
        while (at < data.size()) {
            size_t end = data.find("\r\n", at);
            if (end == std::string::npos) end = data.size();
            std::string line = data.substr(at, end - at);
            at = end + 2;
            if (!line.empty() && line[0] == '*') pages.emplace_back();
            else pages.back().push_back(line);
        }
        if (pages.back().empty()) pages.pop_back();

        ASSERT_LE(pages.size(), static_cast<size_t>(GUIDANCE_MAX_PAGES));
        ASSERT_EQ(static_cast<int>(pages.size()), datafile.guidance_page_count);
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_LE(pages[p].size(), static_cast<size_t>(GUIDANCE_PAGE_ROWS));
            ASSERT_EQ(static_cast<int>(pages[p].size()), datafile.guidance_pages[p].lines);
            const char* stored = datafile.guidance_pages[p].first_line;
            for (const std::string& line : pages[p]) {
                EXPECT_LE(line.size(), static_cast<size_t>(GUIDANCE_LINE_MAX));
                EXPECT_EQ(line, std::string(stored));
                stored += std::strlen(stored) + 1;
            }
        }
    }
}

// The files the build packs beside the program are the sources tested
// above, packed as they stand (skipped when the packing step has not run).
TEST(SampleModuleFiles, ShippedFilesMatchTheirSources) {
    int found = 0;
    for (const char* name : DATA_NAMES) {
        std::string shipped = std::string(KT_BINARY_DIR) + "/" + name;
        if (!exists(shipped)) continue;
        ++found;
        EXPECT_EQ(pack_text(source_of(name)), read_whole(shipped)) << name << " is out of date";
    }
    if (found == 0) GTEST_SKIP() << "the sample_data target has not been built";
}

}  // namespace
}  // namespace kt::test
