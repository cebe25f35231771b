// Session screens on the recording console: a fresh console, module and
// session for every test, texts of the test's own kept in a buffer of the
// fixture, and the help line and centered rows as the user sees them.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

#include "console/texts.h"
#include "session/session.h"
#include "support/console_rows.h"
#include "support/fresh_state.h"
#include "support/module_fixture.h"
#include "support/screen_shots.h"

namespace kt::test {

class SessionScreenTest : public RecordingTest, protected KeptTexts {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        reset_console();
        reset_module();
        reset_session();
        console.ui_language = LANG_FI;
        window(1, 1, 80, 24);
    }
    void TearDown() override {
        reset_module();  // releases the fixture's text stores
        RecordingTest::TearDown();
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
        session.session_type = static_cast<int16_t>(type);
    }
};

}  // namespace kt::test
