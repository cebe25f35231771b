// The terminal backend in a real terminal: this test program starts itself
// again inside a private tmux server, as a child that takes the terminal and
// either records the key bytes it reads or draws a known screen; the parent
// presses keys with tmux and reads the screen back from it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace kt {
namespace {

// ---- The child, chosen by KT_TERMINAL_CHILD before gtest starts --------------

void append_line(const char* path, const std::string& line) {
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
}

// Writes every byte read (and, after a 0, whether the scan code is already
// waiting) until '~'. The first keys arrive during a wait: they must stay.
// "stopped" follows once the terminal is given back.
[[noreturn]] void child_keys(const char* out) {
    if (terminal_start(0) != 0) _exit(10);
    cputs("ready");
    delay(300);
    for (;;) {
        int c = getch();
        if (c == '~') break;
        std::string line = std::to_string(c);
        if (c == 0) line += " k" + std::to_string(kbhit());
        append_line(out, line);
    }
    terminal_stop();
    append_line(out, "stopped");
    _exit(0);
}

// The 256 glyphs, some colours, a full last row that ends in the
// bottom-right cell, and the cursor left at column 5 of row 12.
[[noreturn]] void child_screen(int mono) {
    if (terminal_start(mono) != 0) _exit(10);
    cputs("TOP");
    for (int b = 0; b < 256; ++b) {
        Cell c{static_cast<uint8_t>(b), 7};
        int x = b % 32 + 1, y = b / 32 + 3;
        puttext(x, y, x, y, &c);
    }
    const uint8_t attrs[] = {0x1E, 0x4F, 0x07, 0x70, 0x0C, 0x02, 0x00};
    for (int i = 0; i < 7; ++i) {
        Cell c{'X', attrs[i]};
        puttext(i + 1, 12, i + 1, 12, &c);
    }
    Cell last[SCREEN_COLS];
    for (Cell& c : last) c = Cell{'b', 7};
    last[SCREEN_COLS - 1].ch = 'Z';
    puttext(1, 25, SCREEN_COLS, 25, last);
    gotoxy(5, 12);
    getch();
    terminal_stop();
    _exit(0);
}

const bool child_ran = [] {
    const char* mode = std::getenv("KT_TERMINAL_CHILD");
    if (mode == nullptr) return false;
    std::string m = mode;
    if (m == "keys") child_keys(std::getenv("KT_TERMINAL_OUT"));
    if (m == "screen") child_screen(0);
    if (m == "mono") child_screen(1);
    _exit(11);
}();

// ---- The parent: tmux around the child ----------------------------------------

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::string utf8(char32_t cp) {
    char u[4];
    return std::string(u, static_cast<size_t>(utf8_encode(cp, u)));
}

class TerminalTest : public ::testing::Test {
protected:
    std::string dir, tmux;

    void SetUp() override {
        if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        char pattern[] = "/tmp/kt-terminal.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::string term = std::system("infocmp tmux-256color > /dev/null 2>&1") == 0
                               ? "tmux-256color" : "screen";
        std::ofstream(dir + "/tmux.conf") << "set -g status off\nset -g default-terminal " << term
                                          << "\nset -g escape-time 0\n";
        tmux = "LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L kt-terminal-" + std::to_string(getpid()) +
               " -f " + dir + "/tmux.conf ";
    }

    void TearDown() override {
        if (dir.empty()) return;
        run(tmux + "kill-server > /dev/null 2>&1");
        run("rm -rf " + dir);
    }

    void start(const std::string& mode) {
        char self[4096];
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(n, 0);
        self[n] = '\0';
        std::string command = "env KT_TERMINAL_CHILD=" + mode + " KT_TERMINAL_OUT=" + dir +
                              "/keys LANG=C.UTF-8 LC_ALL=C.UTF-8 '" + self + "'; sleep 600";
        run(tmux + "new-session -d -s t -x 80 -y 25 \"" + command + "\"");
    }

    std::string capture(const char* flags = "-p") { return run(tmux + "capture-pane " + flags + " -t t"); }

