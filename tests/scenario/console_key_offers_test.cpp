// The keys a screen offers beside it (the web page's key bar): a help
// line's entries, a question's keys while it is asked, a line input's
// button while a line is typed.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/texts.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

// Holds the labels as strings, so == compares their text and a kept offer does not depend on the
// array the caller passed.
struct Offered {
    int key;
    std::string key_label, action_label;
    bool operator==(const Offered&) const = default;
};

// Keeps each offer as it stands, and every offer made as it came.
class OfferingBackend : public ScriptedBackend {
public:
    std::vector<Offered> offers[KEY_OFFERS];
    // An offer of no keys withdraws the one before it: it empties the slot in offers but adds
    // nothing here, so a test can still see what was offered after the call has returned.
    std::vector<std::vector<Offered>> made[KEY_OFFERS];

    void offer_keys(int offer, const OfferedKey* keys, int count) override {
        offers[offer].clear();
        for (int i = 0; i < count; ++i)
            offers[offer].push_back({keys[i].key, keys[i].key_label, keys[i].action_label});
        if (count > 0) made[offer].push_back(offers[offer]);
    }
};

class KeyOffers : public test::ScriptedTestWith<OfferingBackend> {
protected:
    void SetUp() override {
        test::ScriptedTestWith<OfferingBackend>::SetUp();
        reset_console();
        window(1, 1, 80, 24);
    }
};

TEST_F(KeyOffers, EveryKeyOfEveryHelpLineIsOfferedAndNoHint) {
    for (int language : {LANG_FI, LANG_SV}) {
        // tr() is given no language, so this must be set before the line is drawn and before the
        // expected labels are built.
        console.ui_language = static_cast<int16_t>(language);
        for (int line = HELP_EMPTY; line < HELP_LINE_COUNT; ++line) {
            help_line_then_text_area(line);
            std::vector<Offered> expected;
            // A key code of 0 marks an entry that is a hint, which has nothing to press. The rest
            // must be offered in the order of the line.
            for (const HelpEntry& e : current_help_keys())
                if (e.key.key != 0) expected.push_back({e.key.key, e.key.label, tr(e.action)});
            EXPECT_EQ(keys.offers[OFFER_HELP_LINE], expected) << "help line " << line;
        }
    }
}

TEST_F(KeyOffers, AHelpLineNamesItsKeysAndWhatTheyDo) {
    console.ui_language = LANG_FI;
    help_line_then_text_area(HELP_EXAM_MIDDLE);
    const std::vector<Offered> expected = {
        {KEY_CR, "Enter", "Seuraava"}, {EXT_PGDN, "PgDn", "Seuraava sivu"},
        {EXT_PGUP, "PgUp", "Edellinen sivu"}, {EXT_F10, "F10/^D", "Tarkasta"}, {KEY_ESC, "Esc", "Keskeytä"_cp},
    };
    EXPECT_EQ(keys.offers[OFFER_HELP_LINE], expected);
    help_line_then_text_area(HELP_FILE_NAME);  // a hint without keys
    // The slot held five keys from the exam line, so an empty one shows that a line without keys
    // withdraws the offer before it.
    EXPECT_TRUE(keys.offers[OFFER_HELP_LINE].empty());
}

TEST_F(KeyOffers, AQuestionOffersItsKeysWhileItIsAsked) {
    console.ui_language = LANG_FI;
    keys.keys("E");
    // The answer is the index in the key string: E is at 1 in K, E, Esc. The key is scripted
    // beforehand, as the call returns only once it has an answer.
    EXPECT_EQ(ask_choice("Jatketaanko? K/E", "KE\x1b"), 1);
    ASSERT_EQ(keys.made[OFFER_QUESTION].size(), 1u);
    const std::vector<Offered> expected = {{'K', "K", ""}, {'E', "E", ""}, {KEY_ESC, "Esc", ""}};
    EXPECT_EQ(keys.made[OFFER_QUESTION][0], expected);
    EXPECT_TRUE(keys.offers[OFFER_QUESTION].empty());
}

TEST_F(KeyOffers, AQuestionWithActionsOffersWhatEachKeyDoes) {
    keys.keys("b");
    // Runs parallel to the key string: "alku" belongs to A and "loppu" to B. The typed b matches
    // B, hence index 1.
    const char* const actions[] = {"alku", "loppu"};
    EXPECT_EQ(ask_choice("A/B", "AB", actions), 1);
    const std::vector<Offered> expected = {{'A', "A", "alku"}, {'B', "B", "loppu"}};
    ASSERT_EQ(keys.made[OFFER_QUESTION].size(), 1u);
    EXPECT_EQ(keys.made[OFFER_QUESTION][0], expected);
}

TEST_F(KeyOffers, ALineInputOffersTheKeyboardUntilItsEnter) {
    keys.keys("ab\r");
    char line[8];
    // The result counts the typed characters without the Enter. Three keys are read, yet one offer
    // covers the whole line, and it is withdrawn on return.
    EXPECT_EQ(read_line(line, sizeof line), 2);
    const std::vector<Offered> expected = {{KEY_LINE_ENTRY, "", ""}, {KEY_CR, "Enter", ""}};
    ASSERT_EQ(keys.made[OFFER_LINE].size(), 1u);
    EXPECT_EQ(keys.made[OFFER_LINE][0], expected);
    EXPECT_TRUE(keys.offers[OFFER_LINE].empty());
}

}  // namespace
}  // namespace kt
