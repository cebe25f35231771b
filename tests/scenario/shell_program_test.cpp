// The whole program on the scripted console: title, language question, the
// first load, the menu and the exit status.
#include <filesystem>
#include <string>
#include <vector>

#include "console/texts.h"
#include "shell/shell.h"
#include "support/data_fixture.h"
#include "support/environment.h"
#include "support/program_fixture.h"
#include "support/screen_shots.h"

namespace kt {
namespace {

using test::row;

// Photographs the screen before every keystroke and at every pause, so a
// test can look at a screen that the program has replaced since.
class RecordingKeys : public test::RecordingBackend {
public:
    std::vector<test::ScreenShot> at_wait;
    int wait_overrun_ms = 0;  // how much longer than asked each wait takes

    void wait_ms(int ms) override {
        at_wait.push_back(test::take_screen_shot(beeps()));
        RecordingBackend::wait_ms(ms);
    }
    long long now_ms() override {
        return RecordingBackend::now_ms() + static_cast<long long>(waits.size()) * wait_overrun_ms;
    }
};

const char* const REGULATIONS_FI =
    "K-M\"1.0\n01000 * Luvat\n01001 + Ensimmäinen väittämä.\n01002 - Toinen väittämä.\n";
const char* const TRAFFIC_FI =
    "K-L\"1.0\n01000 * Liikenne\n01001 + Liikenteen väittämä.\n";
const char* const REGULATIONS_SV =
    "K-M\"1.0\n01000 * Tillstånd\n01001 + Första påståendet.\n01002 - Andra påståendet.\n";
const char* const TRAFFIC_SV =
    "K-L\"1.0\n01000 * Trafik\n01001 + Trafikens påstående.\n";

class ProgramTest : public test::ProgramTestWith<RecordingKeys> {
protected:

    void write_module(bool regulations = true, bool traffic = true) {
        if (regulations) test::write_data_file(dir.path(), "RAMAAR", REGULATIONS_FI);
        if (traffic) test::write_data_file(dir.path(), "RALIIK", TRAFFIC_FI);
        if (regulations) test::write_data_file(dir.path(), "RABEST", REGULATIONS_SV);
        if (traffic) test::write_data_file(dir.path(), "RATRAF", TRAFFIC_SV);
    }

    int run(std::vector<const char*> args) {
        args.insert(args.begin(), "ktentti");
        return run_program(static_cast<int>(args.size()), args.data());
    }

    // The title screen is on view during its pause.
    const test::ScreenShot& title() {
        for (size_t i = 0; i < keys.waits.size(); ++i)
            if (keys.waits[i] == TITLE_LOOK_MS) return keys.at_wait[i];
        ADD_FAILURE() << "no title pause";
        return keys.at_wait.at(0);
    }

    // How long the title stood: its pause's waits.
    int title_ms() const {
        int total = 0;
        for (int w : keys.waits)
            if (w == TITLE_LOOK_MS) total += w;
        return total;
    }

