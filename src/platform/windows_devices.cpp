// Output destinations on Windows: the screen for CON, the serial ports
// \\.\COM1..\\.\COM3, the default printer for PRN, LPT1 and LPT2, and any
// other name a file (windows_output_file.cpp). Why the last call failed is
// kept for the user's message.
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/backend.h"
#include "platform/system.h"
#include "platform/windows_parts.h"

namespace kt {

using namespace windows;

namespace {

constexpr int MAX_OUTPUTS = 4;
constexpr DWORD TEXT_SIZE = 256;
Output outputs[MAX_OUTPUTS];
int last_failure = FAIL_NONE;
DWORD last_error = 0;
int last_outcome = OUTCOME_NOTHING;
char failure_text[TEXT_SIZE];

Output* output(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && outputs[h].kind != KIND_NONE ? &outputs[h] : nullptr;
}

int open_serial(int port, Output& o) {
    wchar_t name[16];
    std::swprintf(name, 16, L"\\\\.\\COM%d", port);
    o.handle = CreateFileW(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (o.handle != INVALID_HANDLE_VALUE) return 0;
    fail_output_system(GetLastError());
    return -1;
}

OutputKind open_named_device(const DeviceName& device, Output& o) {
    if (device.kind == DEVICE_SCREEN) return KIND_SCREEN;
    if (device.serial_port > 0) return open_serial(device.serial_port, o) == 0 ? KIND_SERIAL : KIND_NONE;
    return open_print_file(o) == 0 ? KIND_PRINTER : KIND_NONE;
}

}  // namespace

namespace windows {

void fail_output(int failure) {
    last_failure = failure;
    last_error = 0;
}

void fail_output_system(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE: last_failure = FAIL_NO_FOLDER; break;
    case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT: case ERROR_SHARING_VIOLATION:
        last_failure = FAIL_NO_PERMISSION; break;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: last_failure = FAIL_DISK_FULL; break;
    case ERROR_DIRECTORY: last_failure = FAIL_IS_FOLDER; break;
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
            fail_output_system(GetLastError());
            return -1;
        }
        p += written;
        n -= written;
    }
    return 0;
}

}  // namespace windows

int output_failure() { return last_failure; }

// The system's words, in its own code page; the line end left out.
const char* output_failure_text() {
    failure_text[0] = '\0';
    if (last_error == 0) return failure_text;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             last_error, 0, failure_text, TEXT_SIZE, nullptr);
    while (n > 0 && (failure_text[n - 1] == '\r' || failure_text[n - 1] == '\n')) failure_text[--n] = '\0';
    return failure_text;
}

int output_outcome() { return last_outcome; }

const char* output_kept_file() { return kept_print_file(); }

void set_print_command(const char*) {}  // the system's print verb prints
void set_print_time_limit(int) {}       // handing the file over does not wait

int output_target(const char* name) {
    if (!name) return TARGET_REFUSED;
    if (output_device_kind(name) != DEVICE_FILE) return TARGET_DEVICE;
    wchar_t wide[PLATFORM_PATH_SIZE];
    return file_target(name, wide, PLATFORM_PATH_SIZE);
}

OutputHandle output_open(const char* name) {
    set_output_outcome(OUTCOME_NOTHING);
    forget_kept_print_file();
    if (!name) return NO_OUTPUT;
    int h = 0;
    while (h < MAX_OUTPUTS && outputs[h].kind != KIND_NONE) ++h;
    if (h == MAX_OUTPUTS) {
        fail_output(FAIL_OTHER);
        return NO_OUTPUT;
    }
    Output& o = outputs[h];
    o = Output{};
    o.handle = INVALID_HANDLE_VALUE;
    const DeviceName* device = device_named(name);
    o.kind = device ? open_named_device(*device, o) : open_file_output(name, o) == 0 ? KIND_FILE : KIND_NONE;
    return o.kind == KIND_NONE ? NO_OUTPUT : h;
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
    set_output_outcome(OUTCOME_NOTHING);
    int result = 0;
    if (o->kind == KIND_FILE) {
        result = close_file_output(*o);
    } else if (o->kind == KIND_PRINTER) {
        result = print_file(*o);
    } else if (o->kind == KIND_SERIAL && !CloseHandle(o->handle)) {
        fail_output_system(GetLastError());
        result = -1;
    }
    o->kind = KIND_NONE;
    return result;
}

int output_discard(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    int result = 0;
    if (o->kind == KIND_FILE) {
        result = discard_file_output(*o);
    } else if (o->kind == KIND_PRINTER) {
        CloseHandle(o->handle);
        result = DeleteFileW(o->temporary) ? 0 : -1;
    } else if (o->kind == KIND_SERIAL) {
        CloseHandle(o->handle);
    }
    o->kind = KIND_NONE;
    return result;
}

int output_is_print_command(OutputHandle) { return 0; }  // the print verb returns at once

// The partial files go; what is given to the printer is not.
void end_outputs() {
    for (Output& o : outputs)
        if ((o.kind == KIND_FILE && o.in_temporary) || o.kind == KIND_PRINTER) {
            CloseHandle(o.handle);
            DeleteFileW(o.temporary);
        }
}

}  // namespace kt
