// What the benchmarks measured, kept for the summary printed after the run.
// A figure below 0 was not measured (its benchmark was filtered out or
// could not run).
#pragma once

#include <string>

namespace kt::bench {

struct Figures {
    double plain_ns_per_byte = -1;  // read in 2048-byte blocks and summed
    double load_ns_per_byte = -1;   // load_module of the same files
    double load_ratio = -1;         // load against plain read, median of pairs
    double load_bytes = -1;         // both files together

    // Terminal traffic: mean bytes per update, the largest, time per update.
    double page_bytes = -1, page_us = -1;
    double answer_bytes = -1, answer_bytes_max = -1, answer_us = -1;
    double help_bytes = -1, help_us = -1;
    double repaint_bytes = -1, repaint_us = -1;      // everything sent again (resize)
    double dirty_bytes = -1, dirty_us = -1;          // mark_screen_dirty + flush

    double rss_max_kib = -1;   // peak resident size of ktentti, maximum module
    double rss_tiny_kib = -1;  // the same with a one-statement module
};

Figures& figures();

// The maximum module packed into a temporary folder, made at the first call;
// empty when it could not be made. Removed by remove_shared_folders.
const std::string& max_module_folder();
long max_module_bytes();
void remove_shared_folders();

// The terminal benchmarks' child process, ended before the summary.
void stop_terminal_child();

}  // namespace kt::bench
