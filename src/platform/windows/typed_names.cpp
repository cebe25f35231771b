// File names as a Windows user types them: %NAME% is the environment
// variable's value, as in the command prompt (%USERPROFILE%\Documents).
// A name that no variable has stays as typed, percent signs and all. And
// named back whole, as Windows writes paths: started by a double-click, the
// user cannot know the current folder.
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/windows/api.h"
#include "platform/windows/names.h"

namespace kt {

namespace {

constexpr char PERCENT = '%';

enum Lookup { NO_VARIABLE, VALUE, UNWRITABLE };

// The value of the variable named by the n bytes at name, in code page 437.
Lookup variable_value(const char* name, size_t n, char* value, int size) {
    char held[PLATFORM_PATH_SIZE];
    wchar_t wide_name[PLATFORM_PATH_SIZE];
    if (n + 1 > sizeof held) return NO_VARIABLE;
    std::memcpy(held, name, n);
    held[n] = '\0';
    if (!windows::to_wide(held, wide_name, PLATFORM_PATH_SIZE)) return NO_VARIABLE;
    const wchar_t* wide_value = _wgetenv(wide_name);
    if (wide_value == nullptr) return NO_VARIABLE;
    return windows::from_wide(wide_value, value, size) ? VALUE : UNWRITABLE;
}

constexpr char NOT_IN_CODE_PAGE = '?';

}  // namespace

bool expand_typed_name(char* name, int size) {
    char expanded[PLATFORM_PATH_SIZE];
    size_t used = 0;
    for (const char* p = name; *p;) {
        const char* end = *p == PERCENT ? std::strchr(p + 1, PERCENT) : nullptr;
        char value[PLATFORM_PATH_SIZE];
        const Lookup found = end && end > p + 1
                                 ? variable_value(p + 1, static_cast<size_t>(end - p - 1), value, sizeof value)
                                 : NO_VARIABLE;
        if (found == UNWRITABLE) return false;
        if (found == VALUE) {
            const size_t n = std::strlen(value);
            if (used + n >= sizeof expanded) return false;
            std::memcpy(expanded + used, value, n);
            used += n;
            p = end + 1;
            continue;
        }
        if (used + 1 >= sizeof expanded) return false;
        expanded[used++] = *p++;
    }
    if (used + 1 > static_cast<size_t>(size)) return false;
    expanded[used] = '\0';
    std::memcpy(name, expanded, used + 1);
    return true;
}

void whole_file_name(const char* name, char* buf, int size) {
    if (size <= 0) return;
    wchar_t typed[PLATFORM_PATH_SIZE], whole[PLATFORM_PATH_SIZE];
    const DWORD n = windows::wide_path(name, typed, PLATFORM_PATH_SIZE)
                        ? GetFullPathNameW(typed, PLATFORM_PATH_SIZE, whole, nullptr)
                        : 0;
    if (n == 0 || n >= PLATFORM_PATH_SIZE) {
        shown_folder(name, buf, size);
        return;
    }
    int used = 0;
    for (const wchar_t* p = whole; *p && used + 1 < size; ++p) {
        const int b = *p < 0x80 ? static_cast<int>(*p) : unicode_to_cp437(static_cast<char32_t>(*p));
        buf[used++] = static_cast<char>(b < 0 ? NOT_IN_CODE_PAGE : b);
    }
    buf[used] = '\0';
}

}  // namespace kt
