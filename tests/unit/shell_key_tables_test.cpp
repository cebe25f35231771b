// The tables that bind keys: every key shows in its row's text where the
// texts name keys, and no two rows of a question share a key.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/texts.h"
#include "shell/shell.h"
#include "support/case_name.h"

namespace kt {
namespace {

constexpr int LANGUAGES[] = {LANG_FI, LANG_SV};

TEST(MenuRows, EachLineBeginsWithItsKeyAndTwoSpaces) {
    for (int language : LANGUAGES)
        for (const MenuRow& row : menu_rows()) {
            const std::string text = row.text[language];
            const char key = language == LANG_SV ? row.sv : row.fi;
            EXPECT_EQ(text.substr(0, 3), std::string{key} + "  ") << text;
        }
}

TEST(MenuRows, KeysDifferInEachLanguage) {
    for (int language : LANGUAGES) {
        std::set<char> keys;
        for (const MenuRow& row : menu_rows()) keys.insert(language == LANG_SV ? row.sv : row.fi);
        EXPECT_EQ(keys.size(), menu_rows().size()) << language;
    }
}

TEST(MenuRows, OneRowQuits) {
    int quits = 0;
    for (const MenuRow& row : menu_rows()) quits += row.command == nullptr;
    EXPECT_EQ(quits, 1);
}

struct QuestionCase {
    const char* name;
    const Question* question;
};

class Questions : public ::testing::TestWithParam<QuestionCase> {};

// Where a prompt ends in "X/Y ", those are its first two keys.
TEST_P(Questions, PromptNamesItsFirstTwoKeys) {
    const Question& q = *GetParam().question;
    ASSERT_GE(q.keys.size(), 2u);
    for (int language : LANGUAGES) {
        const std::string prompt = q.prompt[language];
        const std::string named = {q.keys[0].key[language], '/', q.keys[1].key[language], ' '};
        ASSERT_GE(prompt.size(), named.size());
        EXPECT_EQ(prompt.substr(prompt.size() - named.size()), named) << prompt;
    }
}

void expect_keys_differ(const Question& q) {
    EXPECT_LE(q.keys.size(), static_cast<size_t>(QUESTION_KEYS_MAX));
    for (int language : LANGUAGES) {
        std::set<char> keys;
        for (const ChoiceKey& k : q.keys) {
            EXPECT_TRUE(k.key[language] < 'a' || k.key[language] > 'z') << "looked up in upper case";
            keys.insert(k.key[language]);
        }
        EXPECT_EQ(keys.size(), q.keys.size()) << language;
    }
}

TEST_P(Questions, KeysDifferAndFitTheKeyString) { expect_keys_differ(*GetParam().question); }

INSTANTIATE_TEST_SUITE_P(Table, Questions, ::testing::Values(
    QuestionCase{"draw_or_choose", &Q_DRAW_OR_CHOOSE},
    QuestionCase{"screen_or_paper", &Q_SCREEN_OR_PAPER},
    QuestionCase{"keep_which_part", &Q_KEEP_WHICH_PART},
    QuestionCase{"review", &Q_REVIEW},
    QuestionCase{"output", &Q_OUTPUT},
    QuestionCase{"continue_word", &Q_CONTINUE_WORD},
    QuestionCase{"overwrite", &Q_OVERWRITE},
    QuestionCase{"confirm_short", &Q_CONFIRM_SHORT},
    QuestionCase{"template", &Q_TEMPLATE},
    QuestionCase{"other_language", &Q_OTHER_LANGUAGE}),
    test::CaseName{});

// The language question lists its languages' keys above the prompt; Esc,
// which leaves, is no language.
TEST(LanguageQuestion, ListNamesEachKey) {
    expect_keys_differ(Q_LANGUAGE);
    for (const ChoiceKey& k : Q_LANGUAGE.keys)
        if (k.answer != NO_LANGUAGE) {
            EXPECT_NE(std::string(T_LANGUAGE_LIST).find(std::string("   ") + k.key[LANG_FI] + ". "), std::string::npos);
        }
}

}  // namespace
}  // namespace kt
