// A file that fails its integrity test: the not-genuine message in light
// magenta, then the abnormal termination with the terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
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

TEST_F(Reject, FinnishMessageInColor13WithTheFullPathAndRemedy) {
    gotoxy(1, 1);
    cputs("lataus");
    read_damaged("RAMAAR");
    EXPECT_EQ("lataus", row(1));
    EXPECT_EQ("Tiedosto 'RAMAAR' ei ole alkuper\x84inen.", row(2));
    EXPECT_EQ(std::filesystem::path(dir.path() + "/RAMAAR").make_preferred().string(), row(3));
    // The fixture's file lies in the program's own place: the zip gave it
    // there on Windows.
    EXPECT_EQ(program_unpacked_from_archive() ? "Pura zip-tiedosto uudelleen." : "Tarkista: ktentti-data verify",
              row(4));
    EXPECT_EQ("", row(5));
    EXPECT_EQ(6, wherey());  // a line end and an empty line follow
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(13, test::attr_at(1, r) & 0x0F) << "row " << r;
    EXPECT_EQ(7, console.current_foreground);  // colors put back before the end
    EXPECT_EQ(NO_FILE, datafile.data_file);
}

TEST_F(Reject, SwedishMessage) {
    console.ui_language = LANG_SV;
    read_damaged("RABEST");
    EXPECT_EQ("Filen 'RABEST' \x84r inte original.", row(2));
    EXPECT_EQ(std::filesystem::path(dir.path() + "/RABEST").make_preferred().string(), row(3));
    EXPECT_EQ(program_unpacked_from_archive() ? "Packa upp zip-filen p\x86 nytt." : "Kontrollera: ktentti-data verify",
              row(4));
}

// The remedy follows where the damaged file lies: an installed folder is
// the package's, anything else the user's to check.
// (Linux only: on Windows the fixture's folders are drive letters mapped
// for the test, which the installed folder's comparison does not see.)
#if !defined(_WIN32)
TEST_F(Reject, InstalledFileAsksForAReinstall) {
    std::string image = test::pack_text("01001 + Väite\n");
    image[3] ^= 0x01;
    open_bytes(image, "RAMAAR");
    // The folder as the search found it is the installed one.
    std::string folder = datafile.data_file_path;
    folder.erase(folder.size() - std::strlen("RAMAAR"));
    std::snprintf(data_folders[0].path, sizeof data_folders[0].path, "%s", folder.c_str());
    data_folders[0].installed = true;
    EXPECT_THROW(
        {
            while (next_file_byte() != -1) {
            }
        },
        AbnormalTermination);
    EXPECT_EQ("Asenna ohjelma uudelleen.", row(4));
}
#endif

TEST_F(Reject, FileInTheCurrentDirectoryIsNamedWithIt) {
    char shown[SEARCH_DIR_MAX];
    full_data_path("RAMAAR", shown, sizeof shown);
    // With the system's own separators: backslashes on Windows.
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(std::string(shown), (here / "RAMAAR").string());
    full_data_path("/data/RAMAAR", shown, sizeof shown);
    EXPECT_EQ(std::string(shown), std::filesystem::path("/data/RAMAAR").make_preferred().string());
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
