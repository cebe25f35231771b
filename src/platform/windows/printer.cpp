// The default printer behind PRN, LPT1 and LPT2: the text goes as UTF-8 to
// a file of its own in the user's temporary folder, which the system's
// print verb is handed when it is closed. A print program keeps the
// program waiting only until Esc, which ends it with what it started, or
// the time limit, after which it goes on alone: it may be waiting for its
// user (the Save dialog of a PDF printer). When printing cannot start,
// fails or is still going, the file stays and the user is told where it
// is; such files are removed by a later run once they are a day old.
#include <cwchar>
#include <cwctype>

#include "platform/cp437.h"
#include "platform/settings.h"
#include "platform/windows/names.h"
#include "platform/windows/output_host.h"

#include <shellapi.h>

namespace kt {

const char DEFAULT_PRINT_COMMAND[] = "";  // the print verb
char print_command[PLATFORM_PATH_SIZE] = "";
int print_time_limit = PRINT_TIME_LIMIT_MS;
const bool DEFAULT_PRINTER_TAKES_PDF = false;  // the print verb takes a text file
bool printer_pdf = DEFAULT_PRINTER_TAKES_PDF;

namespace {

using namespace windows;

constexpr int PRINT_NAME_TRIES = 100;
constexpr unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};  // tells the printing program
constexpr DWORD WAIT_SLICE_MS = 50;
constexpr DWORD PRINT_EXIT_OK = 0;
char kept_file[PLATFORM_PATH_SIZE];
constexpr const wchar_t* PRINT_FILE_PREFIX = L"ktentti-";
constexpr const wchar_t* PRINT_FILE_PATTERN = L"ktentti-*.txt";
constexpr ULONGLONG FILE_TIME_PER_SECOND = 10'000'000;  // FILETIME counts 100 ns
constexpr ULONGLONG PRINT_FILE_LIFETIME = 24ULL * 60 * 60 * FILE_TIME_PER_SECOND;

ULONGLONG file_time(const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// ktentti-, digits, -, digits, .txt: what start_printer names its files.
bool is_print_file_name(const wchar_t* name) {
    const size_t prefix = std::wcslen(PRINT_FILE_PREFIX);
    if (std::wcsncmp(name, PRINT_FILE_PREFIX, prefix) != 0) return false;
    const wchar_t* p = name + prefix;
    for (int part = 0; part < 2; ++part) {
        if (!std::iswdigit(*p)) return false;
        while (std::iswdigit(*p)) ++p;
        if (*p++ != (part == 0 ? L'-' : L'.')) return false;
    }
    return std::wcscmp(p, L"txt") == 0;
}

// Where the text is, in the program's characters: a folder named outside
// the code page by its short name, where the disk keeps one, which opens
// the same file; else with ? for what the code page lacks.
void keep_file(const Output& o) {
    if (from_wide(o.temporary, kept_file, PLATFORM_PATH_SIZE)) return;
    wchar_t short_name[PLATFORM_PATH_SIZE];
    const DWORD n = GetShortPathNameW(o.temporary, short_name, PLATFORM_PATH_SIZE);
    const wchar_t* name = n > 0 && n < PLATFORM_PATH_SIZE ? short_name : o.temporary;
    if (name == short_name && from_wide(short_name, kept_file, PLATFORM_PATH_SIZE)) return;
    int i = 0;
    for (const wchar_t* p = name; *p && i + 1 < PLATFORM_PATH_SIZE; ++p) {
        int b = *p < 0x80 ? static_cast<int>(*p) : unicode_to_cp437(static_cast<char32_t>(*p));
        kept_file[i++] = static_cast<char>(b < 0 ? '?' : b);
    }
    kept_file[i] = '\0';
}

// The print verb of text files, or the program a test has named, with the
// file as its argument.
bool hand_over(Output* o) {
    wchar_t print_program[PLATFORM_PATH_SIZE];
    if (!to_wide(print_command, print_program, PLATFORM_PATH_SIZE)) print_program[0] = L'\0';
    wchar_t quoted[PLATFORM_PATH_SIZE + 2];
    std::swprintf(quoted, PLATFORM_PATH_SIZE + 2, L"\"%ls\"", o->temporary);
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    run.lpVerb = print_program[0] ? L"open" : L"print";
    run.lpFile = print_program[0] ? print_program : o->temporary;
    run.lpParameters = print_program[0] ? quoted : nullptr;
    run.nShow = SW_HIDE;
    if (!ShellExecuteExW(&run)) return false;
    o->printer = run.hProcess ? run.hProcess : INVALID_HANDLE_VALUE;
    o->job = CreateJobObjectW(nullptr, nullptr);
    if (o->job && o->printer != INVALID_HANDLE_VALUE && !AssignProcessToJobObject(o->job, o->printer)) {
        CloseHandle(o->job);
        o->job = nullptr;
    }
    return true;
}

// The text is not printed after all: its file goes too.
void end_print_program(Output* o) {
    end_printer_now(*o);
    WaitForSingleObject(o->printer, INFINITE);
    DeleteFileW(o->temporary);
}

// The print program's end, waited for in slices; a program the text was
// handed to by other means (no process to wait for) has taken it. Closing
// the handles past the time limit leaves the program running.
int wait_for_print_program(Output* o) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(print_time_limit);
    int result = 0;
    while (o->printer != INVALID_HANDLE_VALUE && WaitForSingleObject(o->printer, WAIT_SLICE_MS) == WAIT_TIMEOUT) {
        if (escape_pressed()) {
            fail_output(FAIL_PRINTER_ESCAPE);
            end_print_program(o);
        } else if (GetTickCount64() >= deadline) {
            fail_output(FAIL_PRINTER_TIMEOUT);
            keep_file(*o);
        } else {
            continue;
        }
        result = -1;
        break;
    }
    DWORD status = PRINT_EXIT_OK;
    if (o->printer != INVALID_HANDLE_VALUE && result == 0 && GetExitCodeProcess(o->printer, &status) &&
        status != PRINT_EXIT_OK) {
        fail_output(FAIL_PRINTER);
        keep_file(*o);  // left where it is: the user is told where
        result = -1;
    }
    if (o->printer != INVALID_HANDLE_VALUE) CloseHandle(o->printer);
    if (o->job) CloseHandle(o->job);
    o->printer = INVALID_HANDLE_VALUE;
    o->job = nullptr;
    return result;
}

}  // namespace



