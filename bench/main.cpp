// The benchmarks, then one line per target: PASS or FAIL with the figures.
// The exit status is 1 when a target is missed, 2 when one was not measured.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "figures.h"
#include "max_module.h"

namespace kt::bench {

Figures& figures() {
    static Figures f;
    return f;
}

namespace {
std::string shared_folder;
long shared_bytes = -1;
bool shared_made = false;
}  // namespace

const std::string& max_module_folder() {
    if (!shared_made) {
        shared_made = true;
        shared_folder = make_folder();
        if (!shared_folder.empty()) shared_bytes = write_module(shared_folder);
        if (shared_bytes < 0) {
            remove_folder(shared_folder);
            shared_folder.clear();
        }
    }
    return shared_folder;
}

long max_module_bytes() { return max_module_folder().empty() ? -1 : shared_bytes; }

void remove_shared_folders() { remove_folder(shared_folder); }

namespace {

constexpr double LOAD_TARGET_RATIO = 3.0;
constexpr double ANSWER_TARGET_BYTES = 64;
constexpr double RSS_TARGET_KIB = 8 * 1024;
constexpr double MIB_PER_S = 1e9 / (1024.0 * 1024.0);  // over ns per byte

int missed = 0, unmeasured = 0;

void verdict(bool measured, bool pass, const char* text) {
    if (!measured) {
        std::printf("----  %s: not measured\n", text);
        ++unmeasured;
        return;
    }
    std::printf("%s  %s\n", pass ? "PASS" : "FAIL", text);
    if (!pass) ++missed;
}

void print_summary() {
    const Figures& f = figures();
    char line[512];
    std::printf("\nktentti performance targets\n");

    bool load = f.load_ratio > 0;
    double ratio = f.load_ratio;
    std::snprintf(line, sizeof line,
                  "load of the maximum module (%.0f bytes): %.1f MiB/s, plain read %.1f MiB/s, "
                  "ratio %.2f x, median of pairs (target: within %.0f x)",
                  f.load_bytes, load ? MIB_PER_S / f.load_ns_per_byte : 0,
                  load ? MIB_PER_S / f.plain_ns_per_byte : 0, ratio, LOAD_TARGET_RATIO);
    verdict(load, ratio <= LOAD_TARGET_RATIO, load ? line : "load of the maximum module");

    bool answer = f.answer_bytes >= 0;
    std::snprintf(line, sizeof line,
                  "typed answer: %.1f bytes on average, %.0f at most, %.0f us per update "
                  "(target: under %.0f bytes)",
                  f.answer_bytes, f.answer_bytes_max, f.answer_us, ANSWER_TARGET_BYTES);
    verdict(answer, f.answer_bytes_max < ANSWER_TARGET_BYTES, answer ? line : "typed answer");

    bool page = f.page_bytes >= 0 && f.repaint_bytes >= 0;
    std::snprintf(line, sizeof line,
                  "page change: %.0f bytes, %.0f us per update; full repaint %.0f bytes, %.0f us "
                  "(target: below the full repaint)",
                  f.page_bytes, f.page_us, f.repaint_bytes, f.repaint_us);
    verdict(page, f.page_bytes < f.repaint_bytes, page ? line : "page change against full repaint");

    if (f.help_bytes >= 0)
        std::printf("info  help line change: %.0f bytes, %.0f us per update\n", f.help_bytes, f.help_us);
    if (f.dirty_bytes >= 0)
        std::printf("info  mark_screen_dirty + flush: %.0f bytes, %.0f us per update\n",
                    f.dirty_bytes, f.dirty_us);

    bool rss = f.rss_max_kib > 0;
    std::snprintf(line, sizeof line,
                  "peak resident size of ktentti with the maximum module: %.2f MiB "
                  "(one-statement module: %.2f MiB) (target: under %.0f MiB)",
                  f.rss_max_kib / 1024, f.rss_tiny_kib / 1024, RSS_TARGET_KIB / 1024);
    verdict(rss, f.rss_max_kib < RSS_TARGET_KIB, rss ? line : "peak resident size");
}

}  // namespace
}  // namespace kt::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    kt::bench::stop_terminal_child();
    kt::bench::remove_shared_folders();
    kt::bench::print_summary();
    benchmark::Shutdown();
    if (kt::bench::missed > 0) return 1;
    return kt::bench::unmeasured > 0 ? 2 : 0;
}
