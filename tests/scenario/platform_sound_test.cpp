// Speaker, waits and clock through the scripted backend, which records them.
#include <vector>

#include "support/scripted_test.h"

namespace kt {
namespace {

class SoundTest : public test::ScriptedTest {};

TEST_F(SoundTest, TonesAndWaitsAreRecordedInOrder) {
    sound(440);
    delay(120);
    nosound();
    sound(667);
    delay(50);
    nosound();
    EXPECT_EQ(keys.tones, (std::vector<int>{440, 667}));
    EXPECT_EQ(keys.waits, (std::vector<int>{120, 50}));
    EXPECT_EQ(keys.beeps(), 1);  // only the 667 Hz tone is a beep
}

TEST_F(SoundTest, BellOnTheScreenIsTheShortBeep) {
    cputs("a\ab\a");
    EXPECT_EQ(keys.beeps(), 2);
    EXPECT_EQ(keys.waits, (std::vector<int>{50, 50}));
    EXPECT_EQ(test::row(1), "ab");
}

TEST_F(SoundTest, TheClockIsTheBackendsAndDoesNotRunByItself) {
    keys.clock = 1000;
    EXPECT_EQ(clock_seconds(), 1000);
    delay(5000);
    EXPECT_EQ(clock_seconds(), 1000);
}

TEST_F(SoundTest, ResetPlatformBringsBackTheStartState) {
    textattr(0x1E);
    window(5, 5, 20, 10);
    cputs("x");
    heap_set_cap(10);
    set_file_length_failure(1);
    reset_platform();
    EXPECT_EQ(text_attribute(), 7);
    EXPECT_EQ(window_left(), 1);
    EXPECT_EQ(window_bottom(), 25);
    EXPECT_EQ(test::row(5), "");
    EXPECT_GT(heap_free_bytes(), 10u);
}

}  // namespace
}  // namespace kt
