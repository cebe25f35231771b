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
// keep the promises its readers rely on.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "module/module.h"
#include "platform/scripted.h"
#include "shell/shell.h"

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
    const char* store = text_store[part];
    const char* end = store + part_file_length[part] + TEXT_STORE_SLACK;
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
    FUZZ_CHECK(statement_count >= 0 && statement_count <= MAX_STATEMENTS);
    int part_statements[2] = {0, 0};
    for (int i = 0; i < statement_count; ++i) {
        const StatementRecord& r = statement_index[i];
        FUZZ_CHECK(r.part == 0 || r.part == 1);
        // Part 0's statements come first, then part 1's.
        FUZZ_CHECK(i == 0 || r.part >= statement_index[i - 1].part);
        ++part_statements[r.part];
    }
    for (int part = 0; part < 2; ++part) {
        bool loaded = part_file_length[part] != -1;
        FUZZ_CHECK(loaded == (text_store[part] != nullptr));
        FUZZ_CHECK(group_count[part] >= 0 && group_count[part] <= MAX_GROUPS);
        FUZZ_CHECK(strnlen(part_identifier[part], PART_IDENTIFIER_MAX + 1) <= PART_IDENTIFIER_MAX);
        FUZZ_CHECK(strnlen(part_version[part], PART_VERSION_MAX + 1) <= PART_VERSION_MAX);
        if (!loaded) {
            FUZZ_CHECK(part_statements[part] == 0);
            continue;
        }
        FUZZ_CHECK(group_count[part] >= 1);  // the end of a part closes its last group
        int sum = 0;
        for (int g = 0; g < group_count[part]; ++g) {
            const GroupEntry& group = group_table[part][g];
            FUZZ_CHECK(group.group_number >= -1 && group.group_number <= 99);
            FUZZ_CHECK(group_statement_count[part][g] >= 0);
            sum += group_statement_count[part][g];
            if (!group.title) continue;
            FUZZ_CHECK(in_store(part, group.title));
            FUZZ_CHECK(lines_fit(group.title, width));
            // The load screen has cut the title of every group it showed.
            if (group_statement_count[part][g] > 0)
                FUZZ_CHECK(std::strlen(group.title) <= static_cast<size_t>(GROUP_TITLE_MAX));
        }
        FUZZ_CHECK(sum == part_statements[part]);
    }
    // The statements of a group form one run, as many as its count says.
    int first = 0;
    for (int part = 0; part < 2; ++part) {
        int at = first;
        for (int g = 0; g < group_count[part]; ++g)
            for (int n = 0; n < group_statement_count[part][g]; ++n, ++at)
                FUZZ_CHECK(statement_index[at].group_index == g && statement_index[at].part == part);
        first += part_statements[part];
    }
    for (int i = 0; i < statement_count; ++i) {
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
    ui_language = LANG_FI;
    search_scratch_only();
    text_line.line_width = static_cast<int16_t>(load.width);
    if (load.short_heap) {
        // Room for part 0's store and one byte less than part 1's as well.
        int64_t cap = static_cast<int64_t>(files.regulations.size()) + TEXT_STORE_SLACK +
                      static_cast<int64_t>(files.traffic.size()) + TEXT_STORE_SLACK - 1;
        heap_set_cap(cap);
    }
    try {
        int result = load_module(LANG_FI);
        FUZZ_CHECK(result >= 0 && result <= 3);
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

}  // namespace
}  // namespace kt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kt::fuzz::scratch_dir();
    kt::set_abnormal_hook(kt::fuzz::throw_abnormal);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::fuzz;
    Files files = split_input(std::string_view(reinterpret_cast<const char*>(data), size));
    put("RAMAAR", files.regulations);
    put("RALIIK", files.traffic);
    for (const Load& load : LOADS) load_once(load, files);
    return 0;
}
