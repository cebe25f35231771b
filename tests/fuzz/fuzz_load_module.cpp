// The whole load of a module from statement files that come from outside.
//
// The input is split at its first END_BYTE: the bytes before it are the
// body of RAMAAR, the bytes after it the body of RALIIK (without an
// END_BYTE, both files get the whole input). Each body is packed with a good
// trailer, so the parsers behind the integrity test are reached; only when
// the second piece holds an END_BYTE of its own is RALIIK written as it
// stands, so that a file that turns out damaged half-way through the load
// is exercised too. An empty piece leaves its file missing.
//
// Every input is loaded four times: at the screen and the WORD line width,
// and twice more with a heap too small for part 1's store, answering the
// memory question both ways. After each complete load the module data must
// keep the promises its readers rely on. A fifth pass then uses what was
// loaded as a user would: practice, browsing and an examination with their
// popups and review, and paper examinations, plain and for WORD, written
// into the scratch folder. Every key script is plain user input, so
// whatever the data make of it is still a run the program must survive.
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "module/module.h"
#include "paper/paper.h"
#include "platform/backend.h"
#include "session/session.h"
#include "shell/shell.h"
#include "support/fresh_state.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::fuzz {
namespace {

struct Files {
    std::string regulations;  // empty: RAMAAR missing
    std::string traffic;      // empty: RALIIK missing
};

Files split_input(std::string_view in) {
    size_t end = in.find(static_cast<char>(END_BYTE));
    if (end == std::string_view::npos) {
        std::string image = pack_bytes(in);
        return {image, image};
    }
    std::string_view first = in.substr(0, end), second = in.substr(end + 1);
    Files files;
    if (!first.empty()) files.regulations = pack_bytes(first);
    if (second.find(static_cast<char>(END_BYTE)) != std::string_view::npos)
        files.traffic = std::string(second);
    else if (!second.empty())
        files.traffic = pack_bytes(second);
    return files;
}

void put(const char* name, const std::string& image) {
    if (image.empty())
        remove_file(name);
    else
        write_file(name, image);
}

// Where a text of the part may lie, and that it ends inside the store.
bool in_store(int part, const char* text) {
    const char* store = the_module.text_store[part];
    const char* end = store + the_module.part_file_length[part] + TEXT_STORE_SLACK;
    return text >= store && text < end &&
           std::memchr(text, 0, static_cast<size_t>(end - text)) != nullptr;
}

// Every line of a stored text (lines are parted by CR LF) fits the width.
bool lines_fit(const char* text, int width) {
    int column = 0;
    for (const char* p = text; *p; ++p) {
        if (p[0] == '\r' && p[1] == '\n') {
            column = 0;
            ++p;
            continue;
        }
        if (++column > width) return false;
    }
    return true;
}

void check_module(int width) {
    FUZZ_CHECK(the_module.statement_count >= 0 && the_module.statement_count <= MAX_STATEMENTS);
    int part_statements[2] = {0, 0};
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        FUZZ_CHECK(r.part == 0 || r.part == 1);
        // Part 0's statements come first, then part 1's.
        FUZZ_CHECK(i == 0 || r.part >= statement_index[i - 1].part);
        ++part_statements[r.part];
    }
    for (int part = 0; part < 2; ++part) {
        bool loaded = the_module.part_file_length[part] != -1;
        FUZZ_CHECK(loaded == (the_module.text_store[part] != nullptr));
        FUZZ_CHECK(the_module.group_count[part] >= 0 && the_module.group_count[part] <= MAX_GROUPS);
        FUZZ_CHECK(strnlen(the_module.part_identifier[part], PART_IDENTIFIER_MAX + 1) <= PART_IDENTIFIER_MAX);
        FUZZ_CHECK(strnlen(the_module.part_version[part], PART_VERSION_MAX + 1) <= PART_VERSION_MAX);
        if (!loaded) {
            FUZZ_CHECK(part_statements[part] == 0);
            continue;
        }
        FUZZ_CHECK(the_module.group_count[part] >= 1);  // the end of a part closes its last group
        int sum = 0;
        for (int g = 0; g < the_module.group_count[part]; ++g) {
            const GroupEntry& group = the_module.group_table[part][g];
            FUZZ_CHECK(group.group_number >= -1 && group.group_number <= 99);
            FUZZ_CHECK(the_module.group_statement_count[part][g] >= 0);
            sum += the_module.group_statement_count[part][g];
            if (!group.title) continue;
            FUZZ_CHECK(in_store(part, group.title));
            FUZZ_CHECK(lines_fit(group.title, width));
            // The load screen has cut the title of every group it showed.
            if (the_module.group_statement_count[part][g] > 0)
                FUZZ_CHECK(std::strlen(group.title) <= static_cast<size_t>(GROUP_TITLE_MAX));
        }
        FUZZ_CHECK(sum == part_statements[part]);
    }
    // The statements of a group form one run, as many as its count says.
    int first = 0;
    for (int part = 0; part < 2; ++part) {
        int at = first;
        for (int g = 0; g < the_module.group_count[part]; ++g)
            for (int n = 0; n < the_module.group_statement_count[part][g]; ++n, ++at)
                FUZZ_CHECK(statement_index[at].group_index == g && statement_index[at].part == part);
        first += part_statements[part];
    }
    for (int i = 0; i < the_module.statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        FUZZ_CHECK(r.correct_answer == MARKER_TRUE || r.correct_answer == MARKER_FALSE);
        FUZZ_CHECK(r.user_answer == '?');
        FUZZ_CHECK(r.line_count >= 1);  // its own first line at least
        FUZZ_CHECK(r.statement_number >= 0 && r.statement_number <= 999);
        FUZZ_CHECK(r.text && in_store(r.part, r.text) && lines_fit(r.text, width));
        if (r.explanation)
            FUZZ_CHECK(in_store(r.part, r.explanation) && lines_fit(r.explanation, width));
    }
}

