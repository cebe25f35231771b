#include "support.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "datafile/datafile.h"

namespace kt::bench {

long long now_ns() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

pid_t start_in_terminal(const std::string& folder, const std::string& program, const std::string& argument,
                        int& master) {
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid != 0) return pid;
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // The data beside the program, and no other folder's.
    unsetenv("KTENTTI_DATA");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_DATA_DIRS", folder.c_str(), 1);
    execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

void end_child(pid_t pid, int limit_ms) {
    constexpr int SLICE_MS = 10;
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < limit_ms && (done = waitpid(pid, &status, WNOHANG)) == 0; waited += SLICE_MS)
        usleep(SLICE_MS * 1000);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

namespace {

constexpr int TRAILER_BYTES = 3;  // the end byte and the sum, high byte first

// One file: every byte summed, then the end byte and the trailer's two
// bytes taken out of the sum again and compared with the trailer.
long floor_file(const std::string& path) {
    static unsigned char block[FLOOR_BLOCK_SIZE];
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    uint32_t sum = 0;
    long bytes = 0;
    unsigned char last[TRAILER_BYTES] = {};
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) {
        for (ssize_t i = 0; i < n; ++i) sum += block[i];
        for (ssize_t i = n > TRAILER_BYTES ? n - TRAILER_BYTES : 0; i < n; ++i) {
            last[0] = last[1], last[1] = last[2], last[2] = block[i];
        }
        bytes += n;
    }
    close(fd);
    uint16_t data_sum = static_cast<uint16_t>(CHECKSUM_START + sum - last[0] - last[1] - last[2]);
    bool good = last[0] == END_BYTE && data_sum == last[1] * 256 + last[2];
    return good ? bytes : -2;
}

}  // namespace

// Aligned, so that the speed of its summing loop does not move with the
// size of unrelated code: shifted by 16 bytes it took 77 us instead of 56.
[[gnu::aligned(64)]] long floor_read(const std::string& folder) {
    long total = 0;
    for (const char* name : {"RAMAAR", "RALIIK"}) {
        long bytes = floor_file(folder + "/" + name);
        if (bytes < 0) return bytes;
        total += bytes;
    }
    return total;
}

}  // namespace kt::bench
