// Loading real statement files on the scripted screen: a temporary current
// directory for the files, a keyboard that tells keys typed ahead during the
// reading from keys typed at a prompt, and helpers to read a part window.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/data_fixture.h"
#include "module/module.h"
#include "support/fresh_state.h"
#include "support/scripted_test.h"

namespace kt::test {

inline int temporaries_in(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().rfind(".ktentti-", 0) == 0;
    return n;
}

// kbhit sees only keys that have "arrived": those given to typed_at_poll
// arrive at that poll (counted from 1); keys() are there only for a
// blocking read, as if typed when the program waits for them.
class TypeAheadKeys : public ScriptedBackend {
public:
    void typed_at_poll(int poll, std::string_view bytes) {
        arrival_poll_ = poll;
        arrival_count_ = static_cast<int>(bytes.size());
        keys(bytes);
    }
    int polls() const { return polls_; }

    int read_byte() override {
        help_line_at_read.push_back(row(25));
        if (!watched_folder.empty()) temporaries_at_read.push_back(temporaries_in(watched_folder));
        if (waiting_ > 0) --waiting_;
        return ScriptedBackend::read_byte();
    }
    bool key_waiting() override {
        if (++polls_ == arrival_poll_) waiting_ += arrival_count_;
        return waiting_ > 0 && keys_left() > 0;
    }

    std::vector<std::string> help_line_at_read;  // row 25 at every key read
    // When a folder is watched: its temporary files at every key read.
    std::string watched_folder;
    std::vector<int> temporaries_at_read;

private:
    int polls_ = 0;
    int arrival_poll_ = -1;
    int arrival_count_ = 0;
    int waiting_ = 0;
};

// A row built from pieces at given columns, trailing blanks dropped as row()
// drops them.
class Line {
public:
    Line& at(int column, std::string_view text) {
        if (s_.size() < static_cast<size_t>(column - 1)) s_.resize(static_cast<size_t>(column - 1), ' ');
        s_.replace(static_cast<size_t>(column - 1), text.size(), text);
        return *this;
    }
    Line& ending_at(int column, std::string_view text) {
        return at(column - static_cast<int>(text.size()) + 1, text);
    }
    Line& at(int column, int number) { return at(column, std::to_string(number)); }
    Line& ending_at(int column, int number) { return ending_at(column, std::to_string(number)); }
    operator std::string() const {
        std::string t = s_;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }

private:
    std::string s_;
};

// Statement file lines, UTF-8, as the data sources are written.
inline std::string header(int group, int number, char marker, std::string_view text) {
    char h[32];
    std::snprintf(h, sizeof h, "%02d%03d %c ", group, number, marker);
    return h + std::string(text) + "\n";
}
inline std::string statement(int group, int number, std::string_view text, char marker = '+') {
    return header(group, number, marker, text);
}
inline std::string title(int group, std::string_view text) { return header(group, 0, '*', text); }
inline std::string explanation(std::string_view text) { return header(0, 0, '!', text); }

// groups groups of per_group statements, numbered from 1, no titles.
inline std::string plain_groups(int groups, int per_group) {
    std::string s;
    for (int g = 1; g <= groups; ++g)
        for (int n = 1; n <= per_group; ++n)
            s += statement(g, n, "V" + std::to_string(g) + "." + std::to_string(n));
    return s;
}

inline std::string repeat_words(std::string_view word, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i) s += ' ';
        s += word;
    }
    return s;
}

class LoadTest : public ScriptedTest {
protected:
    TypeAheadKeys board;
    TempDir dir;
    std::optional<InDirectory> in_dir;

    void SetUp() override {
        test::ScriptedTest::SetUp();
        set_backend(&board);
        reset_console();
        reset_datafile();
        reset_module();
        heap_set_cap(-1);
        set_file_length_failure(0);
        console.ui_language = LANG_FI;
        // Only the current directory is searched, and it is the test's own.
        datafile.program_in_current_dir = 1;
        in_dir.emplace(dir.path());
    }
    void TearDown() override {
        reset_module();
        reset_datafile();
        heap_set_cap(-1);
        set_file_length_failure(0);
        console.ui_language = -1;
        in_dir.reset();
        test::ScriptedTest::TearDown();
    }

    // A good data file; an earlier one of that name (read-only after a good
    // read) is replaced. Returns the file's length.
    long file(std::string_view name, const std::string& utf8) { return raw_file(name, pack_text(utf8)); }
    long raw_file(std::string_view name, const std::string& bytes) {
        // Made writable first: Windows removes no read-only file.
        std::error_code ec;
        std::filesystem::permissions(dir.file(name), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove(dir.file(name));
        write_raw_file(dir.path(), name, bytes);
        return static_cast<long>(bytes.size());
    }

    // Loads with one Enter ready for the closing prompt.
    int load(int language = LANG_FI) {
        board.keys("\r");
        return load_module(language).status();
    }

    // The 40 columns of a part window's row (rows counted inside the window,
    // which starts on screen row 5), trailing blanks dropped.
    static std::string window_row(int part, int window_row_number) {
        std::string full = row(4 + window_row_number);
        full.resize(SCREEN_COLS, ' ');
        std::string s = full.substr(static_cast<size_t>(part) * 40, 40);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static int window_attr(int part, int column, int window_row_number) {
        return attr_at(part * 40 + column, 4 + window_row_number);
    }
    static bool window_empty(int part) {
        for (int r = 1; r <= 20; ++r)
            if (!window_row(part, r).empty()) return false;
        return true;
    }
};

}  // namespace kt::test