    std::vector<std::string> rows(const char* flags = "-p") {
        std::vector<std::string> out;
        std::istringstream in(capture(flags));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    template <class Pred>
    bool wait_until(Pred pred, int ms = 10000) {
        for (int waited = 0; waited < ms; waited += 20) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pred();
    }

    std::vector<std::string> recorded() {
        std::vector<std::string> out;
        std::ifstream in(dir + "/keys");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    void send(const std::string& keys) { run(tmux + "send-keys -t t " + keys); }
};

struct KeyCase {
    const char* keys;                   // as tmux send-keys takes them
    std::vector<std::string> expected;  // lines the child records
};

// Every key of the PC keyboard that the program knows, and what UTF-8 input
// turns into; a character the code page lacks gives nothing.
const KeyCase KEY_CASES[] = {
    {"Up", {"0 k1", "72"}},       {"Down", {"0 k1", "80"}},    {"Left", {"0 k1", "75"}},
    {"Right", {"0 k1", "77"}},    {"PPage", {"0 k1", "73"}},   {"NPage", {"0 k1", "81"}},
    {"Home", {"0 k1", "71"}},     {"End", {"0 k1", "79"}},     {"IC", {"0 k1", "82"}},
    {"DC", {"0 k1", "83"}},       {"BTab", {"0 k1", "15"}},    {"F1", {"0 k1", "59"}},
    {"F2", {"0 k1", "60"}},       {"F3", {"0 k1", "61"}},      {"F4", {"0 k1", "62"}},
    {"F5", {"0 k1", "63"}},       {"F6", {"0 k1", "64"}},      {"F7", {"0 k1", "65"}},
    {"F8", {"0 k1", "66"}},       {"F9", {"0 k1", "67"}},      {"F10", {"0 k1", "68"}},
    {"F11", {"0 k1", "133"}},     {"F12", {"0 k1", "134"}},    {"Enter", {"13"}},
    {"Escape", {"27"}},           {"Tab", {"9"}},              {"BSpace", {"8"}},
    {"C-h", {"8"}},               {"C-a", {"1"}},              {"C-z", {"26"}},
    {"C-c", {"3"}},               {"C-s", {"19"}},             {"C-q", {"17"}},
    {"C-v", {"22"}},              {"C-w", {"23"}},             {"C-j", {"10"}},
    {"-l a", {"97"}},             {"-l +", {"43"}},            {"-l ä", {"132"}},
    {"-l Ö", {"153"}},            {"-l å", {"134"}},           {"-l é", {"130"}},
    {"-l €", {}},                 {"-l x", {"120"}},           {"C-Space", {"0 k1", "3"}},
    // Sequences some terminals send whatever their terminfo entry says.
    {"-H 1b 5b 41", {"0 k1", "72"}},     {"-H 1b 5b 31 7e", {"0 k1", "71"}},
    {"-H 1b 5b 34 7e", {"0 k1", "79"}},  {"-H 1b 4f 46", {"0 k1", "79"}},
    {"-H 1b 5b 5b 41", {"0 k1", "59"}},  {"-H 1b 5b 31 31 7e", {"0 k1", "59"}},
    {"-H 7f", {"8"}},                    {"-H 08", {"8"}},
};

TEST_F(TerminalTest, KeysArriveAsTheBytesOfThePcKeyboard) {
    start("keys");
    ASSERT_TRUE(wait_until([&] { return capture().rfind("ready", 0) == 0; })) << capture();
    size_t expected_count = 0;
    for (const KeyCase& k : KEY_CASES) {
        send(k.keys);
        size_t before = expected_count;
        expected_count += k.expected.size();
        if (k.expected.empty()) continue;  // checked by the key after it
        ASSERT_TRUE(wait_until([&] { return recorded().size() >= expected_count; }, 3000))
            << k.keys << " gave no byte";
        std::vector<std::string> got = recorded();
        std::vector<std::string> mine(got.begin() + static_cast<long>(before), got.end());
        EXPECT_EQ(mine, k.expected) << k.keys;
        if (mine != k.expected) break;  // the rest would be shifted
    }
    send("-l '~'");
    EXPECT_TRUE(wait_until([&] { return !recorded().empty() && recorded().back() == "stopped"; }))
        << "the child did not end";
}

TEST_F(TerminalTest, ScreenShowsGlyphsAndKeepsTheTopRowWhenTheCornerIsDrawn) {
    start("screen");
    ASSERT_TRUE(wait_until([&] { return rows().size() >= 25 && rows()[24].size() >= 80; }))
        << capture();
    std::vector<std::string> r = rows();
    EXPECT_EQ(r[0], "TOP");
    EXPECT_EQ(r[24], std::string(79, 'b') + "Z");
    for (int line = 0; line < 8; ++line) {
        std::string expected;
        for (int b = line * 32; b < line * 32 + 32; ++b) expected += utf8(CP437_TO_UNICODE[b]);
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(r[static_cast<size_t>(line) + 2], expected) << "glyph row " << line;
    }
    EXPECT_EQ(run(tmux + "display -p -t t '#{cursor_x},#{cursor_y},#{cursor_flag}'"), "4,11,1\n");
}

// How tmux shows a cell: the SGR codes of its escapes, in force until changed.
struct Style {
    int fg = -1, bg = -1;  // SGR colour codes, -1 the default
    bool bold = false, reverse = false;
};

// The style of each X on a row captured with escapes.
std::vector<Style> styles_of_x(const std::string& row) {
    std::vector<Style> out;
    Style now;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '\033') {
            size_t end = row.find('m', i);
            std::istringstream codes(row.substr(i + 2, end - i - 2));
            for (std::string code; std::getline(codes, code, ';');) {
                int c = code.empty() ? 0 : std::stoi(code);
                if (c == 0) now = Style{};
                else if (c == 1) now.bold = true;
                else if (c == 7) now.reverse = true;
                else if (c == 22) now.bold = false;
                else if (c == 27) now.reverse = false;
                else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) now.fg = c;
                else if (c == 39) now.fg = -1;
                else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) now.bg = c;
                else if (c == 49) now.bg = -1;
            }
            i = end;
        } else if (row[i] == 'X') {
            out.push_back(now);
        }
    }
    return out;
}

