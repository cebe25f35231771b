// The sample's statements must not give their answers away by their
// wording: words that lean to one answer, right statements longer than
// wrong ones, groups that lean to one answer, and a rule that guesses from
// the negatives alone and needs no knowledge. The figures are computed from
// the data sources themselves, with cue lists for each language, and a
// deliberately biased copy of the sample shows that each check can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"

namespace kt::test {
namespace {

struct Statement {
    int group;
    bool right;
    std::string text;  // lower case, one blank between words
};

// Lower case for ASCII and the Nordic capitals (UTF-8 Ä Ö Å are C3 84, C3 96, C3 85).
std::string lower_utf8(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
        if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char next = static_cast<unsigned char>(out[i + 1]);
            if (next == 0x84 || next == 0x96 || next == 0x85) out[i + 1] = static_cast<char>(next + 0x20);
        }
    }
    return out;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A header line's marker and text ("01001TP + text"), or 0 for any other line.
char header_of(const std::string& line, std::string& text) {
    size_t at = 0;
    while (at < line.size() && is_space(line[at])) ++at;
    for (int d = 0; d < 5; ++d, ++at)
        if (at >= line.size() || !is_digit(line[at])) return 0;
    while (at < line.size() && (line[at] == 'T' || line[at] == 'P' || line[at] == 'Y')) ++at;
    if (at >= line.size() || !is_space(line[at])) return 0;
    while (at < line.size() && is_space(line[at])) ++at;
    if (at >= line.size()) return 0;
    char marker = line[at++];
    if (marker != '+' && marker != '-' && marker != '!' && marker != '*') return 0;
    while (at < line.size() && is_space(line[at])) ++at;
    text = line.substr(at);
    return marker;
}

// The statements of a statement file's source (UTF-8), with their group and
// answer; explanations and titles are left out, continuation lines joined.
std::vector<Statement> statements_of(const std::string& source) {
    std::vector<Statement> out;
    bool in_statement = false;
    size_t at = source.find('\n');  // the identification line is no statement
    while (at != std::string::npos && at < source.size()) {
        size_t end = source.find('\n', at + 1);
        std::string line = source.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        at = end;
        while (!line.empty() && is_space(line.back())) line.pop_back();
        if (line.empty()) continue;
        std::string text;
        char marker = header_of(line, text);
        if (marker == '+' || marker == '-') {
            out.push_back({std::stoi(line.substr(line.find_first_not_of(" \t"), 2)), marker == '+', text});
            in_statement = true;
        } else if (marker != 0) {
            in_statement = false;
        } else if (in_statement) {
            size_t first = 0;
            while (first < line.size() && is_space(line[first])) ++first;
            out.back().text += " " + line.substr(first);
        }
    }
    for (Statement& s : out) s.text = lower_utf8(s.text);
    return out;
}

size_t characters_of(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool is_word_byte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || is_digit(c) || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// A cue is a whole word or phrase; one ending in '*' is a word's beginning
// (Finnish inflects: "kaik*" finds kaikki, kaikkien and kaikilla).
bool has_cue(const std::string& text, std::string cue) {
    bool prefix = !cue.empty() && cue.back() == '*';
    if (prefix) cue.pop_back();
    for (size_t at = text.find(cue); at != std::string::npos; at = text.find(cue, at + 1)) {
        size_t end = at + cue.size();
        if ((at == 0 || !is_word_byte(text[at - 1])) && (prefix || end == text.size() || !is_word_byte(text[end])))
            return true;
    }
    return false;
}

bool has_any(const std::string& text, std::span<const char* const> cues) {
    for (const char* cue : cues)
        if (has_cue(text, cue)) return true;
    return false;
}

struct CueList {
    std::span<const char* const> absolutes;
    std::span<const char* const> hedges;
    std::span<const char* const> others;     // counted one by one only
    std::span<const char* const> negatives;  // what the knowledge-free rule reads as "wrong"
};

const char* const FI_ABSOLUTES[] = {"aina", "vain", "ainoastaan", "pelkästään", "yksinomaan", "kaik*", "jokai*", "ei koskaan", "koskaan", "ikinä", "täysin",
                                    "kokonaan", "missään", "kukaan", "kenenkään", "mitään", "tahansa"};
const char* const FI_HEDGES[] = {"voi", "voidaan", "voivat", "voit", "saattaa", "saattavat", "yleensä",
                                 "tavallisesti", "usein", "useimmiten", "tyypillisesti", "joskus", "suositel*",
                                 "kannattaa", "pyritään", "lähinnä", "tavallisimmin", "yleisimmin", "yleisesti"};
const char* const FI_OTHERS[] = {"ei tarvitse", "esimerkiksi", "jos", "koska", "kunhan", "vasta", "ei saa",
                                 "saa", "riittää", "on oltava", "täytyy", "pitää", "kielletty*", "sallit*",
                                 "myös", "erikseen", "heti", "paras"};
const char* const FI_NEGATIVES[] = {"ei", "eivät", "en", "et", "eikä", "ilman", "kielletty*", "älä"};

const char* const SV_ABSOLUTES[] = {"alltid", "endast", "bara", "enbart", "uteslutande", "alla", "allt",
                                    "varje", "aldrig", "helt", "ingen", "inget", "inga", "någonsin", "som helst"};
const char* const SV_HEDGES[] = {"kan", "kunna", "kunde", "oftast", "ofta", "vanligen", "vanligtvis",
                                 "i allmänhet", "i regel", "ibland", "rekommender*", "bör", "brukar",
                                 "typiskt", "främst", "huvudsakligen"};
const char* const SV_OTHERS[] = {"behöver inte", "till exempel", "t.ex.", "om", "eftersom", "så länge",
                                 "först", "får inte", "får", "räcker", "måste", "förbjud*", "tillåt*",
                                 "också", "även", "separat", "genast", "bäst"};
const char* const SV_NEGATIVES[] = {"inte", "ej", "icke", "aldrig", "ingen", "inget", "inga", "utan", "förbjud*"};

const CueList FINNISH{FI_ABSOLUTES, FI_HEDGES, FI_OTHERS, FI_NEGATIVES};
const CueList SWEDISH{SV_ABSOLUTES, SV_HEDGES, SV_OTHERS, SV_NEGATIVES};

// The ranges the figures must keep, in per cent.
constexpr int CUE_SHARE_MIN = 40;  // absolutes and hedges, each taken together
constexpr int CUE_SHARE_MAX = 60;
constexpr int ONE_CUE_LEAN_MAX = 75;  // a single cue, either way ...
constexpr int ONE_CUE_COUNT_MIN = 5;  // ... once it occurs this often
constexpr int GROUP_SHARE_MIN = 35;
constexpr int GROUP_SHARE_MAX = 65;
constexpr int LENGTH_GAP_MAX = 10;    // the shorter mean at least 90 % of the longer ...
constexpr int LENGTH_GROUP_MIN = 20;  // ... in a group this large
constexpr int RULE_SCORE_MAX = 55;

enum class Fault { ABSOLUTES, HEDGES, ONE_CUE, GROUP_SHARE, LENGTH, RULE };

struct Finding {
    Fault fault;
    std::string what;
};

struct Share {
    int right = 0;
    int total = 0;
    void add(bool r) {
        right += r;
        ++total;
    }
    bool within(int low, int high) const { return right * 100 >= total * low && right * 100 <= total * high; }
    std::string str() const { return std::to_string(right) + " of " + std::to_string(total) + " right"; }
};

Share share_with(const std::vector<Statement>& statements, const std::function<bool(const Statement&)>& pick) {
    Share s;
    for (const Statement& st : statements)
        if (pick(st)) s.add(st.right);
    return s;
}

// The share of statements the rule gets right: a negative means wrong,
// anything else right.
Share rule_score(const std::vector<Statement>& statements, const CueList& cues) {
    Share s;
    for (const Statement& st : statements) s.add(has_any(st.text, cues.negatives) != st.right);
    return s;
}

std::vector<Finding> findings_of(const std::vector<Statement>& statements, const CueList& cues) {
    std::vector<Finding> out;
    auto cue_share = [&](Fault fault, const char* name, std::span<const char* const> list) {
        Share s = share_with(statements, [&](const Statement& st) { return has_any(st.text, list); });
        if (s.total > 0 && !s.within(CUE_SHARE_MIN, CUE_SHARE_MAX)) out.push_back({fault, std::string(name) + ": " + s.str()});
    };
    cue_share(Fault::ABSOLUTES, "absolutes", cues.absolutes);
    cue_share(Fault::HEDGES, "hedges", cues.hedges);

    for (auto list : {cues.absolutes, cues.hedges, cues.others})
        for (const char* cue : list) {
            Share s = share_with(statements, [&](const Statement& st) { return has_cue(st.text, cue); });
            if (s.total >= ONE_CUE_COUNT_MIN && !s.within(100 - ONE_CUE_LEAN_MAX, ONE_CUE_LEAN_MAX))
                out.push_back({Fault::ONE_CUE, std::string("\"") + cue + "\": " + s.str()});
        }

    int last_group = 0;
    for (const Statement& st : statements) last_group = std::max(last_group, st.group);
    for (int g = 0; g <= last_group; ++g) {
        Share s = share_with(statements, [&](const Statement& st) { return st.group == g; });
        if (s.total == 0) continue;
        std::string group = "group " + std::to_string(g);
        if (!s.within(GROUP_SHARE_MIN, GROUP_SHARE_MAX)) out.push_back({Fault::GROUP_SHARE, group + ": " + s.str()});
        if (s.total < LENGTH_GROUP_MIN) continue;
        double length[2] = {};
        int count[2] = {};
        for (const Statement& st : statements)
            if (st.group == g) {
                length[st.right] += static_cast<double>(characters_of(st.text));
                ++count[st.right];
            }
        if (count[0] == 0 || count[1] == 0) continue;  // the group share has said it
        double wrong = length[0] / count[0], right = length[1] / count[1];
        if (std::min(wrong, right) * 100 < std::max(wrong, right) * (100 - LENGTH_GAP_MAX))
            out.push_back({Fault::LENGTH, group + ": right " + std::to_string(static_cast<int>(right)) +
                                              " characters, wrong " + std::to_string(static_cast<int>(wrong))});
    }

    Share rule = rule_score(statements, cues);
    if (rule.right * 100 > rule.total * RULE_SCORE_MAX)
        out.push_back({Fault::RULE, "the negatives rule scores " + std::to_string(rule.right) + " of " +
                                        std::to_string(rule.total)});
    return out;
}

std::string source_of(const char* name) { return read_whole(std::string(KT_SOURCE_DIR) + "/data/" + name + ".txt"); }

struct SampleFile {
    const char* name;
    const CueList* cues;
};

void PrintTo(const SampleFile& f, std::ostream* os) { *os << f.name; }

const SampleFile SAMPLE_FILES[] = {
    {"RAMAAR", &FINNISH}, {"RALIIK", &FINNISH}, {"RABEST", &SWEDISH}, {"RATRAF", &SWEDISH}};

class SampleWording : public ::testing::TestWithParam<SampleFile> {};

TEST_P(SampleWording, GivesNoAnswerAway) {
    const SampleFile& f = GetParam();
    std::vector<Statement> statements = statements_of(source_of(f.name));
    ASSERT_GE(statements.size(), 200u);
    for (const Finding& finding : findings_of(statements, *f.cues)) ADD_FAILURE() << finding.what;
    Share rule = rule_score(statements, *f.cues);
    RecordProperty("negatives_rule", rule.str());
}

INSTANTIATE_TEST_SUITE_P(Files, SampleWording, ::testing::ValuesIn(SAMPLE_FILES), CaseName{});

// The reader takes a statement with its continuation lines and tags, and
// leaves explanations, titles and the identification line out.
TEST(SampleWordingReader, ReadsStatementsOnly) {
    std::vector<Statement> s = statements_of(
        "K-M\"1\n03000 * Otsikko\n03001 + Ensimmäinen Väite\n  jatkuu ÄÖÅ.\n03001 ! Selitys ei kuulu.\n\n"
        "  04002TP - Toinen.\n12003 + Kolmas\n");
    ASSERT_EQ(3u, s.size());
    EXPECT_EQ(3, s[0].group);
    EXPECT_TRUE(s[0].right);
    EXPECT_EQ("ensimmäinen väite jatkuu äöå.", s[0].text);
    EXPECT_EQ(4, s[1].group);
    EXPECT_FALSE(s[1].right);
    EXPECT_EQ("toinen.", s[1].text);
    EXPECT_EQ(12, s[2].group);
}

TEST(SampleWordingReader, MatchesWholeWordsAndBeginnings) {
    struct Case {
        const char* text;
        const char* cue;
        bool found;
    };
    const Case cases[] = {
        {"asema voi lähettää", "voi", true},    {"voimassa oleva", "voi", false},
        {"kaikilla asemilla", "kaik*", true},  {"vaikkakin", "kaik*", false},
        {"om han hör", "om", true},             {"kommer", "om", false},
        {"till exempel t.ex. qrp", "t.ex.", true}, {"ei koskaan", "ei koskaan", true},
        {"sallitulla alueella", "sallit*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, has_cue(c.text, c.cue)) << c.text << " / " << c.cue;
}

// A copy of a sample file with a bias put in, and the check that must see it.
struct BiasCase {
    const char* name;
    SampleFile file;
    std::function<void(std::vector<Statement>&, const CueList&)> bias;
    Fault caught_as;
};

void PrintTo(const BiasCase& c, std::ostream* os) { *os << c.name; }

// Puts a word before the text of every statement with the given answer.
auto prefix_when(bool right, std::function<const char*(const CueList&)> word) {
    return [right, word](std::vector<Statement>& statements, const CueList& cues) {
        for (Statement& s : statements)
            if (s.right == right) s.text = std::string(word(cues)) + " " + s.text;
    };
}

const BiasCase BIAS_CASES[] = {
    {"absolutes_in_wrong_ones", {"RAMAAR", &FINNISH},
     prefix_when(false, [](const CueList& c) { return c.absolutes[0]; }), Fault::ABSOLUTES},
    {"hedges_in_right_ones", {"RATRAF", &SWEDISH},
     prefix_when(true, [](const CueList& c) { return c.hedges[0]; }), Fault::HEDGES},
    {"one_cue_in_right_ones", {"RALIIK", &FINNISH},
     prefix_when(true, [](const CueList& c) { return c.others[1]; }), Fault::ONE_CUE},
    {"negatives_in_wrong_ones", {"RABEST", &SWEDISH},
     prefix_when(false, [](const CueList& c) { return c.negatives[0]; }), Fault::RULE},
    {"right_ones_longer", {"RALIIK", &FINNISH},
     [](std::vector<Statement>& statements, const CueList&) {
         for (Statement& s : statements)
             if (s.right) s.text += " " + std::string(40, 'x');
     },
     Fault::LENGTH},
    {"a_group_all_right", {"RABEST", &SWEDISH},
     [](std::vector<Statement>& statements, const CueList&) {
         for (Statement& s : statements)
             if (s.group == 4) s.right = true;
     },
     Fault::GROUP_SHARE},
};

class SampleWordingBias : public ::testing::TestWithParam<BiasCase> {};

TEST_P(SampleWordingBias, IsCaught) {
    const BiasCase& c = GetParam();
    auto caught = [&](const std::vector<Statement>& statements) {
        for (const Finding& finding : findings_of(statements, *c.file.cues))
            if (finding.fault == c.caught_as) return true;
        return false;
    };
    std::vector<Statement> statements = statements_of(source_of(c.file.name));
    ASSERT_FALSE(caught(statements)) << "the sample itself already fails this check";
    c.bias(statements, *c.file.cues);
    EXPECT_TRUE(caught(statements));
}

INSTANTIATE_TEST_SUITE_P(Copies, SampleWordingBias, ::testing::ValuesIn(BIAS_CASES), CaseName{});

}  // namespace
}  // namespace kt::test
