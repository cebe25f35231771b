// What the terminal backend sends for the updates a user causes most: a new
// page, one typed answer, a changed help line, beside a full repaint.
//
// A child process runs the real each-once session on the maximum module with
// the real terminal backend on a pseudo-terminal. Its keys come from us
// through a pipe; each time it would wait for a key it flushes the screen
// and then writes a marker straight to the terminal. Here we read the
// master side and count the bytes between two markers: the output of one
// key. The marker carries the time the flush took inside the child.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "figures.h"
#include "platform/backend.h"
#include "platform/scripted.h"
#include "platform/terminal.h"
#include "session/session.h"

namespace kt::bench {
namespace {

constexpr char MARK_BEGIN[] = "\x02KTM";  // never part of a curses update
constexpr char MARK_END = '\x03';
constexpr unsigned char COMMAND = 0xFF;   // followed by one of the letters below
constexpr char CMD_DIRTY = 'D';           // mark_screen_dirty, then the flush
constexpr char CMD_RESIZE = 'W';          // SIGWINCH: the backend sends everything again
constexpr char CMD_HELP = 'H';            // another help line, then the one before it
constexpr int HELP_FIRST_PAGE = 4;        // "Enter  Seuraava | PgDn  Seuraava sivu | Esc ..."
constexpr int HELP_MIDDLE_PAGE = 5;       // "... PgDn  Seur. sivu | PgUp  Edell. sivu ..."
constexpr int REPLY_TIMEOUT_MS = 10000;
constexpr char BELL = '\a';

// ---- The child --------------------------------------------------------------

long long now_ns() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// Keys from the parent's pipe; every wait for a key first shows the screen
// through the terminal backend and then marks the end of that output.
class PipedKeys : public Backend {
public:
    PipedKeys(Backend& terminal, int pipe_fd) : terminal_(terminal), fd_(pipe_fd) {}

    int read_byte() override {
        while (count_ == 0) {
            flush();
            char mark[48];
            int n = std::snprintf(mark, sizeof mark, "%s%lld%c", MARK_BEGIN, flush_ns_, MARK_END);
            flush_ns_ = 0;
            write_all(STDOUT_FILENO, mark, static_cast<size_t>(n));
            ssize_t got;
            do got = read(fd_, buffer_, sizeof buffer_);
            while (got < 0 && errno == EINTR);
            if (got <= 0) {  // the parent is done
                terminal_stop();
                _exit(0);
            }
            head_ = 0;
            count_ = static_cast<int>(got);
            if (buffer_[0] == COMMAND) {
                command(got > 1 ? static_cast<char>(buffer_[1]) : 0);
                count_ = 0;
            }
        }
        --count_;
        return buffer_[head_++];
    }
    bool key_waiting() override { return count_ > 0; }
    // getch shows the screen before it reads, so the update's flush mostly
    // comes here and the one in read_byte finds nothing left.
    void flush() override {
        long long start = now_ns();
        terminal_.flush();
        flush_ns_ += now_ns() - start;
    }
    void tone(int hz) override { terminal_.tone(hz); }
    void tone_off() override { terminal_.tone_off(); }
    void wait_ms(int ms) override { terminal_.wait_ms(ms); }
    long now_seconds() override { return terminal_.now_seconds(); }
    void restore() override { terminal_.restore(); }

private:
    void command(char c) {
        if (c == CMD_DIRTY) {
            mark_screen_dirty();
        } else if (c == CMD_RESIZE) {
            raise(SIGWINCH);
        } else if (c == CMD_HELP) {
            // Push a line other than the one shown, or take it away again.
            if (help_pushed_) {
                help_line_then_text_area(HELP_POP);
            } else {
                int top = help_depth > 0 ? help_stack[help_depth - 1] : 0;
                help_line_then_text_area(top == HELP_MIDDLE_PAGE ? HELP_FIRST_PAGE : HELP_MIDDLE_PAGE);
            }
            help_pushed_ = !help_pushed_;
        }
    }

    Backend& terminal_;
    int fd_;
    unsigned char buffer_[64];
    int head_ = 0, count_ = 0;
    bool help_pushed_ = false;
    long long flush_ns_ = 0;  // spent in flushes since the last marker
};

[[noreturn]] void run_child(int slave, int pipe_fd) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    if (slave > STDOUT_FILENO) close(slave);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // A blocked or ignored SIGWINCH (perf record blocks it) is inherited,
    // and then a resize would repaint nothing.
    signal(SIGWINCH, SIG_DFL);
    sigset_t winch;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_UNBLOCK, &winch, nullptr);
    if (terminal_start(0) != 0) _exit(90);
    static PipedKeys keys(backend(), pipe_fd);
    set_backend(&keys);
    exam_flag = 0;
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    run_session(SESSION_EACH_ONCE);
    terminal_stop();
    _exit(0);
}

// ---- The parent -------------------------------------------------------------

struct Update {
    long bytes = 0;
    double flush_us = 0;
    bool bell = false;
};

