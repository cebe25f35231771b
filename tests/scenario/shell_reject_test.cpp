// A data file that fails its integrity test ends the program from the
// shell: the terminal is given back first, then the message on standard
// error and the status 3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/shell.h"
#include "support/data_fixture.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

class RestoreNotingBackend : public ScriptedBackend {
public:
    void restore() override {
        static const char note[] = "[terminal restored]\n";
        ssize_t n = write(STDERR_FILENO, note, sizeof note - 1);
        (void)n;
    }
};

using Reject = test::DataFileTest;

TEST_F(Reject, EndsWithStatus3AfterTheTerminalIsRestored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string image = test::pack_text("abc\n") + "x";  // a byte after the trailer
    test::write_raw_file(dir.path(), "RALIIK", image);
    EXPECT_EXIT(
        {
            RestoreNotingBackend device;
            set_backend(&device);
            set_abnormal_hook(nullptr);
            if (open_statement_file("RALIIK") == 0)
                while (next_file_byte() != -1) {
                }
            if (datafile.rejected) end_for_rejected_file();
            std::exit(0);  // not reached when the file is rejected
        },
        ::testing::ExitedWithCode(3), "^\\[terminal restored\\]\nAbnormal program termination\n$");
}

}  // namespace
}  // namespace kt
