// The benchmarks, then the figures and one line per target: PASS or FAIL.
// The exit status is 1 when a target is missed, 2 when one was not measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "figures.h"
#include "max_module.h"

namespace kt::bench {

Figures& figures() {
    static Figures f;
    return f;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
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
        if (!shared_folder.empty()) shared_bytes = write_module(shared_folder, MOST_STATEMENTS);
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

constexpr double SWITCH_TARGET_RATIO = 2.0;  // against the read floor plus the paint floor
constexpr double ANSWER_TARGET_BYTES = 7;
constexpr double FIRST_SCREEN_TARGET_RATIO = 1.3;
constexpr double REPAINT_TARGET_RATIO = 1.15;
constexpr double RSS_TARGET_KIB = 5 * 1024;
constexpr double WAIT_TARGET_US = 5000;  // the title's key and the check key
constexpr int XTERM = 0, SCREEN = 1, LINUX = 2;
static_assert(VT_TERM_COUNT == 3);
// What screen cost before the terminal backend was made to send less: its
// first screen and a full repaint may not get dearer.
constexpr double SCREEN_FIRST_BEFORE = 2505;
constexpr double SCREEN_REPAINT_BEFORE = 2965;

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

const char* const SHAPE_NAMES[3] = {"most statements", "longest texts", "one statement"};

void print_load(const Figures& f) {
    std::printf("language switch in the menu, from the key to the last byte of the load screen "
                "(3,000 statements, and one statement for what a switch costs besides the reading); "
                "read floor: the fastest read of the same files in the run, 64 KiB blocks, checksum "
                "tested; paint floor: a minimal ncursesw program drawing the same load screen over the "
                "same menu through the same kind of terminal, median; both taken beside each switch\n");
    for (int shape : {MOST_STATEMENTS, LONGEST_TEXTS, ONE_STATEMENT}) {
        const LoadFigure& l = f.real[shape];
        if (l.load_us < 0) {
            if (shape != ONE_STATEMENT) verdict(false, false, SHAPE_NAMES[shape]);
            continue;
        }
        char line[640];
        double ratio = l.load_us / (l.floor_us + l.paint_us);
        std::snprintf(line, sizeof line,
                      "%s (%.0f bytes): switch %.0f us (median; %.0f to %.0f), read floor %.0f us "
                      "(%.0f us after a pause as long as the bench's wait), paint floor %.0f us "
                      "(%.0f to %.0f; %.0f bytes to the switch's %.0f): %.2f x (read + paint)",
                      SHAPE_NAMES[shape], l.bytes, l.load_us, l.load_min_us, l.load_max_us, l.floor_us,
                      l.paused_floor_us, l.paint_us, l.paint_min_us, l.paint_max_us, l.paint_bytes,
                      l.switch_bytes, ratio);
        if (shape != ONE_STATEMENT) {
            std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line),
                          " (target: within %.1f x)", SWITCH_TARGET_RATIO);
            verdict(true, ratio <= SWITCH_TARGET_RATIO, line);
        } else {
            std::printf("info  %s\n", line);
        }
    }
    for (int shape : {MOST_STATEMENTS, LONGEST_TEXTS}) {
        if (f.harness_us[shape] < 0) continue;
        std::printf("info  harness load (scripted backend, %s): %.0f us (median), floor %.0f us: %.1f x\n",
                    SHAPE_NAMES[shape], f.harness_us[shape], f.harness_floor_us[shape],
                    f.harness_us[shape] / f.harness_floor_us[shape]);
    }
}

void print_waits(const Figures& f) {
    struct Row {
        const char* what;
        const WaitFigure& figure;
    };
    const Row rows[] = {
        {"a key during the title to the first byte of the next screen", f.title_key},
        {"Ctrl-D on a page, nothing answered, to the last byte of the results", f.check},
    };
    for (const Row& r : rows) {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %.0f us (median; %.0f to %.0f) (target: within %.0f us)", r.what,
                      r.figure.us, r.figure.min_us, r.figure.max_us, WAIT_TARGET_US);
        verdict(r.figure.us >= 0, r.figure.us <= WAIT_TARGET_US, line);
    }
}

