// Keys from the script, the line input with its editing, and the order of
// showing the screen and waiting.
#include <string>
#include <vector>

#include "support/scripted_test.h"

namespace kt {
namespace {

using test::row;

class KeyboardTest : public test::ScriptedTest {};

TEST_F(KeyboardTest, GetchDeliversBytesAndExtendedKeysAsZeroThenScan) {
    keys.keys("a\x84");
    keys.extended(SCAN_F10);
    keys.key(13);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0x84);  // a CP437 letter is never negative
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), SCAN_F10);
    EXPECT_EQ(getch(), 13);
}

TEST_F(KeyboardTest, KbhitTellsWithoutTakingTheKey) {
    EXPECT_EQ(kbhit(), 0);
    keys.typed_ahead("x");
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(kbhit(), 0);
}

// A scripted key is pressed only when the program waits for it; the second
// byte of an extended key is already there once the first has been read.
TEST_F(KeyboardTest, ScriptedKeysArriveWhenTheProgramWaits) {
    keys.key('x');
    keys.extended(SCAN_F1);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), SCAN_F1);
}

TEST_F(KeyboardTest, RunningOutOfKeysThrowsInsteadOfHanging) {
    keys.key('x');
    EXPECT_EQ(keys.keys_left(), 1);
    getch();
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_THROW(getch(), ScriptExhausted);
}

TEST_F(KeyboardTest, TextWithScandinavianLettersArrivesAsCp437) {
    keys.keys("äöå"_cp);
    EXPECT_EQ(getch(), 0x84);
    EXPECT_EQ(getch(), 0x94);
    EXPECT_EQ(getch(), 0x86);
}

// ---- Line input ------------------------------------------------------------

struct Key {
    int byte;
    int scan = -1;  // extended key: 0 then this
};

struct LineCase {
    const char* name;
    int capacity;
    std::vector<Key> script;
    const char* text;     // what read_line returns
    const char* echoed;   // row 3 after the prompt ">>"
    int beeps;            // one for each key the line did not take
};

