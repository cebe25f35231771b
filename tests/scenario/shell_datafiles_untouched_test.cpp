// The program never writes a data file: a whole session that reads all six
// of them (both languages' statements and guidance), runs an examination,
// switches the language and back and writes a paper examination beside
// them leaves every byte as it was. The only change is the read-only
// marking: the write permission bits go, nothing else of the mode moves.
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "support/data_fixture.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace kt {
namespace {

using test::row_utf8;

struct DataFile {
    const char* name;
    const char* text;
};

const DataFile DATA_FILES[] = {
    {"RAMAAR", "K-M\"1.0\n01000 * Luvat\n01001 + Ensimmäinen väittämä.\n01001 ! Selitys.\n"
               "01002 - Toinen väittämä.\n"},
    {"RALIIK", "K-L\"1.0\n01000 * Liikenne\n01001 + Liikenteen väittämä.\n"},
    {"RABEST", "K-M\"1.0\n01000 * Tillstånd\n01001 + Första påståendet.\n01001 ! Förklaring.\n"
               "01002 - Andra påståendet.\n"},
    {"RATRAF", "K-L\"1.0\n01000 * Trafik\n01001 + Trafikens påstående.\n"},
    {"RAOPAS", "Opastus\nEnsimmäinen sivu\n*\nToinen sivu\n"},
    {"RAGUIDE", "Handledning\nFörsta sidan\n*\nAndra sidan\n"},
};

constexpr mode_t WRITE_BITS = S_IWUSR | S_IWGRP | S_IWOTH;

class DataFilesUntouched : public test::ProgramTestWith<ScriptedBackend> {
protected:

    std::string screen_text() {
        std::string s;
        for (int r = 1; r <= SCREEN_ROWS; ++r) s += row_utf8(r) + "\n";
        return s;
    }
};

TEST_F(DataFilesUntouched, AWholeSessionChangesOnlyTheWriteBits) {
    struct Before {
        std::string bytes;
        mode_t mode;
    };
    std::vector<Before> before;
    for (const DataFile& f : DATA_FILES) {
        std::string path = test::write_data_file(dir.path(), f.name, f.text);
        // Group and others may write too, so that every write bit must go.
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        before.push_back({test::read_whole(path), test::mode_of(path)});
    }

    keys.keys("\r");                       // the first load's closing prompt
    keys.keys("T" "1 2\r" "+");            // examination of both parts, one answer
    keys.extended(SCAN_F10);
    keys.keys("K");                        // checked with the rest open
    keys.keys("\r" "K" "\x1b");            // results, the review, left at once
    keys.keys("O");                        // the Finnish guidance, both pages
    keys.extended(SCAN_PGDN);
    keys.keys("\x1b");
    keys.keys("V" "\r");                   // to Swedish: RABEST, RATRAF
    keys.keys("I" "\x1b");                 // the Swedish guidance
    keys.keys("S" "\r");                   // back to Finnish
    // A paper examination drawn from both parts: sheets and template in
    // Finnish, then the sheets in Swedish (a reload in the other language),
    // then the reload in the user's language.
    keys.keys("K" "R1\r" "A" "1 2\r");
    keys.keys("T" "koe.txt\r" "K" "T" "kaava.txt\r" "K" "\r");
    keys.keys("T" "prov.txt\r" "E" "\r");
    keys.keys("X");

    int status = -1;
    try {
        status = run_program(2, std::vector<const char*>{"ktentti", "SU"}.data());
    } catch (const ScriptExhausted&) {
        FAIL() << "the key script ran out; the screen:\n" << screen_text();
    }
    EXPECT_EQ(status, 3);
    EXPECT_EQ(keys.keys_left(), 0) << screen_text();

    // What the session wrote is there, so each step really ran.
    EXPECT_NE(test::read_whole(dir.file("koe.txt")).find("Ensimmäinen väittämä"),
              std::string::npos);
    EXPECT_NE(test::read_whole(dir.file("kaava.txt")).find("( +)"), std::string::npos);
    EXPECT_NE(test::read_whole(dir.file("prov.txt")).find("Första påståendet"),
              std::string::npos);

    for (size_t i = 0; i < std::size(DATA_FILES); ++i) {
        std::string path = dir.file(DATA_FILES[i].name);
        EXPECT_EQ(test::read_whole(path), before[i].bytes) << DATA_FILES[i].name;
        EXPECT_EQ(test::mode_of(path), before[i].mode & ~WRITE_BITS) << DATA_FILES[i].name;
    }
    std::error_code ec;
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, std::size(DATA_FILES) + 3);  // nothing else appeared either
}

}  // namespace
}  // namespace kt
