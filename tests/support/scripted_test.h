// The fixture of every scenario test: a scripted backend on a blank screen,
// and the abnormal termination turned into an exception the test can catch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "support/case_name.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::test {

struct AbnormalTermination {};

inline void throw_abnormal() { throw AbnormalTermination{}; }

// A screen row as CP437 bytes, trailing blanks removed.
inline std::string row(int r) {
    char buf[SCREEN_COLS + 1];
    screen_row_text(r, buf, sizeof buf);
    std::string s(buf);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The same row as UTF-8, for readable failure messages.
inline std::string row_utf8(int r) {
    std::string out;
    for (unsigned char c : row(r)) {
        char u[4];
        out.append(u, static_cast<size_t>(utf8_encode(CP437_TO_UNICODE[c], u)));
    }
    return out;
}

inline int attr_at(int x, int y) { return screen_cell(x, y).attr; }
inline char char_at(int x, int y) { return static_cast<char>(screen_cell(x, y).ch); }

// Keys is the backend: ScriptedBackend, or one that records more.
template <class Keys>
class ScriptedTestWith : public ::testing::Test {
protected:
    Keys keys;

    void SetUp() override {
        set_backend(&keys);
        reset_screen();
        set_abnormal_hook(throw_abnormal);
    }
    void TearDown() override {
        set_abnormal_hook(nullptr);
        set_backend(nullptr);
    }
};

using ScriptedTest = ScriptedTestWith<ScriptedBackend>;

}  // namespace kt::test
