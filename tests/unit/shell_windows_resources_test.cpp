// The resources both Windows programs carry: the version information that
// Explorer shows, true to the program's version, and the manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/version.h"
#include "platform/windows/api.h"
#include "support/case_name.h"

namespace kt {
namespace {

struct ProgramCase {
    const char* name;
    const char* file;
};

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// One value of the English string block, "" when it is missing.
std::wstring version_value(const std::vector<char>& info, const wchar_t* name) {
    std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

class ProgramResources : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramResources, VersionAndManifest) {
    const std::wstring path = wide(std::string(KT_BINARY_DIR) + "/" + GetParam().file);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    EXPECT_EQ(version_value(info, L"FileVersion"), wide(PROGRAM_VERSION));
    EXPECT_EQ(version_value(info, L"ProductVersion"), wide(PROGRAM_VERSION));
    EXPECT_EQ(version_value(info, L"ProductName"), L"ktentti");
    EXPECT_EQ(version_value(info, L"OriginalFilename"), wide(GetParam().file));

    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(manifest, nullptr) << "no manifest";
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    std::string xml(text, SizeofResource(module, manifest));
    EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(xml.find("<longPathAware"), std::string::npos);
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramResources, ::testing::Values(
    ProgramCase{"ktentti", "ktentti.exe"},
    ProgramCase{"ktentti_data", "ktentti-data.exe"}), test::CaseName{});

}  // namespace
}  // namespace kt
