// A loaded module without the loader: fills the module globals directly,
// with texts in a real text store, so sessions, pages and papers can be
// tested on a few statements of a known shape.
#pragma once

#include <cstdio>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "module/module.h"
#include "support/fresh_state.h"

namespace kt::test {

// One statement group of a fixture part. Its statements get the text
// "Väittämä <group number>.<n>" (n from 1), the correct answer '+' for odd
// n and '-' for even n, no explanation, and the given line_count.
struct FixtureGroup {
    int number;
    int statements;
    const char* title = nullptr;  // CP437; nullptr: no title
    int line_count = 1;
};

constexpr int FIXTURE_STORE_SIZE = 64 * 1024;

// Copies of a test's own texts that live as long as the fixture does, so
// that records can point at them.
class KeptTexts {
public:
    char* keep(std::string_view text) {
        texts_.emplace_back(text);
        return texts_.back().data();
    }

private:
    std::deque<std::string> texts_;
};

// Empties the module (and releases the stores) through the module's reset.
inline void clear_fixture_module() { reset_module(); }

// Appends one part after the statements already in the index; load part 0
// before part 1, as the loader does. Returns the part's first position.
inline int load_fixture_part(int part, const std::vector<FixtureGroup>& groups) {
    clear_part(part);
    std::memset(the_module.group_table[part], 0, sizeof the_module.group_table[part]);
    std::memset(the_module.group_statement_count[part], 0, sizeof the_module.group_statement_count[part]);
    char* store = static_cast<char*>(heap_alloc(FIXTURE_STORE_SIZE));
    the_module.text_store[part] = store;
    the_module.part_file_length[part] = FIXTURE_STORE_SIZE - TEXT_STORE_SLACK;
    std::snprintf(the_module.part_identifier[part], sizeof the_module.part_identifier[part], "K%d", part);
    int used = 0;
    auto put = [&](const char* text) {
        size_t length = std::strlen(text);
        if (used + static_cast<int>(length) + 1 > FIXTURE_STORE_SIZE)
            throw std::length_error("fixture texts do not fit the store");
        char* at = store + used;
        std::memcpy(at, text, length + 1);
        used += static_cast<int>(length) + 1;
        return at;
    };
    int first = the_module.statement_count;
    int g = 0;
    if (groups.size() > static_cast<size_t>(MAX_GROUPS))
        throw std::length_error("a part has at most MAX_GROUPS groups");
    for (const FixtureGroup& group : groups) {
        the_module.group_table[part][g].group_number = static_cast<int16_t>(group.number);
        the_module.group_table[part][g].title = group.title ? put(group.title) : nullptr;
        the_module.group_statement_count[part][g] = static_cast<int16_t>(group.statements);
        for (int n = 1; n <= group.statements; ++n) {
            if (the_module.statement_count >= MAX_STATEMENTS)
                throw std::length_error("the index holds at most MAX_STATEMENTS statements");
            char text[40];
            std::snprintf(text, sizeof text, "V\x84itt\x84m\x84 %d.%d", group.number, n);
            StatementRecord& r = statement_index[the_module.statement_count++];
            r.part = static_cast<int8_t>(part);
            r.group_index = static_cast<int8_t>(g);
            r.statement_number = static_cast<int16_t>(n);
            r.correct_answer = n % 2 ? '+' : '-';
            r.line_count = static_cast<int8_t>(group.line_count);
            r.text = put(text);
            r.explanation = nullptr;
            r.answer_row = 0;
            r.user_answer = '?';
        }
        ++g;
    }
    the_module.group_count[part] = static_cast<int16_t>(g);
    return first;
}

}  // namespace kt::test
