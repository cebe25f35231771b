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

struct Figures {
    double load_bytes = -1;     // both statement files together
    double floor_us = -1;       // the read floor: 64 KiB blocks, checksum tested
    double harness_us = -1;     // load_module on the scripted backend
    double harness_ratio = -1;  // against the floor, median of pairs
    double real_us = -1;        // the real program: first to last byte of the load screen
    double real_ratio = -1;     // against the floor, median of pairs
    double real_from_key_us = -1;  // the same from the key that started it

    TermFigures term[VT_TERM_COUNT];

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
