// Output destinations on Linux: the screen, the print command for PRN, LPT1
// and LPT2, the serial devices, or a file created under the name as typed.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

#include <cstring>

#include "platform/posix/output_host.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace kt {

Output outputs[MAX_OUTPUTS];

namespace {

constexpr char SERIAL_DEVICE[] = "/dev/ttyS";  // COM1 is ttyS0
constexpr char CONTROLLING_TERMINAL[] = "/dev/tty";
constexpr int WAIT_SLICE_MS = 50;
constexpr int FILTER_CHUNK = 512;
constexpr unsigned char DELETE = 0x7F;
constexpr char HELD_OFF = '?';  // in place of a control byte, so columns stay

// What a terminal may get of the text: its line ends, tabs and form feeds,
// but no byte that would start a control sequence or ring its bell.
bool terminal_may_show(unsigned char c) {
    return (c >= 0x20 && c != DELETE) || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

}  // namespace

void WaitLimit::restart(int limit_ms) {
    left_ms_ = limit_ms;
    last_ms_ = monotonic_ms();
}

bool WaitLimit::passed() {
    const long long now = monotonic_ms();
    const long long step = now - last_ms_;
    left_ms_ -= step < STEP_MAX_MS ? step : STEP_MAX_MS;
    last_ms_ = now;
    return left_ms_ <= 0;
}

namespace {

// One slice of waiting for a device that takes nothing now: 0 go on, -1
// given up.
int keep_waiting(Output* o, WaitLimit& limit) {
    struct pollfd pfd = {o->fd, POLLOUT, 0};
    poll(&pfd, 1, WAIT_SLICE_MS);
    int failure = FAIL_NONE;
    if (escape_pressed())
        failure = FAIL_PRINTER_ESCAPE;
    else if (limit.passed())
        failure = o->printing ? FAIL_PRINTER_TIMEOUT : FAIL_DEVICE_TIMEOUT;
    if (failure == FAIL_NONE) return 0;
    fail_output(failure);
    if (o->printing) give_up_printer(o);
    return -1;
}

int send_raw(Output* o, const char* p, size_t n) {
    WaitLimit limit(print_time_limit);
    while (n > 0) {
        const ssize_t w = write(o->fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            limit.restart(print_time_limit);
        } else if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (keep_waiting(o, limit) != 0) return -1;
        } else {
            fail_output_errno(w < 0 ? errno : EIO);
            return -1;
        }
    }
    return 0;
}

// A terminal at the end of a serial line empties its queue slowly, or not
// at all while its flow is held: the close waits as a write does, and what
// is left is thrown away when the wait is given up.
int drain_terminal(Output* o) {
    WaitLimit limit(print_time_limit);
    int queued = 0;
    while (ioctl(o->fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        poll(nullptr, 0, WAIT_SLICE_MS);
        int failure = FAIL_NONE;
        if (escape_pressed())
            failure = FAIL_PRINTER_ESCAPE;
        else if (limit.passed())
            failure = FAIL_DEVICE_TIMEOUT;
        if (failure != FAIL_NONE) {
            fail_output(failure);
            tcflush(o->fd, TCOFLUSH);
            return -1;
        }
    }
    return 0;
}

int close_device(Output* o) {
    int result = o->terminal ? drain_terminal(o) : 0;
    if (close(o->fd) != 0 && result == 0 && errno != EINTR) {
        fail_output_errno(errno);
        result = -1;
    }
    return result;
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
    return open_device(serial, o);
}

}  // namespace

bool own_terminal(dev_t device) {
    struct stat st;
    if (stat(CONTROLLING_TERMINAL, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device) return true;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && isatty(fd) && st.st_rdev == device) return true;
    return false;
}

// A serial port may wait for a carrier on open, and a device may hold its
// flow (XOFF) for ever: neither may keep the program.
int open_device(const char* host, Output* o) {
    o->fd = open(host, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (o->fd < 0) {
        // No node, or a node without its device behind it: not a folder's fault.
        if (errno == ENOENT || errno == ENXIO || errno == ENODEV) fail_output(FAIL_NO_DEVICE, errno);
        else fail_output_errno(errno);
        return -1;
    }
    struct stat st;
    if (fstat(o->fd, &st) == 0 && S_ISCHR(st.st_mode) && own_terminal(st.st_rdev)) {
        close(o->fd);
        o->fd = -1;
        fail_output(FAIL_OWN_TERMINAL);
        return -1;
    }
    o->device = true;
    o->terminal = isatty(o->fd);
    return 0;
}

int send_waiting(Output* o, const char* p, size_t n) {
    if (!o->terminal) return send_raw(o, p, n);
    char shown[FILTER_CHUNK];
    while (n > 0) {
        const size_t chunk = n < sizeof shown ? n : sizeof shown;
        for (size_t i = 0; i < chunk; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            shown[i] = terminal_may_show(c) ? static_cast<char>(c) : HELD_OFF;
        }
        if (send_raw(o, shown, chunk) != 0) return -1;
        p += chunk;
        n -= chunk;
    }
    return 0;
}

void fail_output_errno(int error) {
    int failure = FAIL_OTHER;
    switch (error) {
    case ENOENT: case ENOTDIR: failure = FAIL_NO_FOLDER; break;
    case EACCES: case EPERM: failure = FAIL_NO_PERMISSION; break;
    case EROFS: failure = FAIL_READ_ONLY_DISK; break;
    case EISDIR: failure = FAIL_IS_FOLDER; break;
    case ENOSPC: case EDQUOT: failure = FAIL_DISK_FULL; break;
    case EIO: failure = FAIL_IO; break;
    case EFBIG: failure = FAIL_TOO_LARGE; break;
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
void remove_old_print_files() {}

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
    if (o->device) return send_waiting(o, reinterpret_cast<const char*>(p), static_cast<size_t>(n));
    if (write_all(o->fd, p, static_cast<size_t>(n)) == 0) return 0;
    fail_output_errno(errno);
    return -1;
}

int close_output(int h) {
    Output* o = &outputs[h];
    int result = 0;
    if (o->destination == DEST_FILE && !o->device) {
        result = close_file_output(o);
    } else if (o->printing) {
        result = finish_printer(o);
    } else if (o->fd >= 0) {
        result = close_device(o);
    }
    o->destination = NO_DESTINATION;
    return result;
}

int discard_output(int h) {
    Output* o = &outputs[h];
    if (o->device) {
        // What a terminal still holds of the document is not wanted now.
        if (o->terminal) tcflush(o->fd, TCOFLUSH);
        close(o->fd);
        o->destination = NO_DESTINATION;
        set_output_outcome(OUTCOME_NOTHING);
        return 0;
    }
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
