// The print command behind PRN, LPT1 and LPT2: started without a shell,
// fed the text as UTF-8 on its standard input. A command that stops taking
// the text, or never ends, keeps the program waiting only until Esc or the
// time limit; then it is ended, with everything it started.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/cp437.h"
#include "platform/posix/output_host.h"
#include "platform/settings.h"
#include "platform/system.h"

extern char** environ;

namespace kt {

const char DEFAULT_PRINT_COMMAND[] = "lp";
char print_command[PLATFORM_PATH_SIZE] = "lp";
int print_time_limit = PRINT_TIME_LIMIT_MS;
const bool DEFAULT_PRINTER_TAKES_PDF = false;  // the print command takes the text
bool printer_pdf = DEFAULT_PRINTER_TAKES_PDF;

namespace {

constexpr int WAIT_SLICE_MS = 50;
constexpr int END_GRACE_MS = 1000;  // after SIGTERM, before SIGKILL

// The command and everything it started: it runs in a process group of its own.
void end_group(pid_t pid) {
    kill(-pid, SIGTERM);
    int status;
    for (long long until = monotonic_ms() + END_GRACE_MS; monotonic_ms() < until;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            kill(-pid, SIGKILL);  // what it left behind
            return;
        }
        poll(nullptr, 0, WAIT_SLICE_MS);
    }
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// One slice of waiting for the command's end: 0 go on, -1 given up (the
// command is then ended).
int keep_waiting(Output* o, WaitLimit& limit) {
    int failure = FAIL_NONE;
    if (escape_pressed())
        failure = FAIL_PRINTER_ESCAPE;
    else if (limit.passed())
        failure = FAIL_PRINTER_TIMEOUT;
    if (failure == FAIL_NONE) return 0;
    fail_output(failure);
    give_up_printer(o);
    return -1;
}

}  // namespace

void give_up_printer(Output* o) {
    end_group(o->printer);
    o->printer = -1;
}

// What the command says ("request id is ...") must not land on the screen.
int start_printer(Output* o) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        fail_output_errno(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char* argv[] = {print_command, nullptr};
    const int failed = posix_spawnp(&o->printer, print_command, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[0]);
    if (failed) {
        close(fds[1]);
        if (failed == ENOENT || failed == EACCES || failed == ENOEXEC)
            fail_output(FAIL_NO_PRINT_COMMAND);
        else
            fail_output_errno(failed);
        return -1;
    }
    o->fd = fds[1];
    fcntl(o->fd, F_SETFL, fcntl(o->fd, F_GETFL) | O_NONBLOCK);
    return 0;
}

// A print command that has gone away must not take the program with it.
int write_to_printer(Output* o, const unsigned char* p, int n) {
    if (o->printer <= 0) return -1;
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
            result = send_waiting(o, utf8, len);
            len = 0;
        }
    }
    sigaction(SIGPIPE, &old, nullptr);
    return result;
}

// The end of the text, then the command's own end, waited for in slices.
int finish_printer(Output* o) {
    if (o->fd >= 0) close(o->fd);
    o->fd = -1;
    if (o->printer <= 0) return -1;  // already given up
    WaitLimit limit(print_time_limit);
    int status;
    for (;;) {
        const pid_t done = waitpid(o->printer, &status, WNOHANG);
        if (done == o->printer) break;
        if (done < 0 && errno != EINTR) {
            fail_output_errno(errno);
            return -1;
        }
        poll(nullptr, 0, WAIT_SLICE_MS);
        if (keep_waiting(o, limit) != 0) return -1;
    }
    o->printer = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    fail_output(FAIL_PRINTER);
    return -1;
}

void end_printer_now(const Output& o) {
    if (o.printer > 0) kill(-o.printer, SIGKILL);
}

}  // namespace kt
