// Printing on Windows: the text goes to a file of its own in the user's
// temporary folder, as UTF-8, and the system's print verb for text files
// takes it when it is closed. The file stays, for the printing program
// reads it after we are done; when printing cannot start, it is named to
// the user.
#include <cstdio>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/windows_parts.h"

#include <shellapi.h>

namespace kt::windows {

namespace {

constexpr int PRINT_NAME_TRIES = 100;
constexpr unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};  // tells the printing program
constexpr INT_PTR SHELL_EXECUTE_STARTED = 32;              // above: started
char kept_file[PLATFORM_PATH_SIZE];

HANDLE create_new(const wchar_t* name) {
    return CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Where the text is, in the program's characters as far as they go.
void keep_name(const wchar_t* path) {
    int i = 0;
    for (const wchar_t* p = path; *p && i + 1 < PLATFORM_PATH_SIZE; ++p) {
        int b = *p < 0x80 ? static_cast<int>(*p) : unicode_to_cp437(static_cast<char32_t>(*p));
        kept_file[i++] = static_cast<char>(b < 0 ? '?' : b);
    }
    kept_file[i] = '\0';
}

}  // namespace

int open_print_file(Output& o) {
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) {
        fail_output_system(GetLastError());
        return -1;
    }
    for (int i = 0; i < PRINT_NAME_TRIES; ++i) {
        std::swprintf(o.temporary, PLATFORM_PATH_SIZE, L"%lsktentti-%lu-%d.txt", folder,
                      GetCurrentProcessId(), i);
        o.handle = create_new(o.temporary);
        if (o.handle != INVALID_HANDLE_VALUE) {
            if (write_handle(o.handle, UTF8_MARK, sizeof UTF8_MARK) == 0) return 0;
            CloseHandle(o.handle);
            DeleteFileW(o.temporary);
            return -1;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    fail_output_system(GetLastError());
    return -1;
}

int write_as_utf8(HANDLE handle, const unsigned char* p, int n) {
    char utf8[1024];
    DWORD length = 0;
    for (int i = 0; i < n; ++i) {
        char32_t cp = p[i] < 0x80 ? p[i] : CP437_TO_UNICODE[p[i]];
        length += static_cast<DWORD>(utf8_encode(cp, utf8 + length));
        if (length > sizeof utf8 - 4 || i == n - 1) {
            if (write_handle(handle, utf8, length) != 0) return -1;
            length = 0;
        }
    }
    return 0;
}

int print_file(Output& o) {
    if (!CloseHandle(o.handle)) {
        fail_output_system(GetLastError());
        return -1;
    }
    INT_PTR started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"print", o.temporary, nullptr, nullptr, SW_HIDE));
    if (started > SHELL_EXECUTE_STARTED) return 0;
    keep_name(o.temporary);
    fail_output(FAIL_PRINTER);
    return -1;
}

const char* kept_print_file() { return kept_file; }
void forget_kept_print_file() { kept_file[0] = '\0'; }

}  // namespace kt::windows
