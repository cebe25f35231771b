// A terminal that does what xterm does when a program asks it for a window
// size (CSI 8 ; rows ; cols t): it takes that size. It runs a program on a
// pseudo-terminal of the size given, answers every such request, and reports
// on standard output what it saw:
//     resized ROWS COLS     a request it answered
//     seen TEXT             TEXT appeared in the program's output
// It ends when each TEXT has been seen or after ten seconds, then ends the
// program. A TEXT written !TEXT is reported when seen but not waited for.
// Usage: growing_terminal ROWS COLS TEXT... -- PROGRAM [ARG...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int TIMEOUT_MS = 10000;

int start_on_pty(int rows, int cols, char** argv, pid_t& child) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    struct winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    const char* slave_name = ptsname(master);
    child = fork();
    if (child == 0) {
        setsid();
        int slave = open(slave_name, O_RDWR);
        if (slave < 0) _exit(126);
        ioctl(slave, TIOCSCTTY, 0);
        ioctl(slave, TIOCSWINSZ, &ws);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(master);
        if (slave > 2) close(slave);
        setenv("TERM", "xterm", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execv(argv[0], argv);
        _exit(127);
    }
    return master;
}

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// Answers each size request in out from position from on; where the next
// look begins.
size_t answer_requests(int master, const std::string& out, size_t from) {
    for (;;) {
        size_t at = out.find("\033[8;", from);
        if (at == std::string::npos) return from;
        int rows = 0, cols = 0, length = 0;
        if (std::sscanf(out.c_str() + at, "\033[8;%d;%dt%n", &rows, &cols, &length) != 2 || length == 0)
            return at;  // not all of it yet
        struct winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ioctl(master, TIOCSWINSZ, &ws);  // the program's group gets SIGWINCH
        std::printf("resized %d %d\n", rows, cols);
        from = at + static_cast<size_t>(length);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int dashes = 3;
    while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) ++dashes;
    if (argc < 5 || dashes + 1 >= argc) {
        std::fprintf(stderr, "usage: growing_terminal ROWS COLS TEXT... -- PROGRAM [ARG...]\n");
        return 2;
    }
    std::vector<std::string> texts;
    std::vector<bool> seen;
    size_t missing = 0;
    for (int i = 3; i < dashes; ++i) {
        bool awaited = argv[i][0] != '!';
        texts.emplace_back(argv[i] + (awaited ? 0 : 1));
        seen.push_back(false);
        if (awaited) ++missing;
    }
    std::vector<bool> awaited;
    for (int i = 3; i < dashes; ++i) awaited.push_back(argv[i][0] != '!');
    pid_t child = -1;
    int master = start_on_pty(std::atoi(argv[1]), std::atoi(argv[2]), argv + dashes + 1, child);
    if (master < 0) {
        std::perror("growing_terminal: pseudo-terminal");
        return 2;
    }
    std::string out;
    size_t looked = 0;
    const long long end = now_ms() + TIMEOUT_MS;
    while (missing > 0 && now_ms() < end) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(end - now_ms())) <= 0) continue;
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;  // the program ended
        out.append(buf, static_cast<size_t>(n));
        looked = answer_requests(master, out, looked);
        for (size_t i = 0; i < texts.size(); ++i)
            if (!seen[i] && out.find(texts[i]) != std::string::npos) {
                seen[i] = true;
                if (awaited[i]) --missing;
                std::printf("seen %s\n", texts[i].c_str());
            }
    }
    std::fflush(stdout);
    // What it writes on its way out is read, so that it never waits on a full pty.
    kill(child, SIGTERM);
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        struct pollfd p = {master, POLLIN, 0};
        char buf[4096];
        if (poll(&p, 1, 100) > 0 && read(master, buf, sizeof buf) <= 0) {
            waitpid(child, nullptr, 0);
            break;
        }
    }
    close(master);
    return 0;
}
