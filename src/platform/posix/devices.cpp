// Output destinations on Linux: the screen, the print command for PRN, LPT1
// and LPT2, the serial devices, or a file created under the name as typed.
#include <errno.h>
#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

#include <cstring>

#include "platform/posix/output_host.h"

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

int open_printer(Output* o) {
    o->printing = true;
    return start_printer(o);
}

int open_named_device(const DeviceName& device, Output* o) {
    if (device.destination == DEST_SCREEN) return 0;
    if (device.serial_port == 0) return open_printer(o);
    constexpr int INT_DIGITS = 11;  // what the format may write for an int
    char serial[sizeof SERIAL_DEVICE + INT_DIGITS];
    std::snprintf(serial, sizeof serial, "%s%d", SERIAL_DEVICE, device.serial_port - 1);
    o->fd = open_serial(serial);
    return o->fd >= 0 ? 0 : -1;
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

int slot_destination(int h) { return outputs[h].destination; }
bool output_prints(int h) { return outputs[h].printing; }

int open_output(int h, int destination, const char* name) {
    Output& o = outputs[h];
    o = Output{};
    o.fd = -1;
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
    if (write_all(o->fd, p, static_cast<size_t>(n)) == 0) return 0;
    fail_output_errno(errno);
    return -1;
}

int close_output(int h) {
    Output* o = &outputs[h];
    int result = 0;
    if (o->destination == DEST_FILE) {
        result = close_file_output(o);
    } else if (o->printing) {
        result = finish_printer(o);
    } else if (o->fd >= 0 && close(o->fd) != 0) {
        fail_output_errno(errno);
        result = -1;
    }
    o->destination = NO_DESTINATION;
    return result;
}

int discard_output(int h) {
    Output* o = &outputs[h];
    if (o->destination != DEST_FILE) return output_close(h);
    const int result = discard_file_output(o);
    o->destination = NO_DESTINATION;
    return result;
}

void end_outputs() {
    for (const Output& o : outputs) {
        if (o.destination == DEST_FILE && o.in_temporary) unlink(o.temporary);
        if (o.destination != NO_DESTINATION && o.printing) end_printer_now(o);
    }
}

}  // namespace kt