const char* output_kept_file() { return kept_file; }

// Only the names this file gives, ktentti-PROCESS-N.txt, last written more
// than a day ago; a file a print program still holds open stays.
void remove_old_print_files() {
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) return;
    wchar_t pattern[PLATFORM_PATH_SIZE];
    std::swprintf(pattern, PLATFORM_PATH_SIZE, L"%ls%ls", folder, PRINT_FILE_PATTERN);
    FILETIME now_time;
    GetSystemTimeAsFileTime(&now_time);
    const ULONGLONG now = file_time(now_time);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !is_print_file_name(found.cFileName) ||
            now - file_time(found.ftLastWriteTime) < PRINT_FILE_LIFETIME)
            continue;
        wchar_t path[PLATFORM_PATH_SIZE];
        std::swprintf(path, PLATFORM_PATH_SIZE, L"%ls%ls", folder, found.cFileName);
        DeleteFileW(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

namespace windows {

// A new file of its own in the temporary folder, named to be printed as text.
int start_printer(Output* o) {
    kept_file[0] = '\0';
    DWORD n = GetTempPathW(MAX_PATH + 1, o->final_path);
    if (n == 0 || n > MAX_PATH) {
        fail_output_error(GetLastError());
        return -1;
    }
    for (int i = 0; i < PRINT_NAME_TRIES; ++i) {
        std::swprintf(o->temporary, PLATFORM_PATH_SIZE, L"%ls%ls%lu-%d.txt", o->final_path, PRINT_FILE_PREFIX,
                      GetCurrentProcessId(), i);
        o->handle = CreateFileW(o->temporary, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (o->handle != INVALID_HANDLE_VALUE) {
            o->in_temporary = true;
            if (write_handle(o->handle, UTF8_MARK, sizeof UTF8_MARK) == 0) return 0;
            discard_printer(o);
            return -1;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    fail_output_error(GetLastError());
    return -1;
}

// The printing program reads UTF-8.
int write_to_printer(Output* o, const unsigned char* p, int n) {
    char utf8[1024];
    DWORD length = 0;
    for (int i = 0; i < n; ++i) {
        length += static_cast<DWORD>(utf8_encode(p[i] < 0x80 ? p[i] : CP437_TO_UNICODE[p[i]], utf8 + length));
        if (length > sizeof utf8 - 4 || i == n - 1) {
            if (write_handle(o->handle, utf8, length) != 0) return -1;
            length = 0;
        }
    }
    return 0;
}

// The file stays where it is: the printing program, or one it handed the
// file to, may still be reading it.
int finish_printer(Output* o) {
    if (!CloseHandle(o->handle)) {
        fail_output_error(GetLastError());
        discard_printer(o);
        return -1;
    }
    o->in_temporary = false;
    if (!hand_over(o)) {
        fail_output(FAIL_NO_PRINT_COMMAND);
        keep_file(*o);
        return -1;
    }
    return wait_for_print_program(o);
}

void discard_printer(Output* o) {
    CloseHandle(o->handle);
    DeleteFileW(o->temporary);
    o->in_temporary = false;
}

void end_printer_now(const Output& o) {
    if (o.job) TerminateJobObject(o.job, 1);
    if (o.printer != INVALID_HANDLE_VALUE) TerminateProcess(o.printer, 1);
}

}  // namespace windows

}  // namespace kt
