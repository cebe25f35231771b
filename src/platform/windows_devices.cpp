// Output destinations on Windows: the screen for CON, the serial ports
// \\.\COM1..\\.\COM3, the default printer for PRN, LPT1 and LPT2
// (windows_printer.cpp), and any other name a file (windows_output_file.cpp).
#include <cstdio>
#include <cwchar>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/system.h"
#include "platform/windows_parts.h"

namespace kt {

namespace windows {

Output outputs[MAX_OUTPUTS];

}  // namespace windows

using namespace windows;

namespace {

int last_failure = FAIL_NONE;
DWORD last_error = 0;
int last_outcome = OUTCOME_NOTHING;
char failure_text[256];

Output* output(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && outputs[h].kind != OUT_NONE ? &outputs[h] : nullptr;
}

OutputKind open_serial(int port, Output* o) {
    wchar_t device[16];
    std::swprintf(device, 16, L"\\\\.\\COM%d", port);
    o->handle = CreateFileW(device, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (o->handle != INVALID_HANDLE_VALUE) return OUT_DEVICE;
    fail_output_error(GetLastError());
    return OUT_NONE;
}

OutputKind open_named_device(const DeviceName& device, Output* o) {
    if (device.kind == DEVICE_SCREEN) return OUT_SCREEN;
    if (device.serial_port > 0) return open_serial(device.serial_port, o);
    return start_printer(o) == 0 ? OUT_PRINTER : OUT_NONE;
}

// The system's message in the program's characters, without its full stop.
void format_failure_text() {
    wchar_t wide[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, last_error, 0,
                             wide, 256, nullptr);
    while (n > 0 && (wide[n - 1] == L'\r' || wide[n - 1] == L'\n' || wide[n - 1] == L' ' || wide[n - 1] == L'.'))
        --n;
    DWORD i = 0;
    for (; i < n && i + 1 < sizeof failure_text; ++i) {
        int b = wide[i] < 0x80 ? static_cast<int>(wide[i]) : unicode_to_cp437(static_cast<char32_t>(wide[i]));
        failure_text[i] = static_cast<char>(b < 0x20 ? '?' : b);
    }
    failure_text[i] = '\0';
    if (i == 0) std::snprintf(failure_text, sizeof failure_text, "error %lu", last_error);
}

}  // namespace

namespace windows {

void fail_output(int failure) {
    last_failure = failure;
    last_error = 0;
}

void fail_output_error(DWORD error) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH:
        last_failure = FAIL_NO_FOLDER;
        break;
    case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT: last_failure = FAIL_NO_PERMISSION; break;
    case ERROR_DIRECTORY: last_failure = FAIL_IS_FOLDER; break;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: last_failure = FAIL_DISK_FULL; break;
    default: last_failure = FAIL_OTHER; break;
    }
    last_error = error;
}

void set_output_outcome(int outcome) { last_outcome = outcome; }

int write_handle(HANDLE handle, const void* data, DWORD n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, p, n, &written, nullptr) || written == 0) {
            DWORD error = GetLastError();
            fail_output_error(error != 0 ? error : ERROR_WRITE_FAULT);
            return -1;
        }
        p += written;
        n -= written;
    }
    return 0;
}

}  // namespace windows

int output_failure() { return last_failure; }

const char* output_failure_text() {
    if (last_error == 0) return "";
    format_failure_text();
    return failure_text;
}

int output_outcome() { return last_outcome; }

OutputHandle output_open(const char* name) {
    set_output_outcome(OUTCOME_NOTHING);
    if (!name) return NO_OUTPUT;
    int h = 0;
    while (h < MAX_OUTPUTS && outputs[h].kind != OUT_NONE) ++h;
    if (h == MAX_OUTPUTS) {
        fail_output(FAIL_OTHER);
        return NO_OUTPUT;
    }
    Output& o = outputs[h];
    o = Output{};
    o.handle = o.printer = INVALID_HANDLE_VALUE;
    o.job = nullptr;
    const DeviceName* device = device_named(name);
    OutputKind kind = device ? open_named_device(*device, &o)
                             : open_file_output(name, &o) == 0 ? OUT_FILE : OUT_NONE;
    o.kind = kind;
    return kind == OUT_NONE ? NO_OUTPUT : h;
}

int output_write(OutputHandle h, const void* buf, int n) {
    Output* o = output(h);
    if (!o || n < 0) return -1;
    const unsigned char* p = static_cast<const unsigned char*>(buf);
    switch (o->kind) {
    case OUT_SCREEN:
        for (int i = 0; i < n; ++i) putch(p[i]);
        return 0;
    case OUT_PRINTER: return write_to_printer(o, p, n);
    default: return write_handle(o->handle, p, static_cast<DWORD>(n));
    }
}

int output_close(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    set_output_outcome(OUTCOME_NOTHING);
    int result = 0;
    if (o->kind == OUT_FILE) {
        result = close_file_output(o);
    } else if (o->kind == OUT_PRINTER) {
        result = finish_printer(o);
    } else if (o->kind == OUT_DEVICE && !CloseHandle(o->handle)) {
        fail_output_error(GetLastError());
        result = -1;
    }
    o->kind = OUT_NONE;
    return result;
}

int output_discard(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    int result = 0;
    if (o->kind == OUT_FILE)
        result = discard_file_output(o);
    else if (o->kind == OUT_PRINTER)
        discard_printer(o);
    else
        return output_close(h);
    o->kind = OUT_NONE;
    return result;
}

int output_is_print_command(OutputHandle h) {
    const Output* o = output(h);
    return o && o->kind == OUT_PRINTER;
}

// The files were created to be deleted while still open: the system
// removes them when the handles go with the process.
void end_outputs() {
    for (const Output& o : outputs) {
        if ((o.kind == OUT_FILE || o.kind == OUT_PRINTER) && o.in_temporary) DeleteFileW(o.temporary);
        if (o.kind == OUT_PRINTER) end_printer_now(o);
    }
}

}  // namespace kt
