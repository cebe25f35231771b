// The guidance file that is a device or a FIFO, on Linux: named with what
// it is, at once, and never opened to wait.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/texts.h"
#include "datafile/datafile.h"
#include "support/console_rows.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::row;

class GuidanceKinds : public test::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        window(1, 1, 80, 24);
    }
    // True when the viewer returned without waiting for a key.
    bool view() {
        try {
            show_guidance();
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }
};

// A guidance file that is no data file is named with what it is, at once.
TEST_F(GuidanceKinds, UnusableFileIsNamedWithItsKind) {
    struct Case {
        int language;
        const char* name;
        const char* target;  // a link to it, or a FIFO when null
        std::string first_row, second_row;
    };
    const Case cases[] = {
        {LANG_FI, "RAOPAS", "/dev/zero", "Tiedosto 'RAOPAS' on laite", "Asenna ohjelma uudelleen."},
        {LANG_FI, "RAOPAS", "/dev/tty", "Tiedosto 'RAOPAS' on laite", "Asenna ohjelma uudelleen."},
        {LANG_SV, "RAGUIDE", nullptr, "Filen 'RAGUIDE' är en namngiven pipe"_cp,
         "Installera programmet på nytt."_cp},
    };
    constexpr unsigned TIME_LIMIT_S = 10;
    for (const Case& c : cases) {
        std::string path = dir.file(c.name);
        if (c.target) std::filesystem::create_symlink(c.target, path);
        else mkfifo(path.c_str(), 0644);
        console.ui_language = static_cast<int16_t>(c.language);
        alarm(TIME_LIMIT_S);
        EXPECT_TRUE(view());
        alarm(0);
        EXPECT_EQ(c.first_row, row(1));
        EXPECT_EQ(c.second_row, row(2));
        EXPECT_EQ(-1, datafile.guidance_language);
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace kt
