// Output destinations on Windows: the screen for CON, the serial ports
// \\.\COM1..\\.\COM3, the default printer for PRN, LPT1 and LPT2
// (printer.cpp), and any other name a file (output_file.cpp).
#include <cstdio>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/windows/output_host.h"

namespace kt {

namespace windows {

Output outputs[MAX_OUTPUTS];

}  // namespace windows

using namespace windows;

namespace {

char failure_text[256];

constexpr DWORD WRITE_SLICE_MS = 50;

// A port whose flow is held (an offline printer) takes nothing: each write
// returns after a slice at most, so that Esc and the time limit are seen.
int open_serial(int port, Output* o) {
    wchar_t device[16];
    std::swprintf(device, 16, L"\\\\.\\COM%d", port);
    o->handle = CreateFileW(device, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (o->handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) fail_output(FAIL_NO_DEVICE, error);
        else fail_output_error(error);
        return -1;
    }
    COMMTIMEOUTS timeouts{};
    timeouts.WriteTotalTimeoutConstant = WRITE_SLICE_MS;
    SetCommTimeouts(o->handle, &timeouts);
    return 0;
}

int write_port(Output* o, const unsigned char* p, DWORD n) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(print_time_limit);
    while (n > 0) {
        DWORD written = 0;
        if (!WriteFile(o->handle, p, n, &written, nullptr) && GetLastError() != ERROR_TIMEOUT) {
            fail_output_error(GetLastError());
            return -1;
        }
        if (written > 0) {
            p += written;
            n -= written;
            deadline = GetTickCount64() + static_cast<ULONGLONG>(print_time_limit);
        } else if (escape_pressed()) {
            fail_output(FAIL_PRINTER_ESCAPE);
            return -1;
        } else if (GetTickCount64() >= deadline) {
            fail_output(FAIL_DEVICE_TIMEOUT);
            return -1;
        }
    }
    return 0;
}

int open_printer(Output* o) {
    o->printing = true;
    return start_printer(o);
}

int open_named_device(const DeviceName& device, Output* o) {
    if (device.destination == DEST_SCREEN) return 0;
    if (device.serial_port > 0) return open_serial(device.serial_port, o);
    return open_printer(o);
}

// The system's message in the program's characters, without its full stop.
void format_failure_text(DWORD error) {
    wchar_t wide[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                             wide, 256, nullptr);
    while (n > 0 && (wide[n - 1] == L'\r' || wide[n - 1] == L'\n' || wide[n - 1] == L' ' || wide[n - 1] == L'.'))
        --n;
    DWORD i = 0;
    for (; i < n && i + 1 < sizeof failure_text; ++i) {
        int b = wide[i] < 0x80 ? static_cast<int>(wide[i]) : unicode_to_cp437(static_cast<char32_t>(wide[i]));
        failure_text[i] = static_cast<char>(b < 0x20 ? '?' : b);
    }
    failure_text[i] = '\0';
    if (i == 0) std::snprintf(failure_text, sizeof failure_text, "error %lu", static_cast<unsigned long>(error));
}

}  // namespace

namespace windows {

void fail_output_error(DWORD error) {
    int failure = FAIL_OTHER;
    switch (error) {
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH:
        failure = FAIL_NO_FOLDER;
        break;
    case ERROR_ACCESS_DENIED: failure = FAIL_NO_PERMISSION; break;
    case ERROR_WRITE_PROTECT: failure = FAIL_READ_ONLY_DISK; break;
    case ERROR_DIRECTORY: failure = FAIL_IS_FOLDER; break;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: failure = FAIL_DISK_FULL; break;
    case ERROR_CRC: case ERROR_READ_FAULT: case ERROR_WRITE_FAULT: case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        failure = FAIL_IO;
        break;
    case ERROR_FILE_TOO_LARGE: failure = FAIL_TOO_LARGE; break;
    default: break;
    }
    fail_output(failure, error);
}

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

const char* output_failure_text() {
    const unsigned long error = output_system_error();
    if (error == 0) return "";
    format_failure_text(static_cast<DWORD>(error));
    return failure_text;
}

int slot_destination(int h) { return outputs[h].destination; }
bool output_prints(int h) { return outputs[h].printing; }

int open_output(int h, int destination, const char* name) {
    Output& o = outputs[h];
    o = Output{};
    o.handle = o.printer = INVALID_HANDLE_VALUE;
    o.job = nullptr;
    int result;
    if (destination == DEST_THE_PRINTER)
        result = open_printer(&o);
    else if (destination == DEST_FILE)
        result = open_file_output(name, &o);
    else
        result = open_named_device(*device_named(name), &o);
    if (result == 0) o.destination = destination;
    return result;
}

int write_output(int h, const unsigned char* p, int n) {
    Output* o = &outputs[h];
    if (o->printing) return write_to_printer(o, p, n);
    if (o->destination == DEST_PORT) return write_port(o, p, static_cast<DWORD>(n));
    return write_handle(o->handle, p, static_cast<DWORD>(n));
}

int close_output(int h) {
    Output* o = &outputs[h];
    int result = 0;
    if (o->destination == DEST_FILE) {
        result = close_file_output(o);
    } else if (o->printing) {
        result = finish_printer(o);
    } else if (o->destination == DEST_PORT && !CloseHandle(o->handle)) {
        fail_output_error(GetLastError());
        result = -1;
    }
    o->destination = NO_DESTINATION;
    return result;
}

int discard_output(int h) {
    Output* o = &outputs[h];
    int result = 0;
    if (o->destination == DEST_FILE)
        result = discard_file_output(o);
    else if (o->printing)
        discard_printer(o);
    else
        return output_close(h);
    o->destination = NO_DESTINATION;
    return result;
}

// The files were created to be deleted while still open: the system
// removes them when the handles go with the process.
void end_outputs() {
    for (const Output& o : outputs) {
        if (o.destination == NO_DESTINATION) continue;
        if ((o.destination == DEST_FILE || o.printing) && o.in_temporary) DeleteFileW(o.temporary);
        if (o.printing) end_printer_now(o);
    }
}

}  // namespace kt
