// The peak resident size of the real ktentti with a module loaded: started
// in a pseudo-terminal from a folder that holds the module and a copy of the
// program (it looks beside itself first), taken to the menu, measured there
// and quit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "figures.h"
#include "max_module.h"
#include "support.h"

#ifndef KT_PROGRAM
#define KT_PROGRAM ""
#endif

namespace kt::bench {
namespace {

constexpr int RUN_TIMEOUT_MS = 30000;
constexpr int ENTER_EVERY_MS = 250;
constexpr char MENU_PROMPT[] = "Valinta:";

long long now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Run {
    long peak_kib = -1;
    int status = -1;
    std::string error;
};

// The peak resident size of the running program itself, from /proc, read
// while it shows the menu with the module loaded.
long peak_resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kib = -1;
    while (status >> key)
        if (key == "VmHWM:" && status >> kib) break;
    return kib;
}

// Enter until the menu shows (keys typed while the files are read are
// swallowed, the closing prompt of the load takes one), then X.
Run run_program(const std::string& folder) {
    Run run;
    std::string program = folder + "/ktentti";
    std::error_code ec;
    std::filesystem::copy_file(KT_PROGRAM, program, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        run.error = "cannot copy " + std::string(KT_PROGRAM);
        return run;
    }
    int master = -1;
    pid_t pid = start_in_terminal(folder, program, "SU", master);
    if (pid < 0) {
        run.error = "forkpty failed";
        return run;
    }
    std::string seen;
    bool menu = false;
    long long start = now_ms(), last_enter = start;
    for (;;) {
        long long now = now_ms();
        if (now - start > RUN_TIMEOUT_MS) {
            run.error = menu ? "ktentti did not quit" : "ktentti did not reach the menu";
            kill(pid, SIGKILL);
            break;
        }
        if (!menu && now - last_enter >= ENTER_EVERY_MS) {
            (void)!write(master, "\r", 1);
            last_enter = now;
        }
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[8192];
        ssize_t n = read(master, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the program has ended and closed the terminal
        if (!menu) {
            seen.append(buf, static_cast<size_t>(n));
            if (seen.find(MENU_PROMPT) != std::string::npos) {
                menu = true;
                run.peak_kib = peak_resident_kib(pid);
                (void)!write(master, "X", 1);
            }
            if (seen.size() > 65536) seen.erase(0, seen.size() - 64);
        }
    }
    struct rusage usage = {};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(master);
    if (run.error.empty() && run.peak_kib < 0) run.error = "no peak resident size in /proc";
    if (run.error.empty() && run.status != 3)
        run.error = "ktentti ended with status " + std::to_string(run.status) + ", not 3 (both parts)";
    return run;
}

// Argument 1: the module of the longest texts; 0: a module of one
// statement per part.
void BM_PeakRss(benchmark::State& state) {
    bool maximum = state.range(0) == 1;
    if (std::string(KT_PROGRAM).empty()) {
        state.SkipWithError("built without the ktentti target");
        return;
    }
    std::string folder = make_folder();
    if (folder.empty() || write_module(folder, maximum ? LONGEST_TEXTS : ONE_STATEMENT) < 0) {
        remove_folder(folder);
        state.SkipWithError("cannot write the module");
        return;
    }
    Run run;
    for (auto _ : state) run = run_program(folder);
    remove_folder(folder);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(run.peak_kib);
    (maximum ? figures().rss_max_kib : figures().rss_tiny_kib) = static_cast<double>(run.peak_kib);
}

}  // namespace

BENCHMARK(BM_PeakRss)->ArgName("max_module")->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace kt::bench
