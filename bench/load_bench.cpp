// Loading the maximum module through the real reader and loader on the
// scripted backend, beside the read floor of the same files: the fastest a
// load can be.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "figures.h"
#include "max_module.h"
#include "support.h"
#include "module/module.h"
#include "platform/backend.h"
#include "support/fresh_state.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::bench {
namespace {

void BM_ReadFloor(benchmark::State& state) {
    const std::string& folder = max_module_folder();
    if (folder.empty()) {
        state.SkipWithError("the maximum module could not be written");
        return;
    }
    long bytes = 0;
    for (auto _ : state) {
        bytes = floor_read(folder);
        if (bytes < 0) {
            state.SkipWithError(bytes == -1 ? "cannot open the module" : "a checksum is wrong");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void point_search_at(const std::string& folder) {
    datafile.program_in_current_dir = 0;
    for (int place = 0; place < 2; ++place) {
        std::snprintf(datafile.search_dir[place], sizeof datafile.search_dir[place], "%s/", folder.c_str());
    }
}

// The program's state for a load on the scripted backend.
void prepare_harness(ScriptedBackend& keys, const std::string& folder) {
    set_backend(&keys);
    reset_screen();
    reset_console();
    reset_datafile();
    reset_module();
    heap_set_cap(-1);
    console.ui_language = console.text_language = LANG_FI;
    point_search_at(folder);
}

bool loaded_completely(const ScriptedBackend& keys, int result) {
    return result == 3 && the_module.statement_count == MAX_STATEMENTS && the_module.group_count[0] == MAX_GROUPS &&
           the_module.group_count[1] == MAX_GROUPS && keys.keys_left() == 0;
}

// Both statement files into the module data, the load screen drawn on the
// virtual screen, one Enter for the closing prompt per load: a diagnostic
// of the reader and the loader without the terminal, beside the fastest
// floor read of the same run. Argument: the module's shape.
void BM_HarnessLoad(benchmark::State& state) {
    auto shape = static_cast<ModuleShape>(state.range(0));
    std::string folder = make_folder();
    long bytes = folder.empty() ? -1 : write_module(folder, shape);
    if (bytes < 0) {
        remove_folder(folder);
        state.SkipWithError("the module could not be written");
        return;
    }
    ScriptedBackend keys;
    prepare_harness(keys, folder);
    std::vector<double> loads;
    double floor = -1;
    for (auto _ : state) {
        state.PauseTiming();
        long long floor_start = now_ns();
        floor_read(folder);
        double floor_ns = static_cast<double>(now_ns() - floor_start);
        if (floor < 0 || floor_ns < floor) floor = floor_ns;
        state.ResumeTiming();
        long long load_start = now_ns();
        keys.keys("\r");
        int result = load_module(LANG_FI).status();
        loads.push_back(static_cast<double>(now_ns() - load_start));
        if (!loaded_completely(keys, result)) {
            state.SkipWithError("the module did not load completely");
            break;
        }
    }
    Figures& f = figures();
    f.harness_us[shape] = median(loads) / 1000;
    f.harness_floor_us[shape] = floor / 1000;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    set_backend(nullptr);
    remove_folder(folder);
}

}  // namespace

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarnessLoad)->ArgName("shape")->Arg(MOST_STATEMENTS)->Arg(LONGEST_TEXTS)
    ->Unit(benchmark::kMicrosecond);

}  // namespace kt::bench
