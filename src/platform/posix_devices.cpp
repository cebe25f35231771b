// Output destinations on Linux: the screen, the print command for PRN, LPT1
// and LPT2, the serial devices, or a file created under the name as typed.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/system.h"

extern char** environ;

namespace kt {

namespace {

enum OutputKind { OUT_NONE, OUT_FILE, OUT_SCREEN, OUT_PRINTER, OUT_SERIAL };

struct Output {
    OutputKind kind;
    int fd;
    pid_t printer;                    // the print command, for OUT_PRINTER
    bool removable;                   // a regular file that output_open created
    char path[PLATFORM_PATH_SIZE];    // host path, for removing it
};

constexpr int MAX_OUTPUTS = 4;
constexpr char DEFAULT_PRINT_COMMAND[] = "lp";
constexpr char SERIAL_DEVICE[] = "/dev/ttyS";  // COM1 is ttyS0
Output outputs[MAX_OUTPUTS];
char print_command[PLATFORM_PATH_SIZE] = "lp";

Output* output(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && outputs[h].kind != OUT_NONE ? &outputs[h] : nullptr;
}

// The print command reads the text on its standard input; what it says
// ("request id is ...") must not land on the program's screen.
pid_t start_printer(int* write_end) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {print_command, nullptr};
    pid_t pid;
    int failed = posix_spawnp(&pid, print_command, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (failed) {
        close(fds[1]);
        return -1;
    }
    *write_end = fds[1];
    return pid;
}

// The serial ports are their Linux devices; one may wait for a carrier on
// open, and the program must not.
int open_serial(int port) {
    char device[sizeof SERIAL_DEVICE + 12];
    std::snprintf(device, sizeof device, "%s%d", SERIAL_DEVICE, port - 1);
    int fd = open(device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int open_file(const char* name, Output* o) {
    if (host_path(name, o->path, sizeof o->path) != 0) return -1;
    int fd = open(o->path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    struct stat st;
    // Only a plain file may be removed again: never a device or a link.
    o->removable = fd >= 0 && lstat(o->path, &st) == 0 && S_ISREG(st.st_mode);
    return fd;
}

// A print command that has gone away must not take the program with it.
int write_to_printer(int fd, const unsigned char* p, int n) {
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    char utf8[1024];
    size_t len = 0;
    int result = 0;
    for (int i = 0; i < n && result == 0; ++i) {
        if (p[i] < 0x80)
            utf8[len++] = static_cast<char>(p[i]);
        else
            len += static_cast<size_t>(utf8_encode(CP437_TO_UNICODE[p[i]], utf8 + len));
        if (len > sizeof utf8 - 4 || i == n - 1) {
            result = write_all(fd, utf8, len);
            len = 0;
        }
    }
    sigaction(SIGPIPE, &old, nullptr);
    return result;
}

int finish_printer(pid_t pid) {
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

}  // namespace

void set_print_command(const char* path) {
    const char* p = path && *path ? path : DEFAULT_PRINT_COMMAND;
    if (std::strlen(p) < sizeof print_command) std::strcpy(print_command, p);
}

// The print command reads the text itself: no file is left behind.
const char* output_kept_file() { return ""; }

OutputHandle output_open(const char* name) {
    if (!name) return NO_OUTPUT;
    int h = 0;
    while (h < MAX_OUTPUTS && outputs[h].kind != OUT_NONE) ++h;
    if (h == MAX_OUTPUTS) return NO_OUTPUT;
    Output& o = outputs[h];
    o = Output{};
    o.fd = -1;
    const DeviceName* device = device_named(name);
    if (device && device->kind == DEVICE_SCREEN) {
        o.kind = OUT_SCREEN;
        return h;
    }
    if (device && device->serial_port) {
        o.fd = open_serial(device->serial_port);
        o.kind = o.fd >= 0 ? OUT_SERIAL : OUT_NONE;
    } else if (device) {
        o.printer = start_printer(&o.fd);
        o.kind = o.printer > 0 ? OUT_PRINTER : OUT_NONE;
    } else {
        o.fd = open_file(name, &o);
        o.kind = o.fd >= 0 ? OUT_FILE : OUT_NONE;
    }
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
    case OUT_PRINTER: return write_to_printer(o->fd, p, n);
    default: return write_all(o->fd, p, static_cast<size_t>(n));
    }
}

int output_close(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    int result = o->fd >= 0 && close(o->fd) != 0 ? -1 : 0;
    if (o->kind == OUT_PRINTER && finish_printer(o->printer) != 0) result = -1;
    o->kind = OUT_NONE;
    return result;
}

int output_discard(OutputHandle h) {
    Output* o = output(h);
    if (!o) return -1;
    bool remove = o->kind == OUT_FILE && o->removable;
    int result = output_close(h);
    if (remove && unlink(o->path) != 0) result = -1;
    return result;
}

}  // namespace kt
