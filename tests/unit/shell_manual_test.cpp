// The Finnish and Swedish manual pages name every row of the main menu in
// their own language: its key, then its text as the menu shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "console/texts.h"
#include "platform/cp437.h"
#include "shell/shell.h"
#include "support/case_name.h"

namespace kt {
namespace {

// The page's source with the escapes it writes letters with undone.
std::string page_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string s = whole.str();
    const struct {
        std::string escape;
        const char* letter;
    } escapes[] = {{"\\(:a", "ä"}, {"\\(:o", "ö"}, {"\\(oa", "å"}, {"\\(:A", "Ä"}, {"\\(:O", "Ö"}, {"\\-", "-"}};
    for (const auto& e : escapes)
        for (size_t at = 0; (at = s.find(e.escape, at)) != std::string::npos;) s.replace(at, e.escape.size(), e.letter);
    return s;
}

std::string utf8_of(const char* cp437) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(cp437); *p; ++p) {
        char u[4];
        out.append(u, static_cast<size_t>(utf8_encode(CP437_TO_UNICODE[*p], u)));
    }
    return out;
}

struct ManualCase {
    const char* name;
    int language;
    const char* page;
};

class ManualMenu : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualMenu, NamesEveryRow) {
    const ManualCase& c = GetParam();
    const std::string text = page_text(std::string(KT_SOURCE_DIR) + "/doc/" + c.page);
    ASSERT_FALSE(text.empty()) << c.page;
    for (const MenuRow& row : menu_rows()) {
        const std::string line = utf8_of(row.text[c.language]);
        const std::string entry = ".B " + line.substr(0, 1) + "\n" + line.substr(3);
        EXPECT_NE(text.find(entry), std::string::npos) << c.page << " lacks the row " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ManualMenu, ::testing::Values(
    ManualCase{"finnish", LANG_FI, "fi/ktentti.1"},
    ManualCase{"swedish", LANG_SV, "sv/ktentti.1"}),
    test::CaseName{});

}  // namespace
}  // namespace kt