class TerminalChild {
public:
    bool ok() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }

    // The module loaded and the selection built here (with scripted keys)
    // are what the child's session builds again, so we know its pages.
    void start() {
        if (started_) return;
        started_ = true;
        const std::string& folder = max_module_folder();
        if (folder.empty()) return fail("the maximum module could not be written");
        ScriptedBackend& keys = setup_keys_;
        set_backend(&keys);
        reset_screen();
        reset_console();
        reset_datafile();
        reset_module();
        reset_session();
        ui_language = text_language = LANG_FI;
        program_in_current_dir = 0;
        for (int place = 0; place < 2; ++place) {
            search_drive[place][0] = '\0';
            std::snprintf(search_dir[place], sizeof search_dir[place], "%s/", folder.c_str());
        }
        keys.keys("\r");
        if (load_module(LANG_FI) != 3) return fail("the maximum module did not load");
        keys.keys("1\r");
        build_selection(SESSION_EACH_ONCE);
        if (page_count < 3) return fail("the selection has too few pages");
        set_backend(nullptr);

        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return fail("pipe failed");
        struct winsize size = {};
        size.ws_row = SCREEN_ROWS;
        size.ws_col = SCREEN_COLS;
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return fail("openpty failed");
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ < 0) return fail("fork failed");
        if (pid_ == 0) {
            close(master_);
            close(pipe_fds[1]);
            run_child(slave, pipe_fds[0]);
        }
        close(slave);
        close(pipe_fds[0]);
        keys_fd_ = pipe_fds[1];
        Update u;
        if (!wait_for_mark(u)) return;                 // the part question
        if (!send("1", u) || !send("\r", u)) return;  // the regulations: page 1
        page_ = 1;
        current_ = first_of_page(1);
        last_answered_ = false;
    }

    // Sends one key (or command) and takes what the terminal got for it.
    bool send(const std::string& message, Update& u) {
        if (!error_.empty()) return false;
        write_all(keys_fd_, message.data(), message.size());
        return wait_for_mark(u);
    }

    void stop() {
        if (pid_ <= 0) return;
        if (keys_fd_ >= 0) close(keys_fd_);  // the child gives the terminal back and ends
        keys_fd_ = -1;
        char buf[4096];
        struct pollfd p = {master_, POLLIN, 0};
        while (poll(&p, 1, 2000) > 0 && read(master_, buf, sizeof buf) > 0) {
        }
        int status = 0;
        pid_t done = 0;
        for (int tries = 0; tries < 200 && (done = waitpid(pid_, &status, WNOHANG)) == 0; ++tries)
            usleep(10000);
        if (done == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        close(master_);
        pid_ = -1;
    }

    static int first_of_page(int page) {
        for (int i = 0; i < selection_count; ++i)
            if (selection_page[i] == page) return i;
        return -1;
    }
    static int last_of_page(int page) {
        int last = -1;
        for (int i = 0; i < selection_count; ++i)
            if (selection_page[i] == page) last = i;
        return last;
    }

    // Where the child's session stands, kept in step with the keys sent.
    int page_ = 0;
    int current_ = -1;         // entry of selection under the cursor
    bool last_answered_ = false;

private:
    void fail(const char* why) {
        if (error_.empty()) error_ = why;
    }

    bool wait_for_mark(Update& u) {
        for (;;) {
            size_t at = pending_.find(MARK_BEGIN);
            size_t end = at == std::string::npos ? at : pending_.find(MARK_END, at);
            if (end != std::string::npos) {
                u.bytes = static_cast<long>(at);
                u.bell = pending_.find(BELL) < at;
                u.flush_us = std::atof(pending_.c_str() + at + sizeof MARK_BEGIN - 1) / 1000.0;
                if (std::getenv("KT_BENCH_TRACE")) trace(pending_.substr(0, at));
                pending_.erase(0, end + 1);
                return true;
            }
            struct pollfd p = {master_, POLLIN, 0};
            int r = poll(&p, 1, REPLY_TIMEOUT_MS);
            char buf[8192];
            ssize_t n = r > 0 ? read(master_, buf, sizeof buf) : -1;
            if (n <= 0) {
                if (n < 0 && r > 0 && errno == EINTR) continue;
                fail(r == 0 ? "the terminal child did not answer" : "the terminal child ended");
                return false;
            }
            pending_.append(buf, static_cast<size_t>(n));
        }
    }

    // KT_BENCH_TRACE set: every update's bytes on standard error, escaped.
    static void trace(const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) {
            char e[8];
            if (c == 0x1B)
                out += "\\e";
            else if (c < 0x20 || c == 0x7F)
                std::snprintf(e, sizeof e, "\\x%02X", c), out += e;
            else
                out += static_cast<char>(c);
        }
        std::fprintf(stderr, "[%zu] %s\n", bytes.size(), out.c_str());
    }

    ScriptedBackend setup_keys_;  // outlives start(), which may leave it installed on failure
    bool started_ = false;
    pid_t pid_ = -1;
    int master_ = -1;
    int keys_fd_ = -1;
    std::string pending_;
    std::string error_;
};