struct Load {
    int width;
    bool short_heap;
    const char* keys;  // an answer to the memory question, then Enter at the close
};

constexpr Load LOADS[] = {
    {SCREEN_LINE_WIDTH, false, "\r"},
    {WORD_LINE_WIDTH, false, "\r"},
    {SCREEN_LINE_WIDTH, true, "L\r"},
    {WORD_LINE_WIDTH, true, "M\r"},
};

void load_once(const Load& load, const Files& files) {
    ScriptedBackend keyboard;
    keyboard.keys(load.keys);
    set_backend(&keyboard);
    reset_platform();
    reset_program();
    console.ui_language = LANG_FI;
    search_scratch_only();
    datafile.text_line.line_width = static_cast<int16_t>(load.width);
    if (load.short_heap) {
        // Room for part 0's store and one byte less than part 1's as well.
        int64_t cap = static_cast<int64_t>(files.regulations.size()) + TEXT_STORE_SLACK +
                      static_cast<int64_t>(files.traffic.size()) + TEXT_STORE_SLACK - 1;
        heap_set_cap(cap);
    }
    try {
        int result = load_module(LANG_FI).status();
        FUZZ_CHECK(datafile.rejected ? result == LOAD_REJECTED : result >= 0 && result <= 3);
        end_if_rejected();
        check_module(load.width);
    } catch (const ScriptExhausted&) {
        // The load asked for more keys than the script holds: a normal end.
    } catch (const Abnormal&) {
        // A damaged file ended the program.
    }
    reset_program();  // releases the text stores
    reset_platform();
    set_backend(nullptr);
}

void extended(ScriptedBackend& keys, std::initializer_list<int> scans) {
    for (int scan : scans) keys.extended(scan);
}

// The paper documents' names in the scratch folder; removed before each use
// so that no overwrite question comes.
const char* const PAPER_FILES[] = {"sheets", "template", "word", "wordtemplate"};

std::string paper_name(int i) { return scratch_path(PAPER_FILES[i]) + "\r"; }

