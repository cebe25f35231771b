// File names as a Windows user types them: %NAME% expanded from the
// environment, as the command prompt does; what cannot be expanded stays
// as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "support/case_name.h"

namespace kt {
namespace {

struct TypedNameCase {
    const char* name;
    std::string typed;  // code page 437
    bool expanded;
    std::string result;
    int size = PLATFORM_PATH_SIZE;
};

class TypedNames : public ::testing::TestWithParam<TypedNameCase> {
protected:
    void SetUp() override {
        _wputenv_s(L"KT_HOME", L"C:\\Users\\M\u00e4ki");  // ä is in the code page
        _wputenv_s(L"KT_DRIVE", L"D:");
        _wputenv_s(L"KT_EURO", L"C:\\\u20ac");  // € is not
        _wputenv_s(L"KT_UNSET", L"");          // removes it
    }
};

TEST_P(TypedNames, ExpandsVariablesItKnows) {
    const TypedNameCase& c = GetParam();
    std::string name = c.typed;
    name.resize(PLATFORM_PATH_SIZE);
    EXPECT_EQ(expand_typed_name(name.data(), c.size), c.expanded);
    EXPECT_EQ(std::string(name.c_str()), c.result);
}

const std::string MAKI = std::string("C:\\Users\\M") + '\x84' + "ki";

INSTANTIATE_TEST_SUITE_P(Table, TypedNames, ::testing::Values(
    TypedNameCase{"home_folder", "%KT_HOME%\\Documents\\koe.txt", true, MAKI + "\\Documents\\koe.txt"},
    TypedNameCase{"two_variables", "%KT_DRIVE%\\%KT_HOME%.txt", true, "D:\\" + MAKI + ".txt"},
    TypedNameCase{"any_case", "%kt_drive%koe.txt", true, "D:koe.txt"},
    TypedNameCase{"unknown_stays", "%KT_UNSET%\\koe.txt", true, "%KT_UNSET%\\koe.txt"},
    TypedNameCase{"lone_percent", "100% oikein.txt", true, "100% oikein.txt"},
    TypedNameCase{"two_percents", "%%koe.txt", true, "%%koe.txt"},
    TypedNameCase{"plain_name", "koe.txt", true, "koe.txt"},
    TypedNameCase{"outside_the_code_page", "%KT_EURO%\\koe.txt", false, "%KT_EURO%\\koe.txt"},
    TypedNameCase{"too_long_for_its_room", "%KT_HOME%\\koe.txt", false, "%KT_HOME%\\koe.txt", 20}),
    test::CaseName{});

}  // namespace
}  // namespace kt
