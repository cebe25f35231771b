// The help written before the console is taken: every line of it, in every
// language and for every system's data folders, fits a console of 80
// columns with the cursor's column to spare.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "console/texts.h"
#include "support/case_name.h"

namespace kt {
namespace {

constexpr size_t USAGE_COLUMNS = 79;

struct UsageCase {
    const char* name;
    const char* head;
    const char* const* endings;
};

// Characters, not bytes: the help is UTF-8.
size_t columns(const std::string& line) {
    size_t n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

// The manual's command as it reads installed; a source tree's page is
// named on a line of its own length.
std::string filled(const char* format, const char* folder) {
    char text[2048];
    std::snprintf(text, sizeof text, format, folder, "man ktentti");
    return text;
}

class UsageWidth : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageWidth, EveryLineWithin79Columns) {
    const UsageCase& c = GetParam();
    // The installed folders as the build names them by default.
    const char* folders[DATA_CONVENTIONS] = {"/usr/local/share/ktentti", "C:\\ProgramData\\ktentti"};
    for (int convention = 0; convention < DATA_CONVENTIONS; ++convention) {
        std::istringstream text(c.head + filled(c.endings[convention], folders[convention]));
        for (std::string line; std::getline(text, line);)
            EXPECT_LE(columns(line), USAGE_COLUMNS) << "convention " << convention << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UsageWidth, ::testing::Values(
    UsageCase{"english", T_USAGE, T_USAGE_ENDINGS},
    UsageCase{"finnish", T_USAGE_FI, T_USAGE_ENDINGS_FI},
    UsageCase{"swedish", T_USAGE_SV, T_USAGE_ENDINGS_SV}), test::CaseName{});

}  // namespace
}  // namespace kt
