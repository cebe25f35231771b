// The load as a user meets it: the real ktentti on a pseudo-terminal
// (xterm-256color) loads the module again each time the language is
// switched in the menu, timed from the key to the last byte of the new load
// screen; a load counts only when that screen shows both parts' totals.
// Its floor is the read floor plus the paint floor, taken beside each load
// in one interleaved run: the fastest of many reads of the same files, and
// the paint floor program drawing the same load screen over the same menu
// through the same kind of terminal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures.h"
#include "max_module.h"
#include "real_load.h"
#include "support.h"

#ifndef KT_PROGRAM
#define KT_PROGRAM ""
#endif
#ifndef KT_PAINT_FLOOR
#define KT_PAINT_FLOOR ""
#endif

namespace kt::bench {
namespace {

constexpr int FLOOR_READS_PER_LOAD = 20;

// The fastest of a few floor reads; -1 when the files cannot be read.
double fastest_floor_ns(const std::string& folder) {
    double fastest = -1;
    for (int i = 0; i < FLOOR_READS_PER_LOAD; ++i) {
        long long start = now_ns();
        if (floor_read(folder) < 0) return -1;
        double ns = static_cast<double>(now_ns() - start);
        if (fastest < 0 || ns < fastest) fastest = ns;
    }
    return fastest;
}

// One read of the files after the bench has slept as long as it waits for
// the quiet after a screen: the floor as a load meets the machine.
double floor_after_pause_ns(const std::string& folder) {
    usleep(static_cast<useconds_t>(QUIET_NS / 1000));
    long long start = now_ns();
    if (floor_read(folder) < 0) return -1;
    return static_cast<double>(now_ns() - start);
}

// Argument: the module's shape. The one-statement module shows what a
// switch costs besides the reading: the screen, the terminal, the process.
void BM_RealLoad(benchmark::State& state) {
    auto shape = static_cast<ModuleShape>(state.range(0));
    if (std::string(KT_PROGRAM).empty()) {
        state.SkipWithError("built without the ktentti target");
        return;
    }
    std::string folder = make_folder();
    long bytes = folder.empty() ? -1 : write_module(folder, shape);
    RealProgram program;
    PaintFloor paint;
    const int part_total = shape == ONE_STATEMENT ? 1 : MAX_MODULE_PART_TOTAL;
    long long warm_up_ns = 0;
    VtState menu, load;
    bool ready = bytes >= 0 && copy_to_swedish(folder) && program.start(KT_PROGRAM, folder) &&
                 program.reach_menu();
    if (ready) menu = program.screen();
    ready = ready && program.time_switch(part_total, warm_up_ns, &load) &&
            paint.start(KT_PAINT_FLOOR, folder, menu, load);
    if (!ready) {
        remove_folder(folder);
        state.SkipWithError("cannot take ktentti and the paint floor to the menu with the module");
        return;
    }
    LoadFigure& f = figures().real[shape];
    f.bytes = static_cast<double>(bytes);
    std::vector<double> loads, paints, paused_floors;
    double floor = -1;
    for (auto _ : state) {
        paused_floors.push_back(floor_after_pause_ns(folder));
        double fastest = fastest_floor_ns(folder);
        if (fastest > 0 && (floor < 0 || fastest < floor)) floor = fastest;
        long long ns = 0;
        if (!program.time_switch(part_total, ns)) {
            state.SkipWithError("a load screen did not show both parts' totals");
            break;
        }
        loads.push_back(static_cast<double>(ns));
        paints.push_back(static_cast<double>(paint.time_paint()));
    }
    f.switch_bytes = static_cast<double>(program.key_bytes());
    f.paint_bytes = static_cast<double>(paint.key_bytes());
    program.stop();
    paint.stop();
    remove_folder(folder);
    if (loads.size() < static_cast<size_t>(state.iterations()) || floor <= 0) return;
    f.floor_us = floor / 1000;
    f.paused_floor_us = median(paused_floors) / 1000;
    f.paint_us = median(paints) / 1000;
    f.paint_min_us = *std::min_element(paints.begin(), paints.end()) / 1000;
    f.paint_max_us = *std::max_element(paints.begin(), paints.end()) / 1000;
    f.load_us = median(loads) / 1000;
    f.load_min_us = *std::min_element(loads.begin(), loads.end()) / 1000;
    f.load_max_us = *std::max_element(loads.begin(), loads.end()) / 1000;
    state.counters["load_us"] = f.load_us;
    state.counters["floor_us"] = f.floor_us;
    state.counters["paint_us"] = f.paint_us;
}

}  // namespace

BENCHMARK(BM_RealLoad)->ArgName("shape")->Arg(MOST_STATEMENTS)->Arg(LONGEST_TEXTS)
    ->Arg(ONE_STATEMENT)->Iterations(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace kt::bench