std::vector<Key> typed(const char* s) {
    std::vector<Key> k;
    while (*s) k.push_back(Key{static_cast<unsigned char>(*s++)});
    return k;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Key> LEFT = {Key{0, SCAN_LEFT}};
const std::vector<Key> ENTER = {Key{13}};

class ReadLine : public KeyboardTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLine, EditsEchoesAndEndsOnEnter) {
    const LineCase& c = GetParam();
    for (const Key& k : c.script) {
        if (k.scan >= 0)
            keys.extended(k.scan);
        else
            keys.key(k.byte);
    }
    gotoxy(1, 3);
    cputs(">>");
    char buf[100];
    std::fill(std::begin(buf), std::end(buf), '#');
    int n = read_line(buf, c.capacity);
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(n, static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(row(3), std::string(">>") + c.echoed);
    EXPECT_EQ(wherex(), 3 + n);
    EXPECT_EQ(keys.keys_left(), 0);  // both bytes of every extended key taken
    EXPECT_EQ(keys.beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadLine, ::testing::Values(
    LineCase{"plain", 10, typed("abc\r"), "abc", "abc", 0},
    LineCase{"empty", 10, ENTER, "", "", 0},
    LineCase{"capacity_keeps_room_for_the_end", 4, typed("abcdef\r"), "abc", "abc", 3},
    LineCase{"capacity_one_takes_nothing", 1, typed("ab\r"), "", "", 2},
    LineCase{"backspace_erases_the_last", 10, typed("abc\bd\r"), "abd", "abd", 0},
    LineCase{"left_arrow_erases_the_last", 10, typed("ab") + LEFT + typed("c\r"), "ac", "ac", 0},
    LineCase{"erasing_everything", 10, typed("ab\b\b\r"), "", "", 0},
    LineCase{"backspace_on_empty_keeps_the_prompt", 10, typed("\b\bx") + LEFT + LEFT + typed("y\r"), "y", "y", 0},
    LineCase{"full_then_erase_makes_room", 3, typed("abc\bxz\r"), "ax", "ax", 2},
    LineCase{"other_extended_keys_refused", 10,
             typed("a") + std::vector<Key>{{0, SCAN_RIGHT}, {0, SCAN_DEL}, {0, SCAN_UP}, {0, SCAN_F1}} + typed("b\r"),
             "ab", "ab", 4},
    LineCase{"extended_scan_of_enter_does_not_end", 10,
             typed("a") + std::vector<Key>{{0, 13}, {0, 8}} + typed("b\r"), "ab", "ab", 2},
    LineCase{"control_bytes_refused", 10, typed("a\n\a\tb\r"), "ab", "ab", 3},
    LineCase{"cp437_letters_taken", 10, typed("\x84\x94\x8f\r"), "\x84\x94\x8f", "\x84\x94\x8f", 0}),
    test::CaseName());

// Esc gives the question up: the caller goes back, the line is empty.
TEST_F(KeyboardTest, ReadLineEndsOnEscWithNothingRead) {
    keys.keys("ab\x1b" "c");
    char buf[10] = "#########";
    EXPECT_EQ(read_line(buf, sizeof buf), LINE_ESCAPED);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(keys.keys_left(), 1);  // the key after Esc is the caller's
    EXPECT_EQ(keys.beeps(), 0);
}

// A line longer than the row runs on below it, and erasing goes back over
// the row's end.
TEST_F(KeyboardTest, ReadLineRunsOnOverRowsAndErasesBackOverThem) {
    const std::string name(100, 'n');
    gotoxy(1, 3);
    cputs(">>");
    keys.keys(name + "\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bx\r");
    char buf[256];
    EXPECT_EQ(read_line(buf, sizeof buf), 78);
    EXPECT_EQ(std::string(buf), std::string(77, 'n') + "x");
    EXPECT_EQ(row(3), ">>" + std::string(77, 'n') + "x");
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(wherey(), 4);  // after the row's last cell, at the start of the next
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(keys.beeps(), 0);
}

TEST_F(KeyboardTest, ReadLineEchoesInTheCurrentAttributeAndErasesWithBlanks) {
    textattr(14);
    keys.keys("ab\b\r");
    char buf[10];
    read_line(buf, sizeof buf);
    EXPECT_EQ(test::attr_at(1, 1), 14);
    EXPECT_EQ(test::char_at(2, 1), ' ');
    EXPECT_EQ(keys.beeps(), 0);
}

TEST_F(KeyboardTest, ReadLineThrowsWhenTheScriptEndsBeforeEnter) {
    keys.keys("abc");
    char buf[10];
    EXPECT_THROW(read_line(buf, sizeof buf), ScriptExhausted);
}

TEST_F(KeyboardTest, ReadLineWithoutRoomReadsNothing) {
    char buf[1] = {'#'};
    EXPECT_EQ(read_line(buf, 0), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(keys.keys_left(), 0);
}

// ---- Showing the screen before waiting -------------------------------------

struct EventBackend : ScriptedBackend {
    std::string events;
    void flush() override { events += 'F'; }
    int read_byte() override {
        events += 'R';
        return ScriptedBackend::read_byte();
    }
    void wait_ms(int ms) override {
        events += 'W';
        ScriptedBackend::wait_ms(ms);
    }
};

TEST(ShowBeforeWait, GetchKbhitAndDelayShowTheScreenFirst) {
    EventBackend b;
    set_backend(&b);
    b.keys("x");
    kbhit();
    getch();
    delay(30);
    set_backend(nullptr);
    EXPECT_EQ(b.events, "FFRFW");
    EXPECT_EQ(b.waits, std::vector<int>{30});
}

// A backend that is asked only every few kbhit calls: the others cost a
// count. A key read or a wait makes the next call ask at once, so that a
// drain loop sees every key typed ahead.
struct PacedBackend : ScriptedBackend {
    int asks = 0;
    int asks_per_look() const override { return 4; }
    bool key_waiting() override {
        ++asks;
        return ScriptedBackend::key_waiting();
    }
};

TEST(KbhitPace, OnlyEveryFewAsksReachTheBackend) {
    PacedBackend b;
    set_backend(&b);
    for (int i = 0; i < 9; ++i) kbhit();
    EXPECT_EQ(b.asks, 3);  // the 1st, 5th and 9th
    set_backend(nullptr);
}

TEST(KbhitPace, AKeyReadOrAWaitMakesTheNextAskLook) {
    PacedBackend b;
    set_backend(&b);
    b.typed_ahead("ab");
    ASSERT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(kbhit(), 1);  // not three asks later
    EXPECT_EQ(getch(), 'b');
    kbhit();
    int asks = b.asks;
    delay(1);
    kbhit();
    EXPECT_EQ(b.asks, asks + 1);
    set_backend(nullptr);
}

TEST(NullBackend, AnswersEscAndWaitsForNothing) {
    set_backend(nullptr);
    EXPECT_EQ(getch(), 27);
    EXPECT_EQ(kbhit(), 0);
    delay(100000);  // returns at once
    sound(440);
    nosound();
    EXPECT_GT(clock_seconds(), 0);
}

TEST(NullBackend, ALoopThatIgnoresEscEndsAsAnAbnormalTermination) {
    set_backend(nullptr);
    set_abnormal_hook(test::throw_abnormal);
    const auto wait_for_enter = [] {
        while (getch() != KEY_CR) {
        }
    };
    EXPECT_THROW(wait_for_enter(), test::AbnormalTermination);
    set_abnormal_hook(nullptr);
    set_backend(nullptr);
    EXPECT_EQ(getch(), 27);  // a fresh start after the fault
}

}  // namespace
}  // namespace kt
