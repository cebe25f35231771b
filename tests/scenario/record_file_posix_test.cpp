// Two programs writing the record at once: each writes whole files beside
// the name and renames them into place, so a reader meets one whole record
// or the other, never a torn one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "record/record.h"
#include "support/module_fixture.h"
#include "support/record_home.h"

namespace kt {
namespace {

constexpr int WRITES = 150;
RecordState read_back;

// A child's own record: count statements of its own, saved again and again.
[[noreturn]] void write_often(int statements) {
    char message[RECORD_MESSAGE_SIZE];
    open_record(message);
    attach_record(LANG_FI);
    for (int w = 0; w < WRITES; ++w) {
        for (int i = 0; i < statements; ++i) note_answer(i, (w + i) % 2 == 0, 1000 + w);
        if (!save_record()) _exit(1);
    }
    _exit(0);
}

TEST(RecordFilePosix, TwoProgramsWritingAtOnceLeaveARecordThatReads) {
    test::RecordHome home;
    test::clear_fixture_module();
    test::load_fixture_part(PART_REGULATIONS, {{1, 300}});
    home.write_record("ktentti-record 1\n");
    pid_t a = fork();
    if (a == 0) write_often(300);
    pid_t b = fork();
    if (b == 0) write_often(7);
    // Meanwhile every look finds a whole record.
    int looks = 0, torn = 0;
    static char text[RECORD_FILE_MAX];
    int status_a = -1, status_b = -1;
    bool a_running = true, b_running = true;
    while (a_running || b_running) {
        const int n = state_read(RECORD_FILE_NAME, text, sizeof text);
        ++looks;
        torn += n < 0 || !parse_record(text, n, read_back);
        if (a_running) a_running = waitpid(a, &status_a, WNOHANG) == 0;
        if (b_running) b_running = waitpid(b, &status_b, WNOHANG) == 0;
    }
    EXPECT_TRUE(WIFEXITED(status_a) && WEXITSTATUS(status_a) == 0);
    EXPECT_TRUE(WIFEXITED(status_b) && WEXITSTATUS(status_b) == 0);
    EXPECT_EQ(torn, 0) << "of " << looks << " looks";
    const std::string last = home.record();
    ASSERT_TRUE(parse_record(last.data(), static_cast<int>(last.size()), read_back));
    EXPECT_TRUE(read_back.entry_count == 300 || read_back.entry_count == 7);
    EXPECT_EQ(home.files(), 1u);  // no temporary file left
    test::clear_fixture_module();
}

}  // namespace
}  // namespace kt
