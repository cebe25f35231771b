// Session screens on the recording console: a fresh console, module and
// session for every test, texts of the test's own kept in a buffer of the
// fixture, and the help line and centred rows as the user sees them.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

#include "console/texts.h"
#include "session/session.h"
#include "support/module_fixture.h"
#include "support/screen_shots.h"

namespace kt::test {

// A text centred in 80 columns as print_centered puts it, trailing blanks
// removed (as row() gives a row).
inline std::string centred(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int column = length > 80 ? 1 : (80 - length) / 2 + 1;
    std::string s = std::string(static_cast<size_t>(column - 1), ' ') + text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Row 25 showing help line index in ui_language.
inline std::string help_row(int index) { return centred(tr(T_HELP_LINES[index])); }

class SessionScreenTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        reset_console();
        reset_module();
        reset_session();
        ui_language = LANG_FI;
        window(1, 1, 80, 24);
    }
    void TearDown() override {
        reset_module();  // releases the fixture's text stores
        RecordingTest::TearDown();
    }

    // A copy of text that lives as long as the test (records point at it).
    char* keep(const char* text) {
        size_t n = std::strlen(text) + 1;
        if (used_ + n > sizeof texts_) throw std::runtime_error("test text buffer full");
        char* at = texts_ + used_;
        std::memcpy(at, text, n);
        used_ += n;
        return at;
    }
    StatementRecord& statement(int position) { return statement_index[position]; }
    void set_text(int position, const char* text) { statement(position).text = keep(text); }
    void set_explanation(int position, const char* text) {
        statement(position).explanation = keep(text);
    }

    // The statements of the loaded parts in file order, one group a page,
    // as a run of the given type sees them (the type only sets session_type).
    void select_all(int type) {
        build_selection(SESSION_EACH_ONCE);
        session_type = static_cast<int16_t>(type);
        exam_flag = type == SESSION_EXAM ? 1 : 0;
    }

private:
    char texts_[16384] = {};
    size_t used_ = 0;
};

}  // namespace kt::test
