// Devices that are terminals: one whose flow is held never keeps the program
// (Esc and the time limit end the wait), control bytes of the text never
// reach one, and the terminal the program itself is shown on is refused
// whatever name reaches it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/case_name.h"
#include "support/named_output.h"
#include "support/scripted_test.h"

namespace kt {
namespace {

constexpr unsigned HANG_LIMIT_S = 20;  // a hang fails the test, not the suite
constexpr int SHORT_LIMIT_MS = 300;

// A pseudo-terminal in raw mode: what is written to its far end comes out
// here unchanged.
class Pty {
public:
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        name = ptsname(master);
        int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
        struct termios t;
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        close(slave);
    }
    ~Pty() {
        if (master >= 0) close(master);
    }
    std::string read_available() {
        std::string got;
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        char buf[256];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        return got;
    }
    int master = -1;
    std::string name;
};

class TerminalDevice : public test::ScriptedTest {
protected:
    void SetUp() override {
        test::ScriptedTest::SetUp();
        ASSERT_GE(pty.master, 0);
        alarm(HANG_LIMIT_S);
    }
    void TearDown() override {
        alarm(0);
        reset_platform();
        test::ScriptedTest::TearDown();
    }
    Pty pty;
};

TEST_F(TerminalDevice, ControlBytesOfTheTextNeverReachIt) {
    OutputHandle h = test::open_named(pty.name.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    const std::string text = "*** \x1b]0;pwned\x07 ***\r\n\tA\x84\x94\x7f\x08\f";
    EXPECT_EQ(output_write(h, text.data(), static_cast<int>(text.size())), 0);
    EXPECT_EQ(output_close(h), 0);
    EXPECT_EQ(pty.read_available(), "*** ?]0;pwned? ***\r\n\tA\x84\x94??\f");
}

// A terminal whose other end has gone fails with an input/output error,
// which has words of its own.
TEST_F(TerminalDevice, AHungUpTerminalIsAnInputOutputError) {
    OutputHandle h = test::open_named(pty.name.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    close(pty.master);
    pty.master = -1;
    EXPECT_EQ(output_write(h, "x", 1), -1);
    EXPECT_EQ(output_failure(), FAIL_IO);
    output_discard(h);
}

struct HeldCase {
    const char* name;
    bool escape;
    int reason;
};

class HeldFlow : public TerminalDevice, public ::testing::WithParamInterface<HeldCase> {};

// Nobody reads the far end: the terminal's queue fills and takes no more.
// The keyboard answers only every 64th ask, as a real one does: Esc must
// still be seen in the first wait slices, not after 64 of them (3.2 s).
TEST_P(HeldFlow, IsGivenUpWithItsReason) {
    constexpr int REAL_ASKS_PER_LOOK = 64;
    keys.asks_per_look_value = REAL_ASKS_PER_LOOK;
    set_print_time_limit(GetParam().escape ? PRINT_TIME_LIMIT_MS : SHORT_LIMIT_MS);
    OutputHandle h = test::open_named(pty.name.c_str());
    ASSERT_NE(h, NO_OUTPUT);
    kbhit();  // a look just made: the next 63 asks would pass
    if (GetParam().escape) keys.typed_ahead("\x1b");
    const std::string lot(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(output_write(h, lot.data(), static_cast<int>(lot.size())), -1);
    EXPECT_EQ(output_failure(), GetParam().reason);
    EXPECT_EQ(output_discard(h), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(GetParam().escape ? 1 : 10));
}

INSTANTIATE_TEST_SUITE_P(Table, HeldFlow, ::testing::Values(
    HeldCase{"time_limit", false, FAIL_DEVICE_TIMEOUT},
    HeldCase{"escape", true, FAIL_PRINTER_ESCAPE}),
    test::CaseName{});

// Whatever name reaches it, in a process whose terminal the pty is.
TEST_F(TerminalDevice, TheProgramsOwnTerminalIsRefusedByEveryName) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();
        const int slave = open(pty.name.c_str(), O_RDWR);  // becomes the controlling terminal
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        int refused = 0;
        for (const std::string& name : {pty.name, std::string("/dev/tty"), std::string("/dev/stdout")}) {
            refused += output_target(name.c_str()) == TARGET_REFUSED && output_failure() == FAIL_OWN_TERMINAL;
            refused += test::open_named(name.c_str()) == NO_OUTPUT && output_failure() == FAIL_OWN_TERMINAL;
        }
        _exit(refused == 6 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Another terminal is a device like any other.
    EXPECT_EQ(output_target(pty.name.c_str()), TARGET_DEVICE);
}

}  // namespace
}  // namespace kt
