// What the benchmarks measured, kept for the summary printed after the run.
// A figure below 0 was not measured (its benchmark was filtered out or
// could not run).
#pragma once

#include <string>
#include <vector>

#include "vt_screen.h"

namespace kt::bench {

// One kind of update on one terminal type: mean bytes sent, the largest,
// the mean of the cheapest streams for the same changes, time per update.
struct UpdateFigure {
    double bytes = -1, bytes_max = -1, minimal = -1, us = -1;
};

struct TermFigures {
    UpdateFigure first, answer, help, page, repaint;
    UpdateFigure dirty;  // mark_screen_dirty + flush: nothing changed
};

// The real program's load of one module shape: the warm floor of its files,
// the paint floor of its load screen, and the loads timed from the key to
// the last byte of the load screen.
struct LoadFigure {
    double bytes = -1;        // both statement files together
    double floor_us = -1;     // the fastest read of them in the run
    double paused_floor_us = -1;  // the median read after a pause as long as the bench's wait
    double paint_us = -1;     // the median paint of the same load screen by the paint floor
    double paint_min_us = -1, paint_max_us = -1;
    double switch_bytes = -1, paint_bytes = -1;  // what the last switch and paint sent
    double load_us = -1;      // the median load
    double load_min_us = -1, load_max_us = -1;
};

// A wait timed on the real program: the median and the range.
struct WaitFigure {
    double us = -1, min_us = -1, max_us = -1;
};

struct Figures {
    LoadFigure real[3];         // by ModuleShape: most statements, longest texts, one statement
    // load_module on the scripted backend, by ModuleShape, and the fastest
    // floor read beside it.
    double harness_us[2] = {-1, -1};
    double harness_floor_us[2] = {-1, -1};

    TermFigures term[VT_TERM_COUNT];

    WaitFigure title_key;  // a key during the title to the first byte of the next screen
    WaitFigure check;      // Ctrl-D on a page to the last byte of the results

    double rss_max_kib = -1;   // peak resident size of ktentti, maximum module
    double rss_tiny_kib = -1;  // the same with a one-statement module
};

Figures& figures();

// The maximum module packed into a temporary folder, made at the first call;
// empty when it could not be made. Removed by remove_shared_folders.
const std::string& max_module_folder();
long max_module_bytes();
void remove_shared_folders();

// The terminal benchmarks' child processes, ended before the summary.
void stop_terminal_children();

// The median, 0 for none.
double median(std::vector<double> v);

}  // namespace kt::bench
