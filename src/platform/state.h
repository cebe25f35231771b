// The portable platform's state: the console model's cells, window and
// attribute, the generator, the heap's count, the keyboard's look-ahead,
// what the last output call left, the backend in force, and the settings a
// test may make (settings.h).
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace kt {

// Blank cells in grey on black, cursor home, everything still to be drawn.
constexpr Screen blank_screen() {
    Screen s{};
    for (auto& row : s.cells)
        for (Cell& c : row) c = Cell{' ', ATTR_BLANK};
    s.cursor_col = 1;
    s.cursor_row = 1;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        s.dirty_first[r] = 0;
        s.dirty_last[r] = SCREEN_COLS - 1;
    }
    return s;
}

struct PlatformState {
    Screen scr = blank_screen();
    int win_left = 1, win_top = 1, win_right = SCREEN_COLS, win_bottom = SCREEN_ROWS;
    int attribute = ATTR_BLANK;
    uint32_t random_state = 1;
    int64_t in_use = 0;  // heap bytes given out
    bool reuse_asked = false;
    // The most the heap may hold in use; -1: no cap (a test's setting).
    int64_t heap_cap = -1;
    // kbhit calls left before the backend is asked again.
    int asks_before_look = 0;
    int last_failure = FAIL_NONE;
    unsigned long last_system_error = 0;
    int last_outcome = OUTCOME_NOTHING;
    // Runs instead of the abnormal termination and must not return (a
    // test's setting).
    void (*abnormal_hook)() = nullptr;
    bool file_lengths_fail = false;  // file lengths reported unknown (a test's setting)
    Backend* active = nullptr;       // nullptr: the silent stand-in
};
// The one console model and system the program runs on.
extern PlatformState platform;

}  // namespace kt
