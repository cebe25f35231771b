// Output destinations on Linux: the screen, the print command for PRN, LPT1
// and LPT2, the serial devices, or a file created under the name as typed.
#include <errno.h>
#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/posix_output_host.h"
#include "platform/system.h"

namespace kt {

Output outputs[MAX_OUTPUTS];

namespace {

int last_failure = FAIL_NONE;
int last_errno = 0;
int last_outcome = OUTCOME_NOTHING;
constexpr char SERIAL_DEVICE[] = "/dev/ttyS";  // COM1 is ttyS0

Output* output(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && outputs[h].kind != OUT_NONE ? &outputs[h] : nullptr;
}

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

void fail_output(int failure) {
    last_failure = failure;
    last_errno = 0;
}

void fail_output_errno(int error) {
    switch (error) {
    case ENOENT: case ENOTDIR: last_failure = FAIL_NO_FOLDER; break;
    case EACCES: case EPERM: case EROFS: last_failure = FAIL_NO_PERMISSION; break;
    case EISDIR: last_failure = FAIL_IS_FOLDER; break;
    case ENOSPC: case EDQUOT: last_failure = FAIL_DISK_FULL; break;
    case EPIPE: last_failure = FAIL_PRINTER; break;
    default: last_failure = FAIL_OTHER; break;
    }
    last_errno = error;
}

void set_output_outcome(int outcome) { last_outcome = outcome; }

int output_failure() { return last_failure; }
const char* output_failure_text() { return last_errno ? std::strerror(last_errno) : ""; }
int output_outcome() { return last_outcome; }

// The print command reads the text itself: no file is left behind.
const char* output_kept_file() { return ""; }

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
    o.fd = -1;
    const DeviceName* device = device_named(name);
    if (device)
        o.kind = open_named_device(*device, &o);
    else
        o.kind = open_file_output(name, &o) == 0 ? OUT_FILE : OUT_NONE;
    return o.kind == OUT_NONE ? NO_OUTPUT : h;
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
    default:
        if (write_all(o->fd, p, static_cast<size_t>(n)) == 0)
            return 0;
        fail_output_errno(errno);
        return -1;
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
    } else if (o->fd >= 0 && close(o->fd) != 0) {
        fail_output_errno(errno);
        result = -1;
    }
    o->kind = OUT_NONE;
    return result;
}

int output_discard(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    if (o->kind != OUT_FILE) return output_close(h);
    const int result = discard_file_output(o);
    o->kind = OUT_NONE;
    return result;
}

int output_is_print_command(OutputHandle h) {
    const Output* o = output(h);
    return o && o->kind == OUT_PRINTER;
}

void end_outputs() {
    for (const Output& o : outputs) {
        if (o.kind == OUT_FILE && o.in_temporary) unlink(o.temporary);
        if (o.kind == OUT_PRINTER) end_printer_now(o);
    }
}

}  // namespace kt
