// The waits a user feels besides a load: a key typed during the title to
// the first byte of the next screen, and Ctrl-D (the check key, as F10) on
// a page with nothing answered to the last byte of the results. The real
// ktentti on a pseudo-terminal, started anew for each pair, on the module of
// most statements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "figures.h"
#include "max_module.h"
#include "real_load.h"

#ifndef KT_PROGRAM
#define KT_PROGRAM ""
#endif

namespace kt::bench {
namespace {

void keep(WaitFigure& figure, std::vector<double> ns) {
    figure.us = median(ns) / 1000;
    figure.min_us = *std::min_element(ns.begin(), ns.end()) / 1000;
    figure.max_us = *std::max_element(ns.begin(), ns.end()) / 1000;
}

void BM_Waits(benchmark::State& state) {
    const std::string& folder = max_module_folder();
    if (std::string(KT_PROGRAM).empty() || folder.empty()) {
        state.SkipWithError("built without the ktentti target, or no module");
        return;
    }
    std::vector<double> title, check;
    for (auto _ : state) {
        RealProgram program;
        long long title_ns = program.start(KT_PROGRAM, folder) ? program.time_title_key() : 0;
        long long check_ns = title_ns > 0 && program.reach_menu() ? program.time_check() : 0;
        program.hang_up();
        if (title_ns <= 0 || check_ns <= 0) {
            state.SkipWithError("the title or the results did not show");
            return;
        }
        title.push_back(static_cast<double>(title_ns));
        check.push_back(static_cast<double>(check_ns));
    }
    keep(figures().title_key, title);
    keep(figures().check, check);
    state.counters["title_key_us"] = figures().title_key.us;
    state.counters["check_us"] = figures().check.us;
}

}  // namespace

BENCHMARK(BM_Waits)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace kt::bench