TerminalChild child;

TerminalChild* ready_child(benchmark::State& state) {
    child.start();
    if (!child.ok()) {
        state.SkipWithError(child.error().empty() ? "no terminal child" : child.error().c_str());
        return nullptr;
    }
    return &child;
}

struct Tally {
    double bytes = 0, max = 0, flush_us = 0;
    long n = 0, bells = 0;
    void add(const Update& u) {
        bytes += static_cast<double>(u.bytes);
        if (u.bytes > max) max = static_cast<double>(u.bytes);
        flush_us += u.flush_us;
        bells += u.bell;
        ++n;
    }
    double mean() const { return n ? bytes / static_cast<double>(n) : 0; }
    void report(benchmark::State& state) const {
        state.counters["bytes"] = mean();
        state.counters["bytes_max"] = max;
        state.counters["flush_us"] = n ? flush_us / static_cast<double>(n) : 0;
    }
};

double us_per_iteration(benchmark::State& state, long long start_ns, long long paused_ns) {
    double ns = static_cast<double>(now_ns() - start_ns - paused_ns);
    return ns / 1000.0 / static_cast<double>(state.iterations());
}

// PgDn and PgUp in turn between pages 1 and 2: each key draws a whole page
// of three statements and changes the help line.
void BM_PageChange(benchmark::State& state) {
    TerminalChild* c = ready_child(state);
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
        if (!c->send(std::string("\0", 1) + static_cast<char>(down ? SCAN_PGDN : SCAN_PGUP), u)) {
            state.SkipWithError(c->error().c_str());
            return;
        }
        c->page_ = down ? 2 : 1;
        c->current_ = TerminalChild::first_of_page(c->page_);
        c->last_answered_ = false;
        t.add(u);
    }
    double us = us_per_iteration(state, start, 0);
    t.report(state);
    figures().page_bytes = t.mean();
    figures().page_us = us;
}

// One command, repeated: a repaint or a changed help line.
void command_bench(benchmark::State& state, char command, double& bytes, double& us_out) {
    TerminalChild* c = ready_child(state);
    if (!c) return;
    Tally t;
    long long start = now_ns();
    for (auto _ : state) {
        Update u;
        if (!c->send(std::string(1, static_cast<char>(COMMAND)) + command, u)) {
            state.SkipWithError(c->error().c_str());
            return;
        }
        t.add(u);
    }
    double us = us_per_iteration(state, start, 0);
    t.report(state);
    bytes = t.mean();
    us_out = us;
}

void BM_FullRepaint(benchmark::State& state) {
    command_bench(state, CMD_RESIZE, figures().repaint_bytes, figures().repaint_us);
    if (figures().repaint_bytes == 0) {
        figures().repaint_bytes = -1;
        state.SkipWithError("a resize repainted nothing");
    }
}
void BM_DirtyFlush(benchmark::State& state) {
    command_bench(state, CMD_DIRTY, figures().dirty_bytes, figures().dirty_us);
}
void BM_HelpLineChange(benchmark::State& state) {
    command_bench(state, CMD_HELP, figures().help_bytes, figures().help_us);
}

// The right sign typed on each statement in turn: the box shows it and the
// cursor goes to the next statement. A wrong model of the session would
// show as a beep (a refused answer).
void BM_TypedAnswer(benchmark::State& state) {
    TerminalChild* c = ready_child(state);
    if (!c) return;
    Tally t;
    long long paused = 0;
    long long start = now_ns();
    for (auto _ : state) {
        Update u;
        if (c->last_answered_) {
            state.PauseTiming();
            long long pause_start = now_ns();
            if (c->page_ >= page_count ||
                !c->send(std::string("\0", 1) + static_cast<char>(SCAN_PGDN), u)) {
                state.SkipWithError("no page left to answer");
                return;
            }
            ++c->page_;
            c->current_ = TerminalChild::first_of_page(c->page_);
            c->last_answered_ = false;
            paused += now_ns() - pause_start;
            state.ResumeTiming();
        }
        if (c->current_ < 0) {
            state.SkipWithError("the page has no statements");
            return;
        }
        char sign = statement_index[selection[c->current_]].correct_answer;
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
    double us = us_per_iteration(state, start, paused);
    t.report(state);
    if (t.bells > 0) {
        state.SkipWithError("an answer was refused: the session is not where we think");
        return;
    }
    figures().answer_bytes = t.mean();
    figures().answer_bytes_max = t.max;
    figures().answer_us = us;
}

}  // namespace

void stop_terminal_child() { child.stop(); }

// Fixed counts: every iteration is a real round trip through the terminal,
// and the typed answers walk through pages that are not visited twice.
BENCHMARK(BM_PageChange)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->Iterations(50)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyFlush)->Iterations(50)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpLineChange)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedAnswer)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace kt::bench
