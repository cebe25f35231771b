// Loading the maximum module through the real reader and loader, beside the
// plain reading of the same bytes, which is as fast as a load can get.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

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
void BM_PlainRead(benchmark::State& state) {
    const std::string& folder = max_module_folder();
    if (folder.empty()) {
        state.SkipWithError("the maximum module could not be written");
        return;
    }
    std::string paths[2];
    for (int p = 0; p < 2; ++p) paths[p] = folder + "/" + FILE_NAMES[p];
    unsigned char block[READ_BUFFER_SIZE];
    long bytes = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        uint16_t sum = CHECKSUM_START;
        bytes = 0;
        for (const std::string& path : paths) {
            int fd = open(path.c_str(), O_RDONLY);
            if (fd < 0) {
                state.SkipWithError("cannot open the module");
                return;
            }
            ssize_t n;
            while ((n = read(fd, block, sizeof block)) > 0) {
                for (ssize_t i = 0; i < n; ++i) sum = static_cast<uint16_t>(sum + block[i]);
                bytes += n;
            }
            close(fd);
        }
        benchmark::DoNotOptimize(sum);
    }
    double ns = elapsed_ns(start);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    figures().plain_ns_per_byte = ns / static_cast<double>(state.iterations()) / static_cast<double>(bytes);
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
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        keys.keys("\r");
        int result = load_module(LANG_FI);
        if (result != 3 || statement_count != MAX_STATEMENTS || keys.keys_left() != 0) {
            state.SkipWithError("the maximum module did not load completely");
            break;
        }
    }
    double ns = elapsed_ns(start);
    long bytes = max_module_bytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    Figures& f = figures();
    f.load_bytes = static_cast<double>(bytes);
    f.load_ns_per_byte = ns / static_cast<double>(state.iterations()) / static_cast<double>(bytes);
    if (f.plain_ns_per_byte > 0) state.counters["x_plain"] = f.load_ns_per_byte / f.plain_ns_per_byte;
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
