// The real ktentti on a pseudo-terminal, taken to the menu and made to load
// its module again by the language switch: the load as a user meets it,
// timed from the key to the last byte of the new load screen. Shared by
// the benchmark and the test that the benchmark counts only whole loads.
#pragma once

#include <sys/types.h>

#include <string>

#include "vt_screen.h"

namespace kt::bench {

// The load screen is done when the program has sent nothing for this long
// (it waits for Enter then); its screen shows progress far more often. The
// program waits at least as long at the menu before each switch.
constexpr long long QUIET_NS = 100'000'000;

class RealProgram {
public:
    ~RealProgram() { stop(); }

    // A copy of program started in folder; false when no terminal could be had.
    bool start(const std::string& program, const std::string& folder);
    // Enter until the menu shows: the title waits, the first load takes
    // keys typed while it reads, and its closing prompt takes one.
    bool reach_menu();
    // One language switch at the menu: true with the nanoseconds from the
    // key to the last byte of the load screen when the screen then shows
    // both parts' totals of part_total statements; the closing prompt is
    // answered either way.
    bool time_switch(int part_total, long long& key_to_last_ns);
    void stop();

private:
    long long take_until_quiet(long long timeout_ns);  // the last byte's time, 0: none
    void key(char k);

    pid_t pid_ = -1;
    int master_ = -1;
    int language_ = 0;  // the menu's language: 0 Finnish, 1 Swedish
    VtScreen screen_{VT_TERMS[0]};
};

// Whether the screen shows the totals of both parts, each of part_total
// statements: the load read both statement files whole.
bool shows_both_totals(const VtState& screen, int part_total);

// The statement files of both languages: each language's pair holds the
// module that write_module wrote as RAMAAR and RALIIK.
bool copy_to_swedish(const std::string& folder);

}  // namespace kt::bench