void print_bytes_table(const Figures& f) {
    struct Row {
        const char* name;
        UpdateFigure TermFigures::*figure;
    };
    constexpr Row ROWS[] = {{"first screen", &TermFigures::first}, {"one answer", &TermFigures::answer},
                            {"help line", &TermFigures::help},     {"page change", &TermFigures::page},
                            {"full repaint", &TermFigures::repaint}};
    std::printf("\nterminal bytes per update: sent / minimal (xterm-256color time per update)\n");
    std::printf("%-14s", "");
    for (const VtTerm& t : VT_TERMS) std::printf("%18s", t.name);
    std::printf("%10s\n", "us");
    for (const Row& r : ROWS) {
        std::printf("%-14s", r.name);
        for (const TermFigures& t : f.term) {
            const UpdateFigure& u = t.*r.figure;
            char cell[32];
            std::snprintf(cell, sizeof cell, "%.0f / %.0f", u.bytes, u.minimal);
            std::printf("%18s", u.bytes >= 0 ? cell : "-");
        }
        double us = (f.term[XTERM].*r.figure).us;
        if (us >= 0) std::printf("%10.0f", us);
        std::printf("\n");
    }
    std::printf("\n");
}

void bytes_verdicts(const Figures& f) {
    char line[256];
    for (int t : {XTERM, LINUX}) {
        const UpdateFigure& a = f.term[t].answer;
        std::snprintf(line, sizeof line, "one typed answer on %s: %.0f bytes at most (target: %.0f)",
                      VT_TERMS[t].name, a.bytes_max, ANSWER_TARGET_BYTES);
        verdict(a.bytes >= 0, a.bytes_max <= ANSWER_TARGET_BYTES, line);
        for (UpdateFigure TermFigures::*u : {&TermFigures::first, &TermFigures::repaint}) {
            const UpdateFigure& x = f.term[t].*u;
            double ratio = x.minimal > 0 ? x.bytes / x.minimal : 0;
            bool first = u == &TermFigures::first;
            double target = first ? FIRST_SCREEN_TARGET_RATIO : REPAINT_TARGET_RATIO;
            std::snprintf(line, sizeof line, "%s on %s: %.0f bytes, %.2f x minimal (target: %.2f x)",
                          first ? "first screen" : "full repaint", VT_TERMS[t].name, x.bytes, ratio,
                          target);
            verdict(x.bytes >= 0, ratio <= target, line);
        }
    }
    const TermFigures& s = f.term[SCREEN];
    std::snprintf(line, sizeof line,
                  "screen: first screen %.0f bytes, full repaint %.0f (target: at most %.0f and %.0f)",
                  s.first.bytes, s.repaint.bytes, SCREEN_FIRST_BEFORE, SCREEN_REPAINT_BEFORE);
    verdict(s.first.bytes >= 0 && s.repaint.bytes >= 0,
            s.first.bytes <= SCREEN_FIRST_BEFORE && s.repaint.bytes <= SCREEN_REPAINT_BEFORE, line);
}

void print_summary() {
    const Figures& f = figures();
    std::printf("\nktentti performance targets\n");
    print_load(f);
    print_waits(f);
    print_bytes_table(f);
    bytes_verdicts(f);
    char line[256];
    std::snprintf(line, sizeof line,
                  "peak resident size of ktentti with the module of the longest texts: %.2f MiB "
                  "(one-statement module: %.2f MiB) (target: under %.0f MiB)",
                  f.rss_max_kib / 1024, f.rss_tiny_kib / 1024, RSS_TARGET_KIB / 1024);
    verdict(f.rss_max_kib > 0, f.rss_max_kib < RSS_TARGET_KIB, line);
}

}  // namespace
}  // namespace kt::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    kt::bench::stop_terminal_children();
    kt::bench::remove_shared_folders();
    kt::bench::print_summary();
    benchmark::Shutdown();
    if (kt::bench::missed > 0) return 1;
    return kt::bench::unmeasured > 0 ? 2 : 0;
}
