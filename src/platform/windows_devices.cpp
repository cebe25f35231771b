// Output destinations on Windows: the screen for CON, the serial ports
// \\.\COM1..\\.\COM3, and for PRN, LPT1 and LPT2 the default printer: the
// text goes to a file in the user's temporary folder, which the system's
// print verb takes when it is closed. Any other name is a file; one that
// Windows would take for a device of its own (NUL, AUX, COM4, con.txt)
// is not opened at all.
#include <cstdio>
#include <cwchar>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/windows_parts.h"

#include <shellapi.h>

namespace kt {

namespace {

enum Kind { KIND_NONE, KIND_FILE, KIND_SCREEN, KIND_PRINTER, KIND_SERIAL };

struct Output {
    Kind kind;
    HANDLE handle;
    wchar_t path[PLATFORM_PATH_SIZE];  // the file, for removing or printing it
};

constexpr int MAX_OUTPUTS = 4;
constexpr int PRINT_NAME_TRIES = 100;
constexpr unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};  // tells the printing program
constexpr INT_PTR SHELL_EXECUTE_OK = 32;                   // above: started
Output outputs[MAX_OUTPUTS];
char kept_file[PLATFORM_PATH_SIZE];

Output* output(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && outputs[h].kind != KIND_NONE ? &outputs[h] : nullptr;
}

int write_handle(HANDLE handle, const void* data, DWORD n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, p, n, &written, nullptr) || written == 0) return -1;
        p += written;
        n -= written;
    }
    return 0;
}

HANDLE create(const wchar_t* name, DWORD disposition) {
    return CreateFileW(name, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE open_serial(int port, Output& o) {
    std::swprintf(o.path, PLATFORM_PATH_SIZE, L"\\\\.\\COM%d", port);
    HANDLE h = CreateFileW(o.path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    o.path[0] = L'\0';
    return h;
}

// A new file of its own in the temporary folder, named to be printed as text.
HANDLE open_print_file(Output& o) {
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) return INVALID_HANDLE_VALUE;
    for (int i = 0; i < PRINT_NAME_TRIES; ++i) {
        std::swprintf(o.path, PLATFORM_PATH_SIZE, L"%lsktentti-%lu-%d.txt", folder,
                      GetCurrentProcessId(), i);
        HANDLE h = create(o.path, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE) {
            if (write_handle(h, UTF8_MARK, sizeof UTF8_MARK) == 0) return h;
            CloseHandle(h);
            DeleteFileW(o.path);
            return INVALID_HANDLE_VALUE;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

HANDLE open_file(const char* name, Output& o) {
    if (windows::reserved_device_name(name) || !windows::wide_path(name, o.path, PLATFORM_PATH_SIZE))
        return INVALID_HANDLE_VALUE;
    return create(o.path, CREATE_ALWAYS);
}

// The printing program reads UTF-8.
int write_as_utf8(HANDLE handle, const unsigned char* p, int n) {
    char utf8[1024];
    DWORD length = 0;
    for (int i = 0; i < n; ++i) {
        length += static_cast<DWORD>(utf8_encode(p[i] < 0x80 ? p[i] : CP437_TO_UNICODE[p[i]], utf8 + length));
        if (length > sizeof utf8 - 4 || i == n - 1) {
            if (write_handle(handle, utf8, length) != 0) return -1;
            length = 0;
        }
    }
    return 0;
}

// The file stays where it is: the printing program reads it after we are done.
int print_file(const Output& o) {
    INT_PTR started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"print", o.path, nullptr, nullptr, SW_HIDE));
    if (started > SHELL_EXECUTE_OK) return 0;
    // Where the text is, in the program's characters as far as they go.
    int i = 0;
    for (const wchar_t* p = o.path; *p && i + 1 < PLATFORM_PATH_SIZE; ++p) {
        int b = *p < 0x80 ? static_cast<int>(*p) : unicode_to_cp437(static_cast<char32_t>(*p));
        kept_file[i++] = static_cast<char>(b < 0 ? '?' : b);
    }
    kept_file[i] = '\0';
    return -1;
}

}  // namespace

void set_print_command(const char*) {}  // the system's print verb prints

const char* output_kept_file() { return kept_file; }

OutputHandle output_open(const char* name) {
    if (!name) return NO_OUTPUT;
    int h = 0;
    while (h < MAX_OUTPUTS && outputs[h].kind != KIND_NONE) ++h;
    if (h == MAX_OUTPUTS) return NO_OUTPUT;
    Output& o = outputs[h];
    o = Output{};
    kept_file[0] = '\0';
    const DeviceName* device = device_named(name);
    Kind kind = !device                         ? KIND_FILE
                : device->kind == DEVICE_SCREEN ? KIND_SCREEN
                : device->serial_port           ? KIND_SERIAL
                                                : KIND_PRINTER;
    if (kind == KIND_SCREEN) {
        o.kind = kind;
        return h;
    }
    o.handle = kind == KIND_FILE     ? open_file(name, o)
               : kind == KIND_SERIAL ? open_serial(device->serial_port, o)
                                     : open_print_file(o);
    if (o.handle == INVALID_HANDLE_VALUE) return NO_OUTPUT;
    o.kind = kind;
    return h;
}

int output_write(OutputHandle h, const void* buf, int n) {
    Output* o = output(h);
    if (!o || n < 0) return -1;
    const unsigned char* p = static_cast<const unsigned char*>(buf);
    switch (o->kind) {
    case KIND_SCREEN:
        for (int i = 0; i < n; ++i) putch(p[i]);
        return 0;
    case KIND_PRINTER: return write_as_utf8(o->handle, p, n);
    default: return write_handle(o->handle, p, static_cast<DWORD>(n));
    }
}

int output_close(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    int result = o->kind != KIND_SCREEN && !CloseHandle(o->handle) ? -1 : 0;
    if (o->kind == KIND_PRINTER && result == 0) result = print_file(*o);
    o->kind = KIND_NONE;
    return result;
}

int output_discard(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    bool remove = o->kind == KIND_FILE || o->kind == KIND_PRINTER;
    if (o->kind != KIND_SCREEN) CloseHandle(o->handle);
    o->kind = KIND_NONE;
    return remove && !DeleteFileW(o->path) ? -1 : 0;
}

}  // namespace kt
