// The abnormal termination: the device given back first, then the message,
// then status 3; a hook takes its place in tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backend.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

struct Ended {};
int hook_calls = 0;
void throwing_hook() {
    ++hook_calls;
    throw Ended{};
}
void returning_hook() { ++hook_calls; }

TEST(Abnormal, TheHookRunsInsteadOfTheExit) {
    hook_calls = 0;
    set_abnormal_hook(throwing_hook);
    EXPECT_THROW(abnormal_termination(), Ended);
    set_abnormal_hook(nullptr);
    EXPECT_EQ(hook_calls, 1);
}

// Says so on stderr when the terminal has been given back.
struct RestoringBackend : Backend {
    int read_byte() override { return 13; }
    bool key_waiting() override { return false; }
    void flush() override {}
    void tone(int) override {}
    void tone_off() override {}
    void wait_ms(int) override {}
    long now_seconds() override { return 0; }
    long long now_ms() override { return 0; }
    void restore() override {
        ssize_t n = write(STDERR_FILENO, "[restored]", 10);
        (void)n;
    }
};

TEST(AbnormalDeathTest, RestoresThenReportsAndExitsWithStatus3) {
    RestoringBackend b;
    EXPECT_EXIT(
        {
            set_backend(&b);
            abnormal_termination();
        },
        ::testing::ExitedWithCode(3), "^\\[restored\\]Abnormal program termination\n$");
}

TEST(AbnormalDeathTest, AHookThatReturnsStillEnds) {
    EXPECT_EXIT(
        {
            set_abnormal_hook(returning_hook);
            abnormal_termination();
        },
        ::testing::ExitedWithCode(3), "Abnormal program termination");
}

}  // namespace
}  // namespace kt
