// The program's folder, the current directory and full folder names on
// Windows, whose drive letters are its own. A name with a character
// outside code page 437 is taken by its short (8.3) name.
#include <cwchar>

#include "platform/platform.h"
#include "platform/system.h"
#include "platform/windows/api.h"
#include "platform/windows/names.h"

namespace kt {

namespace {

constexpr DWORD WIDE_PATH_SIZE = PLATFORM_PATH_SIZE;

bool held_name(const wchar_t* name, char* buf, int size) {
    if (windows::held_path(name, buf, size)) return true;
    wchar_t short_name[WIDE_PATH_SIZE];
    DWORD n = GetShortPathNameW(name, short_name, WIDE_PATH_SIZE);
    return n > 0 && n < WIDE_PATH_SIZE && windows::held_path(short_name, buf, size);
}

}  // namespace

int program_directory(char* buf, int size) {
    wchar_t exe[WIDE_PATH_SIZE];
    DWORD n = GetModuleFileNameW(nullptr, exe, WIDE_PATH_SIZE);
    if (n == 0 || n >= WIDE_PATH_SIZE || !buf || size <= 0) return -1;
    wchar_t* slash = std::wcsrchr(exe, L'\\');
    if (!slash) return -1;
    slash[1] = L'\0';
    return held_name(exe, buf, size) ? 0 : -1;
}

int current_directory(char* buf, int size) {
    wchar_t cwd[WIDE_PATH_SIZE];
    DWORD n = GetCurrentDirectoryW(WIDE_PATH_SIZE, cwd);
    if (n == 0 || n >= WIDE_PATH_SIZE || !buf || size <= 0) return -1;
    return held_name(cwd, buf, size) ? 0 : -1;
}

int system_drive_path(const char* path, char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!path_append(buf, size, path)) return -1;
    forward_slashes(buf);  // as host_path gives every other path
    return 0;
}

}  // namespace kt
