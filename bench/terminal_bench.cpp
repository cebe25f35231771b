// What the terminal backend sends for the updates a user causes most: the
// first screen, a new page, one typed answer, a changed help line, and a
// full repaint, on each terminal type beside the cheapest stream for the
// same change. The times are those of xterm-256color.
#include <benchmark/benchmark.h>

#include <string>

#include "figures.h"
#include "platform/keys.h"
#include "session/session.h"
#include "support.h"
#include "terminal_child.h"

namespace kt::bench {
namespace {

TerminalChild* ready_child(benchmark::State& state, int term) {
    TerminalChild& child = terminal_child(term);
    child.start();
    if (!child.ok()) {
        state.SkipWithError(child.error().empty() ? "no terminal child" : child.error().c_str());
        return nullptr;
    }
    return &child;
}

struct Tally {
    double bytes = 0, minimal = 0, max = 0, flush_us = 0;
    long n = 0, bells = 0;
    void add(const Update& u) {
        bytes += static_cast<double>(u.bytes);
        minimal += static_cast<double>(u.minimal);
        if (u.bytes > max) max = static_cast<double>(u.bytes);
        flush_us += u.flush_us;
        bells += u.bell;
        ++n;
    }
    double per(double total) const { return n ? total / static_cast<double>(n) : 0; }
    void report(benchmark::State& state, UpdateFigure& f, double us) const {
        f.bytes = per(bytes);
        f.bytes_max = max;
        f.minimal = per(minimal);
        f.us = us;
        state.counters["bytes"] = f.bytes;
        state.counters["bytes_max"] = max;
        state.counters["minimal"] = f.minimal;
        state.counters["flush_us"] = per(flush_us);
    }
};

double us_per_iteration(benchmark::State& state, long long start_ns, long long paused_ns) {
    double ns = static_cast<double>(now_ns() - start_ns - paused_ns);
    return ns / 1000.0 / static_cast<double>(state.iterations());
}

std::string extended_key(int scan) { return std::string("\0", 1) + static_cast<char>(scan); }

// The terminal taken over and the part question drawn on it.
void BM_FirstScreen(benchmark::State& state, int term) {
    TerminalChild* c = ready_child(state, term);
    if (!c) return;
    Tally t;
    for (auto _ : state) t.add(c->first_screen());
    t.report(state, figures().term[term].first, -1);
}

// PgDn and PgUp in turn between pages 1 and 2: each key draws a whole page
// of three statements and changes the help line.
void BM_PageChange(benchmark::State& state, int term) {
    TerminalChild* c = ready_child(state, term);
    if (!c) return;
    if (c->page_ != 1 && c->page_ != 2) {
        state.SkipWithError("the session is past the first pages");
        return;
    }
    Tally t;
    long long start = now_ns();
    for (auto _ : state) {
        Update u;
        bool down = c->page_ == 1;
        if (!c->send(extended_key(down ? SCAN_PGDN : SCAN_PGUP), u)) {
            state.SkipWithError(c->error().c_str());
            return;
        }
        c->page_ = down ? 2 : 1;
        c->current_ = TerminalChild::first_of_page(c->page_);
        c->last_answered_ = false;
        t.add(u);
    }
    t.report(state, figures().term[term].page, us_per_iteration(state, start, 0));
}

// One command, repeated: a repaint or a changed help line.
void command_bench(benchmark::State& state, int term, char command, UpdateFigure& f,
                   bool picture_lost = false) {
    TerminalChild* c = ready_child(state, term);
    if (!c) return;
    Tally t;
    long long start = now_ns();
    for (auto _ : state) {
        Update u;
        if (!c->send(std::string(1, static_cast<char>(CHILD_COMMAND)) + command, u, picture_lost)) {
            state.SkipWithError(c->error().c_str());
            return;
        }
        t.add(u);
    }
    t.report(state, f, us_per_iteration(state, start, 0));
}

void BM_FullRepaint(benchmark::State& state, int term) {
    UpdateFigure& f = figures().term[term].repaint;
    command_bench(state, term, CMD_RESIZE, f, true);
    if (f.bytes == 0) {
        f.bytes = -1;
        state.SkipWithError("a resize repainted nothing");
    }
}
void BM_DirtyFlush(benchmark::State& state, int term) {
    command_bench(state, term, CMD_DIRTY, figures().term[term].dirty);
}
void BM_HelpLineChange(benchmark::State& state, int term) {
    command_bench(state, term, CMD_HELP, figures().term[term].help);
}

// Takes the session to the next page once the last statement of a page has
// been answered; false when there is none.
bool next_page_if_answered(TerminalChild& c) {
    if (!c.last_answered_) return true;
    Update u;
    if (c.page_ >= session.page_count || !c.send(extended_key(SCAN_PGDN), u)) return false;
    ++c.page_;
    c.current_ = TerminalChild::first_of_page(c.page_);
    c.last_answered_ = false;
    return true;
}

// The right sign typed on each statement in turn: the box shows it and the
// cursor goes to the next statement. A wrong model of the session would
// show as a beep (a refused answer).
void BM_TypedAnswer(benchmark::State& state, int term) {
    TerminalChild* c = ready_child(state, term);
    if (!c) return;
    Tally t;
    long long paused = 0;
    long long start = now_ns();
    for (auto _ : state) {
        state.PauseTiming();
        long long pause_start = now_ns();
        bool more = next_page_if_answered(*c);
        paused += now_ns() - pause_start;
        state.ResumeTiming();
        if (!more || c->current_ < 0) {
            state.SkipWithError("no statement left to answer");
            return;
        }
        Update u;
        char sign = statement_index[session.selection[c->current_]].correct_answer;
        if (!c->send(std::string(1, sign), u)) {
            state.SkipWithError(c->error().c_str());
            return;
        }
        t.add(u);
        if (c->current_ < TerminalChild::last_of_page(c->page_))
            ++c->current_;
        else
            c->last_answered_ = true;
    }
    if (t.bells > 0) {
        state.SkipWithError("an answer was refused: the session is not where we think");
        return;
    }
    t.report(state, figures().term[term].answer, us_per_iteration(state, start, paused));
}

// Fixed counts: every iteration is a real round trip through the terminal,
// and the typed answers walk through pages that are not visited twice. Each
// terminal's child meets the updates in this order.
struct Registration {
    const char* name;
    void (*run)(benchmark::State&, int);
    int iterations;
};
constexpr Registration UPDATES[] = {
    {"BM_FirstScreen", BM_FirstScreen, 1},       {"BM_PageChange", BM_PageChange, 200},
    {"BM_FullRepaint", BM_FullRepaint, 50},      {"BM_DirtyFlush", BM_DirtyFlush, 50},
    {"BM_HelpLineChange", BM_HelpLineChange, 200}, {"BM_TypedAnswer", BM_TypedAnswer, 300},
};

const bool registered = [] {
    for (const Registration& r : UPDATES)
        for (int term = 0; term < VT_TERM_COUNT; ++term) {
            std::string name = std::string(r.name) + "/" + VT_TERMS[term].name;
            benchmark::RegisterBenchmark(name.c_str(), r.run, term)
                ->Iterations(r.iterations)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
        }
    return true;
}();

}  // namespace
}  // namespace kt::bench
