// Output destinations on Linux: the screen, the print command for PRN, LPT1
// and LPT2, the serial devices, or a file created under the name as typed.
#include <errno.h>
#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

#include <cstring>

#include "platform/posix/output_host.h"
#include "platform/system.h"

namespace kt {

Output outputs[MAX_OUTPUTS];

namespace {

constexpr char SERIAL_DEVICE[] = "/dev/ttyS";  // COM1 is ttyS0

// A serial port may wait for a carrier on open; the program must not.
int open_serial(const char* device) {
    int fd = open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail_output_errno(errno);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

OutputKind open_named_device(const DeviceName& device, Output* o) {
    if (device.kind == DEVICE_SCREEN) return OUT_SCREEN;
    if (device.serial_port > 0) {
        constexpr int INT_DIGITS = 11;  // what the format may write for an int
        char serial[sizeof SERIAL_DEVICE + INT_DIGITS];
        std::snprintf(serial, sizeof serial, "%s%d", SERIAL_DEVICE, device.serial_port - 1);
        o->fd = open_serial(serial);
        return o->fd >= 0 ? OUT_DEVICE : OUT_NONE;
    }
    return start_printer(o) == 0 ? OUT_PRINTER : OUT_NONE;
}

}  // namespace

void fail_output_errno(int error) {
    int failure = FAIL_OTHER;
    switch (error) {
    case ENOENT: case ENOTDIR: failure = FAIL_NO_FOLDER; break;
    case EACCES: case EPERM: case EROFS: failure = FAIL_NO_PERMISSION; break;
    case EISDIR: failure = FAIL_IS_FOLDER; break;
    case ENOSPC: case EDQUOT: failure = FAIL_DISK_FULL; break;
    case EPIPE: failure = FAIL_PRINTER; break;
    default: break;
    }
    fail_output(failure, static_cast<unsigned long>(error));
}

const char* output_failure_text() {
    const unsigned long error = output_system_error();
    return error ? std::strerror(static_cast<int>(error)) : "";
}

// The print command reads the text itself: no file is left behind.
const char* output_kept_file() { return ""; }

OutputKind output_kind(int h) { return outputs[h].kind; }

OutputKind open_output(int h, const char* name) {
    Output& o = outputs[h];
    o = Output{};
    o.fd = -1;
    const DeviceName* device = device_named(name);
    if (device)
        o.kind = open_named_device(*device, &o);
    else
        o.kind = open_file_output(name, &o) == 0 ? OUT_FILE : OUT_NONE;
    return o.kind;
}

int write_output(int h, const unsigned char* p, int n) {
    Output* o = &outputs[h];
    if (o->kind == OUT_PRINTER) return write_to_printer(o, p, n);
    if (write_all(o->fd, p, static_cast<size_t>(n)) == 0) return 0;
    fail_output_errno(errno);
    return -1;
}

int close_output(int h) {
    Output* o = &outputs[h];
    int result = 0;
    if (o->kind == OUT_FILE) {
        result = close_file_output(o);
    } else if (o->kind == OUT_PRINTER) {
        result = finish_printer(o);
    } else if (o->fd >= 0 && close(o->fd) != 0) {
        fail_output_errno(errno);
        result = -1;
    }
    o->kind = OUT_NONE;
    return result;
}

int discard_output(int h) {
    Output* o = &outputs[h];
    if (o->kind != OUT_FILE) return output_close(h);
    const int result = discard_file_output(o);
    o->kind = OUT_NONE;
    return result;
}

void end_outputs() {
    for (const Output& o : outputs) {
        if (o.kind == OUT_FILE && o.in_temporary) unlink(o.temporary);
        if (o.kind == OUT_PRINTER) end_printer_now(o);
    }
}

}  // namespace kt
