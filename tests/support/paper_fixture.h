// The fixture of the paper tests: a scripted console, a temporary folder
// that is the current directory while the test runs, a module filled
// directly, and the bytes of what was written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/texts.h"
#include "paper/paper.h"
#include "support/fresh_state.h"
#include "support/named_output.h"
#include "support/data_fixture.h"
#include "support/document_text.h"
#include "support/module_fixture.h"
#include "support/scripted_test.h"

namespace kt::test {

// Six blanks, the margin of every document line.
inline const std::string M = "      ";

inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Lines of a document split at CR LF (the terminator not kept).
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    lines.push_back(bytes.substr(at));
    return lines;
}

// Bytes made readable for failure messages: control bytes as \r \n \t \f.
inline std::string visible(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n\n"; break;
            case '\t': out += "\\t"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c >= 0x80) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

class PaperTest : public ScriptedTest, protected KeptTexts {
protected:
    std::unique_ptr<TempDir> dir;
    std::optional<InDirectory> in_dir;

    void SetUp() override {
        test::ScriptedTest::SetUp();
        reset_console();
        reset_paper();
        console.ui_language = LANG_FI;
        console.text_language = LANG_FI;
        window(1, 1, 80, 24);
        datafile.text_line.line_width = SCREEN_LINE_WIDTH;
        clear_fixture_module();
        session.selection_count = 0;
        dir = std::make_unique<TempDir>();
        in_dir.emplace(dir->path());
    }
    void TearDown() override {
        if (paper.output_stream != NO_OUTPUT) output_discard(paper.output_stream);
        in_dir.reset();
        dir.reset();
        clear_fixture_module();
        reset_paper();
        set_print_command("lp");
        set_printer_takes_pdf(-1);
        test::ScriptedTest::TearDown();
    }

    // A document file read back into code page 437; raw_file as it lies.
    std::string file(const std::string& name) { return cp437_from_utf8(raw_file(name)); }
    std::string raw_file(const std::string& name) { return read_whole(dir->file(name)); }

    // The selection is the whole index, in index order.
    void select_all() {
        session.selection_count = the_module.statement_count;
        for (int i = 0; i < the_module.statement_count; ++i) session.selection[i] = static_cast<int16_t>(i);
    }

    // Opens out.txt in the temporary folder as the document's destination.
    void open_out() {
        paper.output_stream = test::open_named("out.txt");
        ASSERT_NE(paper.output_stream, NO_OUTPUT);
    }
    // Ends the document and returns its bytes, code page 437 as written:
    // only a destination chosen as a file gets UTF-8.
    std::string close_out() {
        end_document();
        return raw_file("out.txt");
    }

    // All 24 rows of the window, one string, rows separated by '\n'.
    std::string screen_text() {
        std::string s;
        for (int r = 1; r <= 24; ++r) s += row(r) + "\n";
        return s;
    }
    bool on_screen(const char* cp437) { return screen_text().find(cp437) != std::string::npos; }
};

}  // namespace kt::test