struct ColourCase {
    int fg, bg;
    bool bold, reverse;
};

TEST_F(TerminalTest, ColoursFollowThePcPalette) {
    start("screen");
    ASSERT_TRUE(wait_until([&] { return rows().size() >= 25 && rows()[24].size() >= 80; }));
    std::vector<Style> style = styles_of_x(rows("-p -e")[11]);
    ASSERT_EQ(style.size(), 7u) << rows("-p -e")[11];
    // tmux-256color has 16 colours: bright foregrounds are SGR 90-97 there.
    const ColourCase expected[7] = {
        {93, 44, false, false},  // 0x1E yellow on blue
        {97, 41, false, false},  // 0x4F white on red
        {37, 40, false, false},  // 0x07 grey on black
        {30, 47, false, false},  // 0x70 black on grey
        {91, 40, false, false},  // 0x0C light red
        {32, 40, false, false},  // 0x02 green
        {30, 40, false, false},  // 0x00 black on black
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(style[i].fg, expected[i].fg) << "cell " << i;
        EXPECT_EQ(style[i].bg, expected[i].bg) << "cell " << i;
        EXPECT_EQ(style[i].bold, expected[i].bold) << "cell " << i;
    }
}

TEST_F(TerminalTest, MonochromeUsesReverseAndBoldInsteadOfColours) {
    start("mono");
    ASSERT_TRUE(wait_until([&] { return rows().size() >= 25 && rows()[24].size() >= 80; }));
    std::string row = rows("-p -e")[11];
    std::vector<Style> style = styles_of_x(row);
    ASSERT_EQ(style.size(), 6u) << row;  // black on black is drawn blank
    const ColourCase expected[6] = {
        {-1, -1, true, true},    // 0x1E bright on a background
        {-1, -1, true, true},    // 0x4F
        {-1, -1, false, false},  // 0x07
        {-1, -1, false, true},   // 0x70 black on grey
        {-1, -1, true, false},   // 0x0C bright
        {-1, -1, false, false},  // 0x02
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(style[i].fg, expected[i].fg) << "cell " << i;
        EXPECT_EQ(style[i].bg, expected[i].bg) << "cell " << i;
        EXPECT_EQ(style[i].bold, expected[i].bold) << "cell " << i;
        EXPECT_EQ(style[i].reverse, expected[i].reverse) << "cell " << i;
    }
}

}  // namespace
}  // namespace kt
