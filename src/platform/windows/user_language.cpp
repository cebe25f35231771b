// The user's language and standard output before the console is taken.
// Windows sets no locale variables: the display language the user chose
// decides. A console shows UTF-16 as it is, whatever its code page; a
// redirected output gets UTF-8, as files of today's tools are.
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/windows/api.h"

namespace kt {

int user_language() {
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_FINNISH: return USER_FINNISH;
    case LANG_SWEDISH: return USER_SWEDISH;
    default: return USER_ENGLISH;
    }
}

int write_standard_text(const char* utf8) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(out, &mode)) return std::fputs(utf8, stdout) < 0 ? -1 : 0;
    std::fflush(stdout);  // what went before stays before
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0) return -1;
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    const wchar_t* p = text.c_str();
    for (DWORD left = static_cast<DWORD>(length - 1); left > 0;) {
        DWORD written = 0;
        if (!WriteConsoleW(out, p, left, &written, nullptr) || written == 0) return -1;
        p += written;
        left -= written;
    }
    return 0;
}

}  // namespace kt
