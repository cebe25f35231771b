// Loading the maximum module through the real reader and loader, beside the
// plain reading of the same bytes, which is as fast as a load can get.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "figures.h"
#include "module/module.h"
#include "platform/backend.h"
#include "platform/scripted.h"

namespace kt::bench {
namespace {

const char* const FILE_NAMES[2] = {"RAMAAR", "RALIIK"};

double elapsed_ns(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - since).count();
}

// The limit: the same files read in the reader's block size and summed.
// Returns the bytes read, -1 when a file cannot be opened.
long plain_read(const std::string& folder) {
    unsigned char block[READ_BUFFER_SIZE];
    uint16_t sum = CHECKSUM_START;
    long bytes = 0;
    for (const char* name : FILE_NAMES) {
        int fd = open((folder + "/" + name).c_str(), O_RDONLY);
        if (fd < 0) return -1;
        ssize_t n;
        while ((n = read(fd, block, sizeof block)) > 0) {
            for (ssize_t i = 0; i < n; ++i) sum = static_cast<uint16_t>(sum + block[i]);
            bytes += n;
        }
        close(fd);
    }
    benchmark::DoNotOptimize(sum);
    return bytes;
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& folder = max_module_folder();
    if (folder.empty()) {
        state.SkipWithError("the maximum module could not be written");
        return;
    }
    long bytes = 0;
    for (auto _ : state) {
        bytes = plain_read(folder);
        if (bytes < 0) {
            state.SkipWithError("cannot open the module");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Both statement files into the module data, the load screen drawn on the
// virtual screen, one Enter for the closing prompt per load.
void BM_LoadModule(benchmark::State& state) {
    const std::string& folder = max_module_folder();
    if (folder.empty()) {
        state.SkipWithError("the maximum module could not be written");
        return;
    }
    ScriptedBackend keys;
    set_backend(&keys);
    reset_screen();
    reset_console();
    reset_datafile();
    reset_module();
    heap_set_cap(-1);
    ui_language = text_language = LANG_FI;
    program_in_current_dir = 0;
    for (int place = 0; place < 2; ++place) {
        search_drive[place][0] = '\0';
        std::snprintf(search_dir[place], sizeof search_dir[place], "%s/", folder.c_str());
    }
    // Each load is timed beside a plain read of the same files just before
    // it, so that both meet the same load of a shared machine; the ratio is
    // the median of the pairs.
    std::vector<double> ratios;
    double load_ns = 0, plain_ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plain_start = std::chrono::steady_clock::now();
        plain_read(folder);
        double plain = elapsed_ns(plain_start);
        state.ResumeTiming();
        auto load_start = std::chrono::steady_clock::now();
        keys.keys("\r");
        int result = load_module(LANG_FI);
        double load = elapsed_ns(load_start);
        if (result != 3 || statement_count != MAX_STATEMENTS || group_count[0] != MAX_GROUPS ||
            group_count[1] != MAX_GROUPS || keys.keys_left() != 0) {
            state.SkipWithError("the maximum module did not load completely");
            break;
        }
        ratios.push_back(load / plain);
        load_ns += load;
        plain_ns += plain;
    }
    long bytes = max_module_bytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    Figures& f = figures();
    double n = static_cast<double>(state.iterations()) * static_cast<double>(bytes);
    f.load_bytes = static_cast<double>(bytes);
    f.load_ns_per_byte = load_ns / n;
    f.plain_ns_per_byte = plain_ns / n;
    f.load_ratio = median(ratios);
    state.counters["x_plain"] = f.load_ratio;
    state.counters["statements"] = statement_count;
    // The texts as built: lines per statement with its explanation.
    double lines = 0;
    for (int i = 0; i < statement_count; ++i) lines += statement_index[i].line_count;
    state.counters["lines_each"] = statement_count ? lines / statement_count : 0;
    set_backend(nullptr);
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadModule)->Unit(benchmark::kMicrosecond);

}  // namespace kt::bench