    // The menu screens, in the order shown.
    std::vector<test::ScreenShot> menus(const char* heading) {
        std::vector<test::ScreenShot> found;
        for (const auto& s : keys.shots)
            if (s.row(3) == heading) found.push_back(s);
        return found;
    }
};

static int centered_column(const std::string& r) {
    return static_cast<int>(r.find_first_not_of(' ')) + 1;
}


struct TitleCase {
    const char* name;
    std::vector<const char*> args;
    std::string keys;  // before the closing prompt's Enter
    int language;
};

class TitleScreen : public ProgramTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleScreen, ShowsCenteredLinesInTheirColors) {
    const TitleCase& c = GetParam();
    write_module();
    keys.keys(c.keys + "\rX");
    EXPECT_EQ(run(c.args), 3);
    const auto& t = title();
    const char* heading = T_TITLE[c.language];
    std::string version = std::string(T_VERSION_WORD[c.language]) + PROGRAM_VERSION;
    struct { int r; std::string text; int color; } lines[] = {
        {2, heading, 15}, {3, version, 7}, {4, T_AUTHOR, 11}, {6, T_CREDIT[c.language], 11}};
    for (const auto& l : lines) {
        int length = static_cast<int>(l.text.size());
        EXPECT_EQ(t.row(l.r), std::string(static_cast<size_t>((80 - length) / 2), ' ') + l.text)
            << "row " << l.r;
        EXPECT_EQ(t.attr_at(centered_column(t.row(l.r)), l.r), l.color) << "row " << l.r;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TitleScreen, ::testing::Values(
    TitleCase{"finnish_from_command_line", {"SU"}, "", LANG_FI},
    TitleCase{"swedish_from_question", {}, "2", LANG_SV},
    TitleCase{"finnish_from_question", {"X", "Y", "SV"}, "1", LANG_FI}),
    test::CaseName{});

TEST_F(ProgramTest, TitleStaysThreeSecondsWithoutAKey) {
    write_module();
    keys.keys("\rX");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(title_ms(), TITLE_PAUSE_MS);
}

// Waits that take longer than asked (a browser's timers, a busy machine)
// do not lengthen the pause: 50 ms asked and 75 taken end it after 40.
TEST_F(ProgramTest, TitlePauseKeepsToTheClockWhenWaitsRunLong) {
    write_module();
    keys.wait_overrun_ms = TITLE_LOOK_MS / 2;
    keys.keys("\rX");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(title_ms(), TITLE_PAUSE_MS * 2 / 3);
}

// A key typed at the title ends its pause at once and is taken there: an
// Esc passed on would stop the load, a scan code would meet the closing
// prompt as a key of its own.
struct TitleKeyCase {
    const char* name;
    std::string typed;
};

class TitleKey : public ProgramTest, public ::testing::WithParamInterface<TitleKeyCase> {};

TEST_P(TitleKey, EndsThePauseAndGoesNoFurther) {
    write_module();
    keys.typed_ahead(GetParam().typed);
    keys.keys("\rX");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(title_ms(), 0);
    EXPECT_EQ(keys.beeps(), 0);
    EXPECT_EQ(keys.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TitleKey, ::testing::Values(
    TitleKeyCase{"esc", "\x1b"},
    TitleKeyCase{"letter", "a"},
    TitleKeyCase{"extended_key", std::string("\0H", 2)}),
    test::CaseName{});

TEST_F(ProgramTest, LanguageQuestionIsBilingual) {
    write_module();
    keys.keys("3" "2\rX");
    EXPECT_EQ(run({}), 3);
    const auto& q = keys.shots.at(0);
    EXPECT_EQ(q.row(1), "Valitse kieli ... V\x84lj spr\x86k");
    EXPECT_EQ(q.row(2), "");
    EXPECT_EQ(q.row(3), "   1. Suomi");
    EXPECT_EQ(q.row(4), "   2. Svenska");
    EXPECT_EQ(q.row(6), "Valinta ... Val:");
    EXPECT_EQ(keys.shots.at(1).row(25), "");  // no help line, 3 only beeped
    EXPECT_EQ(keys.beeps(), 1);
}

// Esc at the language question leaves before anything is loaded: a normal
// end, the screen cleared.
TEST_F(ProgramTest, EscAtTheLanguageQuestionEndsWithStatusZero) {
    write_module();
    keys.keys("\x1b");
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(keys.shots.size(), 1u);  // the question's: no title, no load screen
    for (int r = 1; r <= SCREEN_ROWS; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(ProgramTest, MonochromeTitleIsGreyAndBlack) {
    write_module();
    keys.keys("\rX");
    EXPECT_EQ(run({"SU", "bw"}), 3);
    const auto& t = title();
    EXPECT_EQ(t.attr_at(centered_column(t.row(2)), 2), 7);
    EXPECT_EQ(t.attr_at(centered_column(t.row(4)), 4), 7);
}

struct MenuCase {
    int language;
    const char* heading;
    std::vector<std::string> lines;
};

TEST_F(ProgramTest, MenuIsSortedInBothLanguagesAndSwitchesTwice) {
    write_module();
    // Lower-case keys: v switches to Swedish, s back to Finnish, x quits.
    keys.keys("\rv\rs\rx");
    EXPECT_EQ(run({"SU"}), 3);
    const MenuCase expected[] = {
        {LANG_FI, "P\x8e\x8eVALIKKO", {"H  Harjoittele heikkoja kohtia", "J  Jokainen v\x84itt\x84m\x84 kertaalleen", "K  Koesarja paperille",
                                       "N  Tutkinto nykymuodossa (60 v\x84itt\x84m\x84\x84)",
                                       "O  Opastus", "S  Satunnaista selailua", "T  Tentti",
                                       "V  V\x84lj svenska spr\x86ket", "X  Lopeta"}},
        {LANG_SV, "HUVUDMENY", {"B  Bl\x84" "ddra p\x86 slump", "E  Examen p\x86 papper",
                                "F  \x99va p\x86 svaga punkter", "I  Information",
                                "N  Examen i nuvarande form (60 p\x86st\x86" "enden)",
                                "S  Suomenkieliset tekstit", "T  Tentamen",
                                "V  Varje p\x86st\x86" "ende en g\x86ng", "X  Sluta"}},
    };
    for (const auto& m : expected) {
        auto shown = menus(m.heading);
        ASSERT_FALSE(shown.empty()) << m.heading;
        for (size_t i = 0; i < m.lines.size(); ++i) EXPECT_EQ(shown[0].row(5 + static_cast<int>(i)), "   " + m.lines[i]);
        EXPECT_EQ(shown[0].row(15), m.language == LANG_FI ? "Valinta:" : "Val:");
    }
    EXPECT_EQ(menus("P\x8e\x8eVALIKKO").size(), 2u);
    EXPECT_EQ(menus("HUVUDMENY").size(), 1u);
    EXPECT_EQ(row(1), "");  // the screen is cleared at the end
}

// A file found damaged after the first load ends the program from the
// menu, with its message where the reading stood.
struct DamagedCase {
    const char* name;
    const char* file;  // packed good, then one bit of it changed
    const char* data;
    std::string keys;
    int message_row;
    const char* message;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedLater : public ProgramTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedLater, EndsTheProgramWithItsMessage) {
    const DamagedCase& c = GetParam();
    write_module();
    std::string image = test::pack_text(c.data);
    image[3] ^= 0x01;
    test::write_raw_file(dir.path(), c.file, image);
    keys.keys(c.keys);
    EXPECT_THROW(run({"SU"}), test::AbnormalTermination);
    EXPECT_EQ(row(c.message_row), c.message);
    EXPECT_EQ(0, keys.keys_left());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, DamagedLater,
    ::testing::Values(DamagedCase{"language_switch", "RABEST", REGULATIONS_SV, "\rv", 10,
                                  "Filen 'RABEST' \x84r inte original."},
                      DamagedCase{"guidance", "RAOPAS", "Opastus\n", "\ro", 2,
                                  "Tiedosto 'RAOPAS' ei ole alkuper\x84inen."}),
    test::CaseName{});

struct StatusCase {
    const char* name;
    bool regulations, traffic;
    std::string keys;
    int status;
};

class ExitStatus : public ProgramTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ExitStatus, IsWhatTheFirstLoadFound) {
    const StatusCase& c = GetParam();
    write_module(c.regulations, c.traffic);
    keys.keys(c.keys);
    EXPECT_EQ(run({"SU"}), c.status);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(the_module.text_store[0], nullptr);
    EXPECT_EQ(the_module.text_store[1], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ExitStatus, ::testing::Values(
    StatusCase{"both", true, true, "\rX", 3},
    StatusCase{"only_traffic", false, true, "\rX", 2},
    StatusCase{"only_regulations", true, false, "\rX", 1},
    StatusCase{"nothing_no_menu", false, false, "\r\r", 0},
    StatusCase{"later_switch_does_not_count", false, true, "\rV\rX", 2}),
    test::CaseName{});

using test::set_variable;

static bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// With no data file anywhere, the folders searched are named in their
// order before the program ends: the one named for the data first, the
// current directory among the others, and what to do.
TEST_F(ProgramTest, NothingFoundNamesTheFoldersSearched) {
    set_variable("KTENTTI_DATA", (dir.path() + "/elsewhere").c_str());
    keys.keys("\r\r");
    EXPECT_EQ(run({"SU"}), 0);
    set_variable("KTENTTI_DATA", nullptr);
    const test::ScreenShot& list = keys.shots.back();  // as the last Enter is read
    EXPECT_EQ(list.row(1), "Tiedostoja etsittiin näistä kansioista:"_cp);
    EXPECT_EQ(list.attr_at(1, 1) & 0x0F, 13);
    EXPECT_TRUE(ends_with(list.row(3), "elsewhere")) << list.row(3);
    const std::string here = std::filesystem::path(dir.path()).filename().string();
    const std::string remedy = program_unpacked_from_archive() ? "Pura zip-tiedosto uudelleen."
                                                               : "Asenna ohjelma uudelleen.";
    int current = 0, remedy_row = 0;
    for (int r = 4; r <= 24; ++r) {
        if (list.row(r).rfind("   ", 0) == 0 && ends_with(list.row(r), here)) current = r;
        if (list.row(r) == remedy) remedy_row = r;
    }
    EXPECT_GT(current, 3);
    EXPECT_GT(remedy_row, current);
    EXPECT_NE(list.row(25).find("Enter  Jatka"), std::string::npos);
}

TEST_F(ProgramTest, EscDuringTheFirstLoadEndsWithStatusZero) {
    write_module();
    keys.typed_ahead("x\x1b");  // the x ends the title's pause, the Esc meets the load
    EXPECT_EQ(run({"SU"}), 0);
}

// Many cut lines: one warning, below the load screen's last row, and one
// triple beep, so that the load stays quick.
TEST_F(ProgramTest, DataLostIsReportedOnceBelowTheLoadScreen) {
    std::string data = "K-M\"1.0\n";
    for (int i = 1; i <= 30; ++i) {
        char header[16];
        std::snprintf(header, sizeof header, "01%03d + ", i);
        data += header + std::string(250, 'a') + "\n";
    }
    test::write_data_file(dir.path(), "RAMAAR", data);
    keys.keys("\rX");
    EXPECT_EQ(run({"SU"}), 1);
    ASSERT_FALSE(keys.shots.empty());
    const test::ScreenShot& load = keys.shots[0];  // at the load screen's Enter
    int warning = 0, total = 0;
    for (int r = 1; r <= 24; ++r) {
        if (load.row(r).find(T_DATA_LOST[LANG_FI]) != std::string::npos) warning = r;
        if (load.row(r).find("30") != std::string::npos) total = r;
    }
    EXPECT_GT(warning, total);
    EXPECT_GT(total, 0);
    EXPECT_EQ(load.row(1).find(T_DATA_LOST[LANG_FI]), std::string::npos);
    EXPECT_EQ(load.beeps, 3);
}

TEST_F(ProgramTest, ExamReferenceTakesNineCharacters) {
    write_module();
    // K, a long reference, A (draw), no part chosen, Esc at the destination,
    // no template, no other language, quit.
    keys.keys("\rKABCDEFGHIJKL\rA\r\x1b" "EEX");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_STREQ(paper.exam_reference, "ABCDEFGHI");
    bool typed = false;
    for (const auto& s : keys.shots)
        for (int r = 1; r <= SCREEN_ROWS; ++r) typed |= s.row(r) == "Tutkinnon viite: ABCDEFGHI";
    EXPECT_TRUE(typed);
}

// Every question before a run or a paper examination has a way back: Esc
// there shows the menu again, silently, and nothing is written.
struct BackCase {
    const char* name;
    const char* keys;  // after the title's key, up to the menu's X
};

class EscBack : public ProgramTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(EscBack, ShowsTheMenuAgain) {
    write_module();
    keys.keys(std::string("\r") + GetParam().keys + "X");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(keys.beeps(), 0);
    ASSERT_FALSE(keys.shots.empty());
    EXPECT_EQ(keys.shots.back().row(3), "P\x8e\x8eVALIKKO");  // as X is read
    EXPECT_EQ(paper.output_stream, NO_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(Table, EscBack, ::testing::Values(
    BackCase{"paper_reference", "K\x1b"},
    BackCase{"paper_draw_or_choose", "Kref\r\x1b"},
    BackCase{"paper_parts", "Kref\rA\x1b"},
    BackCase{"paper_parts_while_typed", "Kref\rA12\x1b"},
    BackCase{"choosing_parts", "Kref\rV\x1b"},
    BackCase{"exam_parts", "T\x1b"},
    BackCase{"browsing_parts", "S\x1b"},
    BackCase{"each_once_parts", "J\x1b"},
    BackCase{"sections_paper_reference", "NP\x1b"}),
    test::CaseName{});

struct CommandCase {
    const char* name;
    const char* language;  // command-line argument
    char key;
    int session;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class MenuCommand : public ProgramTest, public ::testing::WithParamInterface<CommandCase> {};

// The key's position, not its letter, picks the run: the same letter starts
// different runs in the two languages.
TEST_P(MenuCommand, StartsItsRun) {
    const CommandCase& c = GetParam();
    write_module();
    session.session_type = -1;
    // The first load's prompt, the command, no part chosen, quit.
    keys.keys(std::string("\r") + c.key + "\rX");
    EXPECT_EQ(run({c.language}), 3);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(session.session_type, c.session);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCommand, ::testing::Values(
    CommandCase{"finnish_j_each_once", "SU", 'J', SESSION_EACH_ONCE},
    CommandCase{"finnish_s_browse", "SU", 'S', SESSION_BROWSE},
    CommandCase{"finnish_t_exam", "SU", 't', SESSION_EXAM},
    CommandCase{"swedish_v_each_once", "SV", 'V', SESSION_EACH_ONCE},
    CommandCase{"swedish_b_browse", "SV", 'b', SESSION_BROWSE},
    CommandCase{"swedish_t_exam", "SV", 'T', SESSION_EXAM}),
    test::CaseName{});

// The examination in sections from the menu: on the screen or on paper,
// Esc at its question, and a missing part, which ends it at once.
struct SectionsCase {
    const char* name;
    const char* language;
    bool traffic;      // the traffic part is there
    std::string keys;  // after the first load's prompt, up to the quit key
    int session;       // session_type after it (-1: no run)
    bool paper;        // the destination question was asked
    bool missing;      // the missing part was named
};
void PrintTo(const SectionsCase& c, std::ostream* os) { *os << c.name; }

class SectionsCommand : public ProgramTest, public ::testing::WithParamInterface<SectionsCase> {};

TEST_P(SectionsCommand, GoesWhereItsQuestionSays) {
    const SectionsCase& c = GetParam();
    write_module(true, c.traffic);
    session.session_type = -1;
    keys.keys("\r" + c.keys + "X");
    EXPECT_EQ(run({c.language}), c.traffic ? 3 : 1);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(session.session_type, c.session);
    bool asked = false, named = false;
    for (const auto& shot : keys.shots)
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            asked |= shot.row(r).find(Q_OUTPUT.prompt[LANG_FI]) != std::string::npos ||
                     shot.row(r).find(Q_OUTPUT.prompt[LANG_SV]) != std::string::npos;
    for (size_t i = 0; i < keys.waits.size(); ++i)
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            named |= keys.at_wait[i].row(r) ==
                     std::string(T_SECTIONS_PART_MISSING[LANG_FI]) + " " + T_PART_TITLES[PART_TRAFFIC][LANG_FI];
    EXPECT_EQ(asked, c.paper);
    EXPECT_EQ(named, c.missing);
    // Back at the menu each time, shown again before the quit key.
    EXPECT_GE(menus(std::string(c.language) == "SV" ? "HUVUDMENY" : "P\x8e\x8eVALIKKO").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, SectionsCommand, ::testing::Values(
    // R, then Esc on the first page.
    SectionsCase{"finnish_on_the_screen", "SU", true, "NR\x1b", SESSION_SECTIONS, false, false},
    SectionsCase{"swedish_on_the_screen", "SV", true, "NS\x1b", SESSION_SECTIONS, false, false},
    SectionsCase{"swedish_r_is_no_answer", "SV", true, "NR\x1b", -1, false, false},
    SectionsCase{"esc_back_to_the_menu", "SU", true, "N\x1b", -1, false, false},
    // P, an empty reference, Esc at the destination, no template, no other language.
    SectionsCase{"on_paper", "SU", true, "NP\r\x1b" "EE", SESSION_SECTIONS, true, false},
    SectionsCase{"traffic_missing", "SU", false, "N", -1, false, true}),
    test::CaseName{});

struct ChoosingCase {
    const char* name;
    std::string choose_key;  // at the draw-or-choose question
    std::string page_keys;   // on the one page of the regulations
    bool f10;               // then F10
    bool printed;
};
void PrintTo(const ChoosingCase& c, std::ostream* os) { *os << c.name; }

class PaperChoosing : public ProgramTest, public ::testing::WithParamInterface<ChoosingCase> {};

TEST_P(PaperChoosing, PrintsOnlyWhatWasMarked) {
    const ChoosingCase& c = GetParam();
    write_module();
    // K, an empty reference, the key that chooses, the regulations (1),
    // Enter past the instruction.
    keys.keys("\rK\r" + c.choose_key + "1\r\r" + c.page_keys);
    if (c.f10) keys.extended(SCAN_F10);
    // Esc at the destination, no template, no other language.
    if (c.printed) keys.keys("\x1b" "EE");
    keys.keys("X");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(keys.keys_left(), 0);
    bool asked = false;
    for (const auto& s : keys.shots)
        for (int r = 1; r <= SCREEN_ROWS; ++r)
            asked |= s.row(r).find("Kirjoittimelle vai Tiedostoksi? K/T") != std::string::npos;
    EXPECT_EQ(asked, c.printed);
    if (c.printed) {
        EXPECT_EQ(session.selection_count, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PaperChoosing, ::testing::Values(
    ChoosingCase{"esc_prints_nothing", "V", "\x1b", false, false},
    ChoosingCase{"f10_nothing_marked_prints_nothing", "V", "", true, false},
    ChoosingCase{"f10_one_marked_prints_it", "V", "X", true, true},
    // The two other keys that choose.
    ChoosingCase{"ctrl_a_chooses", "\x01", "X", true, true},
    ChoosingCase{"b_chooses", "b", "X", true, true}),
    test::CaseName{});

TEST_F(ProgramTest, WordPaperLeavesTheScreenTextsRebuilt) {
    write_module();
    // K, an empty reference, A (draw), part 1; Ctrl-W, a file name, 60 lines
    // a page, Enter after the reload for WORD; no template, no other
    // language; Enter after the menu's reload; quit.
    keys.keys("\rK\rA1\r\x17" "koe.txt\r60\rEE\rX");
    EXPECT_EQ(run({"SU"}), 3);
    EXPECT_EQ(keys.keys_left(), 0);
    EXPECT_EQ(datafile.text_line.line_width, SCREEN_LINE_WIDTH);
    int loads = 0;
    for (const auto& s : keys.shots)
        loads += s.row(25).find("Enter  Jatka") != std::string::npos &&
                 s.row(1).find("Tutkinto muodostuu") != std::string::npos;
    EXPECT_EQ(loads, 3);  // the first, the one for WORD, and the menu's
    EXPECT_TRUE(std::filesystem::exists(dir.file("koe.txt")));
}

}  // namespace
}  // namespace kt