// A document left half-way keeps its output open; the program itself never
// leaves one so, but a step whose keys ran out does.
void abandon_output() {
    if (paper.output_stream != NO_OUTPUT) output_close(paper.output_stream);
    paper.output_stream = NO_OUTPUT;
}

// One step of the use pass with keys of its own, so that data which lead a
// step another way do not spoil the keys of the next. When the keys run
// out half-way (the step waited only at prompts, so the module data are
// whole) the next step begins on a fresh console.
template <class Action>
void step(void (*script)(ScriptedBackend&), Action action) {
    ScriptedBackend keyboard;
    script(keyboard);
    set_backend(&keyboard);
    try {
        action();
        end_if_rejected();
    } catch (const ScriptExhausted&) {
        abandon_output();
        reset_console();
        reset_paper();
        console.ui_language = LANG_FI;
        window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    }
    set_backend(nullptr);
}

void enter(ScriptedBackend& keys) { keys.keys("\r"); }

// Each statement once: the reference popup, a wrong answer and its
// explanation, the explanation asked for, every way of moving, results.
void practice_keys(ScriptedBackend& keys) {
    keys.keys("1 2\r" "#" "\r" "-" "\r" "!" "\r" "+" "\r" "?" "\t");
    extended(keys, {SCAN_DOWN, SCAN_UP, SCAN_SHIFT_TAB, SCAN_PGDN, SCAN_PGDN, SCAN_PGUP, SCAN_END,
                    SCAN_HOME, SCAN_ENTER, SCAN_F10});
    keys.keys("\r");
}

// Random browsing, ended with F10.
void browse_keys(ScriptedBackend& keys) {
    keys.keys("2 1\r" "!" "\r");
    extended(keys, {SCAN_PGDN, SCAN_PGDN, SCAN_F10});
}

// An examination with a few answers, its results and the review.
void exam_keys(ScriptedBackend& keys) {
    keys.keys("1 2\r" "+" "-" "+");
    extended(keys, {SCAN_PGDN, SCAN_F10});
    keys.keys("\r" "K" "\r" "#" "\r" "\r" "\x1b");
}

// Plain sheets and template, no other language.
void paper_keys(ScriptedBackend& keys) {
    keys.keys("T" + paper_name(0) + "K" "T" + paper_name(1) + "E");
}

// For WORD: page length 55, the reload at the WORD width, the template, no
// other language.
void word_keys(ScriptedBackend& keys) {
    keys.keys("\x17" + paper_name(2) + "55" "\r" "K" "T" + paper_name(3) + "E");
}

void select_everything() {
    session.selection_count = the_module.statement_count;
    for (int i = 0; i < the_module.statement_count; ++i) session.selection[i] = static_cast<int16_t>(i);
}

void use_once() {
    reset_platform();
    reset_program();
    console.ui_language = LANG_FI;
    search_scratch_only();
    for (const char* name : PAPER_FILES) remove_file(name);
    try {
        step(enter, [] { load_module(LANG_FI); });
        step(practice_keys, [] { run_session(SESSION_EACH_ONCE); });
        step(browse_keys, [] { run_session(SESSION_BROWSE); });
        step(exam_keys, [] { run_session(SESSION_EXAM); });
        step(paper_keys, [] {
            select_everything();
            paper_exam();
        });
        step(word_keys, [] {
            select_everything();
            paper_exam();
        });
        // The menu puts the screen width back after a WORD examination.
        step(enter, [] {
            datafile.text_line.line_width = SCREEN_LINE_WIDTH;
            load_module(LANG_FI);
            check_module(SCREEN_LINE_WIDTH);
        });
    } catch (const Abnormal&) {
        // A damaged file ended the program.
    }
    abandon_output();
    reset_program();
    reset_platform();
}

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::fuzz;
    Files files = split_input(std::string_view(reinterpret_cast<const char*>(data), size));
    put("RAMAAR", files.regulations);
    put("RALIIK", files.traffic);
    for (const Load& load : LOADS) load_once(load, files);
    use_once();
    return 0;
}
