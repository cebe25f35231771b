// A file that fails its integrity test: the reader's verdict, which draws
// nothing, and the not-genuine message in light magenta.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "datafile/datafile.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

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
        read_to_the_verdict();
    }
    // The reading up to the rejection changes nothing on the screen; the
    // message is what the shell shows before it ends the program.
    void read_to_the_verdict() {
        const std::string before = row(2);
        while (next_file_byte() != -1) {
        }
        EXPECT_TRUE(datafile.rejected);
        EXPECT_EQ(before, row(2));
        report_rejected_file();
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
    read_to_the_verdict();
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

}  // namespace
}  // namespace kt
