// A file that fails its integrity test: the not-genuine message in light
// magenta, then the abnormal termination with the terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "datafile/datafile.h"
#include "support/data_fixture.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

using test::AbnormalTermination;
using test::row;

class Reject : public test::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        window(1, 1, 80, 24);
    }
    void read_damaged(const char* name) {
        std::string image = test::pack_text("01001 + Väite\n");
        image[3] ^= 0x01;  // one bit of the data changed
        open_bytes(image, name);
        EXPECT_THROW(
            {
                while (next_file_byte() != -1) {
                }
            },
            AbnormalTermination);
    }
};

TEST_F(Reject, FinnishMessageInColor13WithTheBareName) {
    gotoxy(1, 1);
    cputs("lataus");
    read_damaged("RAMAAR");
    EXPECT_EQ("lataus", row(1));
    EXPECT_EQ("Tiedosto 'RAMAAR' ei ole alkuperäinen."_cp, row(2));
    EXPECT_EQ("Hanki uusi Haruvelasta!"_cp, row(3));
    EXPECT_EQ("", row(4));
    EXPECT_EQ(5, wherey());  // a line end and an empty line follow
    EXPECT_EQ(13, test::attr_at(1, 2) & 0x0F);
    EXPECT_EQ(13, test::attr_at(1, 3) & 0x0F);
    EXPECT_EQ(7, current_foreground);  // colors put back before the end
    EXPECT_EQ(NO_FILE, data_file);
}

TEST_F(Reject, SwedishMessage) {
    ui_language = LANG_SV;
    read_damaged("RABEST");
    EXPECT_EQ("Filen 'RABEST' är inte original."_cp, row(2));
    EXPECT_EQ("Skaffa en ny från Haruvela!"_cp, row(3));
}

// The real ending: the terminal is given back first, then the message on
// standard error and the status 3.
class RestoreNotingBackend : public ScriptedBackend {
public:
    void restore() override {
        static const char note[] = "[terminal restored]\n";
        ssize_t n = write(STDERR_FILENO, note, sizeof note - 1);
        (void)n;
    }
};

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
            std::exit(0);  // not reached when the file is rejected
        },
        ::testing::ExitedWithCode(3), "^\\[terminal restored\\]\nAbnormal program termination\n$");
}

}  // namespace
}  // namespace kt
