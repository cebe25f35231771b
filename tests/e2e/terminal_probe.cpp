// A small program for the terminal backend's end-to-end test: it takes the
// terminal and either shows the bytes of every key it reads or draws a
// known screen.
//     terminal_probe keys
//     terminal_probe poll
//     terminal_probe screen|mono GLYPHS-FILE
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "console/console.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/real_console.h"
#include "terminal_probe.h"

namespace kt {
namespace {

constexpr int STARTED = 0, NO_TERMINAL = 10, USAGE = 2;
constexpr int KEYS_ROW = 2, HISTORY_ROW = 3;
constexpr int FIRST_KEYS_WAIT_MS = 300;
constexpr int GLYPHS_PER_ROW = 32, FIRST_GLYPH_ROW = 3, COLOR_ROW = 12, ROLE_ROW = 13;

// Row 2 shows "N: BYTES" for the N-th key read; after the zero byte of a
// special key, whether its scan code is already waiting ("k1"), then the
// scan code. Row 3 keeps every key read so far, a special key as "e" and
// its scan code. The first keys arrive during a wait: they must stay. "~"
// ends, and "stopped" follows once the terminal is given back.
int show_keys() {
    cputs("ready");
    delay(FIRST_KEYS_WAIT_MS);
    std::string history;
    for (int n = 1;; ++n) {
        int c = getch();
        if (c == '~') break;
        std::string line = std::to_string(n) + ": " + std::to_string(c);
        std::string key = std::to_string(c);
        if (c == KEY_EXTENDED) {
            line += " k" + std::to_string(kbhit());
            key = std::to_string(getch());
            line += " " + key;
            key = "e" + key;
        }
        history += (history.empty() ? "" : " ") + key;
        if (history.size() >= SCREEN_COLS) history.erase(0, history.size() - (SCREEN_COLS - 1));
        gotoxy(1, KEYS_ROW);
        clreol();
        cputs(line.c_str());
        gotoxy(1, HISTORY_ROW);
        clreol();
        cputs(history.c_str());
    }
    terminal_stop();
    std::printf("stopped\n");
    return 0;
}

// Asks for a key in a busy loop, as the load of a module does once a line,
// with a counter on row 2 that goes up as the loop goes (the screen must
// show it while the loop runs). Each Esc ends a round: row 2 + round then
// shows N, the milliseconds from the moment the key could be read
// (a second thread watches for that without reading) to the loop's seeing
// it ("esc N ms"). After the last round a key ends the probe.
constexpr int POLL_ROUNDS = 5;
constexpr long LOOPS_PER_COUNT = 20000;
constexpr int WATCH_STEP_MS = 5;

long long monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The loop may read the key before the watch has seen it (the key came
// while the round was starting): the watch then never sees it, so it looks
// in short steps until the round is over, and the round shows "esc ? ms".
class InputWatch {
public:
    InputWatch()
        : thread_([this] {
              started_ = true;
              while (!over_)
                  if (wait_until_input_readable(WATCH_STEP_MS)) {
                      readable_at_ = monotonic_ms();
                      return;
                  }
          }) {
        while (!started_) std::this_thread::yield();
    }
    // -1 when the watch did not see the key.
    long long ms_until_seen() {
        long long seen_at = monotonic_ms();
        over_ = true;
        thread_.join();
        long long readable_at = readable_at_.load();
        return readable_at == 0 ? -1 : seen_at - readable_at;
    }

private:
    std::atomic<bool> started_{false}, over_{false};
    std::atomic<long long> readable_at_{0};
    std::thread thread_;
};

int poll_keys() {
    cputs("polling");
    long loops = 0;
    for (int round = 1; round <= POLL_ROUNDS; ++round) {
        InputWatch watch;
        for (;;) {
            if (kbhit() && getch() == KEY_ESC) break;
            if (++loops % LOOPS_PER_COUNT == 0) {
                gotoxy(1, 2);
                cprintf("%ld", loops / LOOPS_PER_COUNT);
            }
        }
        long long ms = watch.ms_until_seen();
        gotoxy(1, 2 + round);
        if (ms < 0) cputs("esc ? ms");
        else cprintf("esc %lld ms", ms);
    }
    getch();
    terminal_stop();
    return 0;
}

// The 256 glyphs from row 3, colors on row 12, a full last row that ends
// in the bottom-right cell, and the cursor left at column 5 of row 12. The
// glyph rows as the terminal should show them go to the file.
int show_screen(const char* glyphs_file) {
    std::ofstream expected(glyphs_file, std::ios::binary);
    cputs("TOP");
    std::string row;
    for (int b = 0; b < 256; ++b) {
        Cell c{static_cast<uint8_t>(b), 7};
        int x = b % GLYPHS_PER_ROW + 1, y = b / GLYPHS_PER_ROW + FIRST_GLYPH_ROW;
        puttext(x, y, x, y, &c);
        char u[4];
        row.append(u, static_cast<size_t>(utf8_encode(CP437_TO_UNICODE[b], u)));
        if (x == GLYPHS_PER_ROW) {
            while (!row.empty() && row.back() == ' ') row.pop_back();
            expected << row << '\n';
            row.clear();
        }
    }
    expected.close();
    const uint8_t attrs[] = {0x1E, 0x4F, 0x07, 0x70, 0x0C, 0x02, 0x00};
    for (int i = 0; i < 7; ++i) {
        Cell c{'X', attrs[i]};
        puttext(i + 1, COLOR_ROW, i + 1, COLOR_ROW, &c);
    }
    // Every colour role as its row of the table gives it, on black where
    // it keeps the background.
    for (int r = 0; r < ROLE_COUNT; ++r) {
        const RoleColors& role = ROLE_COLORS[r];
        const int bg = role.background < 0 ? BLACK : role.background;
        Cell c{'X', static_cast<uint8_t>(bg << 4 | role.foreground)};
        puttext(r + 1, ROLE_ROW, r + 1, ROLE_ROW, &c);
    }
    Cell last[SCREEN_COLS];
    for (Cell& c : last) c = Cell{'b', 7};
    last[SCREEN_COLS - 1].ch = 'Z';
    puttext(1, SCREEN_ROWS, SCREEN_COLS, SCREEN_ROWS, last);
    gotoxy(5, COLOR_ROW);
    getch();
    terminal_stop();
    return 0;
}

int probe(int argc, char** argv) {
    if (argc < 2) return USAGE;
    bool keys = std::strcmp(argv[1], "keys") == 0;
    bool polls = std::strcmp(argv[1], "poll") == 0;
    bool mono = std::strcmp(argv[1], "mono") == 0;
    if (!keys && !polls && (argc < 3 || (!mono && std::strcmp(argv[1], "screen") != 0)))
        return USAGE;
    if (terminal_start(mono ? 1 : 0) != STARTED) return NO_TERMINAL;
    if (polls) return poll_keys();
    return keys ? show_keys() : show_screen(argv[2]);
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::probe(argc, argv); }
