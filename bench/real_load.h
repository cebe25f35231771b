// The real ktentti on a pseudo-terminal, taken to the menu and made to load
// its module again by the language switch: the load as a user meets it,
// timed from the key to the last byte of the new load screen; and the paint
// floor that draws the same screen on the same kind of terminal. Shared by
// the benchmark and the tests that the benchmark counts only whole loads
// and that its floor draws what the program draws.
#pragma once

#include <sys/types.h>

#include <string>

#include "vt_screen.h"

namespace kt::bench {

// The load screen is done when the program has sent nothing for this long
// (it waits for Enter then); its screen shows progress far more often. The
// bench waits this long for the quiet after each screen; the program
// itself waits for nothing at the menu.
constexpr long long QUIET_NS = 100'000'000;

// A program on a pseudo-terminal whose output is replayed on the bench's
// own terminal emulator.
class PtyChild {
public:
    ~PtyChild() { stop(); }
    PtyChild() = default;
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    const VtState& screen() const { return screen_.state(); }
    // The bytes that the last timed key brought.
    long key_bytes() const { return key_bytes_; }
    // X (quit from the menu), and the child is reaped.
    void stop();
    // The terminal hung up, wherever the child stands, and it is reaped.
    void hang_up();

protected:
    bool start(const std::string& program, const std::string& folder, const std::string& argument);
    long long take_until_quiet(long long timeout_ns);  // the last byte's time, 0: none
    void key(char k);
    // The key, then the nanoseconds to the last byte of what it brought.
    long long time_key(char k);
    // The same to the first byte, and what follows taken until quiet.
    long long time_key_to_first_byte(char k);
    bool shows(const char32_t* text) const;  // on any row

private:
    pid_t pid_ = -1;
    int master_ = -1;
    long taken_bytes_ = 0;
    long key_bytes_ = 0;
    VtScreen screen_{VT_TERMS[0]};
};

class RealProgram : public PtyChild {
public:
    // A copy of program started in folder; false when no terminal could be had.
    bool start(const std::string& program, const std::string& folder);
    // Enter until the menu shows: the title waits, the first load takes
    // keys typed while it reads, and its closing prompt takes one.
    bool reach_menu();
    // One language switch at the menu: true with the nanoseconds from the
    // key to the last byte of the load screen when the screen then shows
    // both parts' totals of part_total statements; the closing prompt is
    // answered either way. load_screen, when given, gets the load screen.
    bool time_switch(int part_total, long long& key_to_last_ns, VtState* load_screen = nullptr);
    // Started anew: the nanoseconds from a key typed during the title to
    // the first byte of the next screen, 0 when the title did not show.
    long long time_title_key();
    // From the menu to page 1 of the regulations (T, part 1), then Ctrl-D
    // with nothing answered: the nanoseconds to the last byte of the
    // results, 0 when they did not show.
    long long time_check();

private:
    int language_ = 0;  // the menu's language: 0 Finnish, 1 Swedish
};

// The paint floor (bench/paint_floor.cpp) holding the real program's menu
// and load screen: each paint clears the menu and draws the load screen
// once, as a switch does on the screen, and nothing else.
class PaintFloor : public PtyChild {
public:
    // Started in folder with the two screens; false when it cannot be.
    bool start(const std::string& floor_program, const std::string& folder, const VtState& menu,
               const VtState& load);
    // The nanoseconds from the switch key to the last byte of the load
    // screen, 0 when nothing came; the menu is drawn again after it.
    // load_screen, when given, gets the screen as the paint left it.
    long long time_paint(VtState* load_screen = nullptr);
};

// Whether the screen shows the totals of both parts, each of part_total
// statements: the load read both statement files whole.
bool shows_both_totals(const VtState& screen, int part_total);

// The statement files of both languages: each language's pair holds the
// module that write_module wrote as RAMAAR and RALIIK.
bool copy_to_swedish(const std::string& folder);

}  // namespace kt::bench
