// Where Windows puts a program's data for its user: %APPDATA%\ktentti.
// There is no system-wide entry.
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/platform.h"
#include "platform/windows/names.h"

namespace kt {

namespace {

constexpr const wchar_t* DATA_SUBFOLDER = L"\\ktentti";

}  // namespace

int data_convention() { return CONVENTION_APPDATA; }

void shown_folder(const char* folder, char* buf, int size) {
    if (size <= 0) return;
    std::snprintf(buf, static_cast<size_t>(size), "%s", folder);
    for (char* p = buf; *p; ++p)
        if (*p == '/') *p = '\\';
}

int conventional_data_folder(int index, char* buf, int size, int* installed) {
    if (!buf || size <= 0 || index != 0) return -1;
    buf[0] = '\0';
    *installed = 0;
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    wchar_t folder[PLATFORM_PATH_SIZE];
    if (!app_data || !app_data[0] ||
        std::wcslen(app_data) + std::wcslen(DATA_SUBFOLDER) >= PLATFORM_PATH_SIZE)
        return 0;
    std::wcscpy(folder, app_data);
    std::wcscat(folder, DATA_SUBFOLDER);
    if (!windows::held_path(folder, buf, size)) buf[0] = '\0';
    return 0;
}

}  // namespace kt
