// The load as a user meets it: the real ktentti on a pseudo-terminal
// (xterm-256color) loads the maximum module each time the language is
// switched in the menu. A load is timed from the first to the last byte of
// its load screen (and from the key that asked for it), each beside a read
// floor of the same files just before it; the ratio is the median of the
// pairs.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"
#include "max_module.h"
#include "support.h"

#ifndef KT_PROGRAM
#define KT_PROGRAM ""
#endif

namespace kt::bench {
namespace {

// The load screen is done when the program has sent nothing for this long
// (it waits for Enter then); its screen shows progress far more often.
constexpr long long QUIET_NS = 100'000'000;
constexpr long long START_TIMEOUT_NS = 30'000'000'000;
constexpr int QUIT_LIMIT_MS = 1000;  // from X in the menu to the end
constexpr long LOAD_SCREEN_MIN_BYTES = 1000;  // less is not a load screen
// The menu key that switches the language, in Finnish and in Swedish.
constexpr char SWITCH_KEY[2] = {'V', 'S'};
constexpr char MENU_PROMPT[] = "Valinta:";

struct Burst {
    long long first_ns = 0, last_ns = 0;
    long bytes = 0;
};

class Program {
public:
    ~Program() { stop(); }

    bool start(const std::string& folder) {
        std::error_code ec;
        std::string program = folder + "/ktentti";
        std::filesystem::copy_file(KT_PROGRAM, program,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return false;
        pid_ = start_in_terminal(folder, program, master_);
        return pid_ > 0;
    }

    // Everything the program sends until it falls quiet; the burst is empty
    // when nothing came within timeout_ns. The text goes to seen.
    Burst take(long long timeout_ns = QUIET_NS, std::string* seen = nullptr) {
        Burst b;
        long long since = now_ns();
        for (;;) {
            long long wait_ns = (b.bytes ? b.last_ns + QUIET_NS : since + timeout_ns) - now_ns();
            if (wait_ns <= 0) return b;
            struct pollfd p = {master_, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(wait_ns / 1'000'000) + 1);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) continue;
            char buf[65536];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return b;  // the program has ended
            long long now = now_ns();
            if (b.bytes == 0) b.first_ns = now;
            b.last_ns = now;
            b.bytes += n;
            if (seen) seen->append(buf, static_cast<size_t>(n));
        }
    }

    void key(char k) { write_all(master_, &k, 1); }

    // Enter until the menu shows: the title waits, the first load takes
    // keys typed while it reads, and its closing prompt takes one.
    bool reach_menu() {
        std::string seen;
        long long start = now_ns();
        while (seen.find(MENU_PROMPT) == std::string::npos) {
            if (now_ns() - start > START_TIMEOUT_NS) return false;
            key('\r');
            take(QUIET_NS, &seen);
        }
        return true;
    }

    void stop() {
        if (pid_ <= 0) return;
        key('X');  // from the menu: quit
        take(QUIET_NS);
        end_child(pid_, QUIT_LIMIT_MS);
        close(master_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
};

// Both languages' statement files hold the maximum module.
bool write_both_languages(const std::string& folder) {
    if (write_module(folder) < 0) return false;
    std::error_code ec;
    std::filesystem::copy_file(folder + "/RAMAAR", folder + "/RABEST", ec);
    if (!ec) std::filesystem::copy_file(folder + "/RALIIK", folder + "/RATRAF", ec);
    return !ec;
}

// The loads, each beside a floor read just before it.
struct Timings {
    std::vector<double> loads, ratios, from_key;
};

// One switch of the language: false when no load screen came.
bool time_one_load(Program& program, const std::string& folder, int language, Timings& t) {
    long long floor_start = now_ns();
    floor_read(folder);
    double floor = static_cast<double>(now_ns() - floor_start);
    long long key_ns = now_ns();
    program.key(SWITCH_KEY[language]);
    Burst load = program.take(START_TIMEOUT_NS);
    if (load.bytes < LOAD_SCREEN_MIN_BYTES) return false;
    double ns = static_cast<double>(load.last_ns - load.first_ns);
    t.loads.push_back(ns);
    t.from_key.push_back(static_cast<double>(load.last_ns - key_ns));
    t.ratios.push_back(ns / floor);
    program.key('\r');  // the closing prompt: back to the menu
    program.take();
    return true;
}

void BM_RealLoad(benchmark::State& state) {
    if (std::string(KT_PROGRAM).empty()) {
        state.SkipWithError("built without the ktentti target");
        return;
    }
    std::string folder = make_folder();
    Program program;
    if (folder.empty() || !write_both_languages(folder) || !program.start(folder) ||
        !program.reach_menu()) {
        remove_folder(folder);
        state.SkipWithError("cannot take ktentti to the menu with the maximum module");
        return;
    }
    Timings t;
    int language = 0;
    for (auto _ : state) {
        if (!time_one_load(program, folder, language, t)) {
            state.SkipWithError("no load screen came");
            break;
        }
        language = 1 - language;
    }
    program.stop();
    remove_folder(folder);
    figures().real_us = median(t.loads) / 1000;
    figures().real_ratio = median(t.ratios);
    figures().real_from_key_us = median(t.from_key) / 1000;
    state.counters["load_us"] = figures().real_us;
    state.counters["x_floor"] = figures().real_ratio;
}

}  // namespace

BENCHMARK(BM_RealLoad)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace kt::bench
