// A scripted backend that photographs the screen before every keystroke,
// so a scenario can look at what the user saw before each key: a popup
// while it is open, the page after it has gone, the beeps so far.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_test.h"

namespace kt::test {

struct ScreenShot {
    Cell cells[SCREEN_ROWS][SCREEN_COLS];
    int cursor_col;  // screen coordinates
    int cursor_row;
    int beeps;       // beeps sounded before this keystroke was read

    Cell at(int x, int y) const { return cells[y - 1][x - 1]; }
    char char_at(int x, int y) const { return static_cast<char>(at(x, y).ch); }
    int attr_at(int x, int y) const { return at(x, y).attr; }
    // A row as CP437 bytes, trailing blanks removed.
    std::string row(int r) const {
        std::string s;
        for (int x = 1; x <= SCREEN_COLS; ++x) s += char_at(x, r);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

// The screen as it is now.
inline ScreenShot take_screen_shot(int beeps_so_far) {
    ScreenShot shot;
    const Screen& s = screen();
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c) shot.cells[r][c] = s.cells[r][c];
    shot.cursor_col = s.cursor_col;
    shot.cursor_row = s.cursor_row;
    shot.beeps = beeps_so_far;
    return shot;
}

// The keys behave as in ScriptedBackend (a key is pressed when the program
// waits for it; the scan code of an extended key and typed_ahead() bytes
// are already waiting). A shot is taken before each keystroke: a key of
// key() or keys(), a whole extended key, a whole typed_ahead() burst.
class RecordingBackend : public ScriptedBackend {
public:
    std::vector<ScreenShot> shots;

    void key(int byte) { ScriptedBackend::key(byte); stroke_ends(); }
    void keys(std::string_view bytes) {
        for (char c : bytes) key(static_cast<unsigned char>(c));
    }
    void extended(int scan) { ScriptedBackend::extended(scan); stroke_ends(); }
    void typed_ahead(std::string_view bytes) {
        ScriptedBackend::typed_ahead(bytes);
        stroke_ends();
    }

    int read_byte() override {
        if (stroke_starts()) take_shot();
        int byte = ScriptedBackend::read_byte();
        ++read_;
        return byte;
    }

private:
    bool stroke_starts() const {
        if (read_ == 0) return true;
        for (size_t end : stroke_ends_)
            if (end == read_) return true;
        return false;
    }
    void take_shot() { shots.push_back(take_screen_shot(beeps())); }
    void stroke_ends() { stroke_ends_.push_back(read_ + static_cast<size_t>(keys_left())); }
    std::vector<size_t> stroke_ends_;
    size_t read_ = 0;
};

// Every cell, character and attribute, and the cursor; the first
// difference is named.
inline ::testing::AssertionResult same_screen(const ScreenShot& a, const ScreenShot& b) {
    for (int y = 1; y <= SCREEN_ROWS; ++y)
        for (int x = 1; x <= SCREEN_COLS; ++x) {
            Cell p = a.at(x, y), q = b.at(x, y);
            if (p.ch != q.ch || p.attr != q.attr)
                return ::testing::AssertionFailure()
                       << "cell (" << x << ", " << y << "): " << int(p.ch) << "/" << int(p.attr)
                       << " against " << int(q.ch) << "/" << int(q.attr);
        }
    if (a.cursor_col != b.cursor_col || a.cursor_row != b.cursor_row)
        return ::testing::AssertionFailure() << "cursor (" << a.cursor_col << ", " << a.cursor_row
                                             << ") against (" << b.cursor_col << ", "
                                             << b.cursor_row << ")";
    return ::testing::AssertionSuccess();
}

// The fixture of ScriptedTest with the recording backend.
using RecordingTest = ScriptedTestWith<RecordingBackend>;

}  // namespace kt::test
