// The terminal child and our side of its pseudo-terminal.
#include "support/fresh_state.h"
#include "terminal_child.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "figures.h"
#include "support.h"
#include "platform/backend.h"
#include "platform/real_console.h"
#include "session/session.h"
#include "support/platform_testing.h"
#include "support/scripted.h"

namespace kt::bench {
namespace {

constexpr char MARK_BEGIN[] = "\x02KTM";  // never part of a curses update
constexpr char MARK_END = '\x03';
constexpr int REPLY_TIMEOUT_MS = 10000;
constexpr int END_LIMIT_MS = 2000;  // from the keys' end to the child's
constexpr char BELL = '\a';

// ---- The child --------------------------------------------------------------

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
            if (buffer_[0] == CHILD_COMMAND) {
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
    long long now_ms() override { return terminal_.now_ms(); }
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
                int top = console.help_depth > 0 ? console.help_stack[console.help_depth - 1] : 0;
                help_line_then_text_area(top == HELP_PRACTICE_MIDDLE ? HELP_PRACTICE_FIRST : HELP_PRACTICE_MIDDLE);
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

[[noreturn]] void run_child(int slave, int pipe_fd, const char* term) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    if (slave > STDOUT_FILENO) close(slave);
    setenv("TERM", term, 1);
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
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    run_session(SESSION_EACH_ONCE);
    terminal_stop();
    _exit(0);
}

// KT_BENCH_TRACE set: every update's bytes on standard error, escaped.
void trace(const char* term, const std::string& bytes, long minimal) {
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
    std::fprintf(stderr, "[%s %zu, minimal %ld] %s\n", term, bytes.size(), minimal, out.c_str());
}

// A repaint must show what was there: every cell and the cursor.
bool same_picture(const VtState& a, const VtState& b) {
    for (int r = 0; r < VT_ROWS; ++r)
        for (int c = 0; c < VT_COLS; ++c)
            if (!a.cells[r][c].looks_like(b.cells[r][c])) return false;
    return a.row == b.row && a.col == b.col;
}

}  // namespace

// ---- The parent -------------------------------------------------------------

// The module loaded and the selection built here (with scripted keys) are
// what the child's session builds again, so we know its pages.
bool TerminalChild::prepare_session() {
    const std::string& folder = max_module_folder();
    if (folder.empty()) {
        fail("the maximum module could not be written");
        return false;
    }
    ScriptedBackend keys;
    set_backend(&keys);
    reset_screen();
    reset_console();
    reset_datafile();
    reset_module();
    reset_session();
    console.ui_language = console.text_language = LANG_FI;
    datafile.program_in_current_dir = 0;
    for (int place = 0; place < 2; ++place) {
        std::snprintf(datafile.search_dir[place], sizeof datafile.search_dir[place], "%s/", folder.c_str());
    }
    keys.keys("\r");
    bool loaded = load_module(LANG_FI).status() == 3;
    if (loaded) {
        keys.keys("1\r");
        build_selection(SESSION_EACH_ONCE);
    }
    set_backend(nullptr);
    if (!loaded) fail("the maximum module did not load");
    else if (session.page_count < 3) fail("the selection has too few pages");
    return error_.empty();
}

void TerminalChild::start() {
    if (started_) return;
    started_ = true;
    if (!prepare_session()) return;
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
        run_child(slave, pipe_fds[0], term_.name);
    }
    close(slave);
    close(pipe_fds[0]);
    keys_fd_ = pipe_fds[1];
    Update u;
    if (!wait_for_mark(first_)) return;            // the part question
    if (!send("1", u) || !send("\r", u)) return;  // the regulations: page 1
    page_ = 1;
    current_ = first_of_page(1);
    last_answered_ = false;
}

bool TerminalChild::send(const std::string& message, Update& u, bool picture_lost) {
    if (!error_.empty()) return false;
    write_all(keys_fd_, message.data(), message.size());
    return wait_for_mark(u, picture_lost);
}

void TerminalChild::stop() {
    if (pid_ <= 0) return;
    if (keys_fd_ >= 0) close(keys_fd_);  // the child gives the terminal back and ends
    keys_fd_ = -1;
    char buf[4096];
    struct pollfd p = {master_, POLLIN, 0};
    while (poll(&p, 1, 2000) > 0 && read(master_, buf, sizeof buf) > 0) {
    }
    end_child(pid_, END_LIMIT_MS);
    close(master_);
    pid_ = -1;
}

int TerminalChild::first_of_page(int page) {
    for (int i = 0; i < session.selection_count; ++i)
        if (session.selection_page[i] == page) return i;
    return -1;
}

int TerminalChild::last_of_page(int page) {
    int last = -1;
    for (int i = 0; i < session.selection_count; ++i)
        if (session.selection_page[i] == page) last = i;
    return last;
}

bool TerminalChild::wait_for_mark(Update& u, bool picture_lost) {
    for (;;) {
        size_t at = pending_.find(MARK_BEGIN);
        size_t end = at == std::string::npos ? at : pending_.find(MARK_END, at);
        if (end != std::string::npos) {
            std::string bytes = pending_.substr(0, at);
            auto before = std::make_unique<VtState>(screen_.state());
            auto picture = picture_lost ? std::make_unique<VtState>(*before) : nullptr;
            if (picture_lost) {
                screen_.forget_cells();
                *before = screen_.state();
                before->row = before->col = -1;
            }
            long modes = screen_.mode_bytes();
            screen_.feed(bytes);
            u.bytes = static_cast<long>(at);
            u.minimal = minimal_update_bytes(*before, screen_.state(), term_) +
                        (screen_.mode_bytes() - modes);
            u.bell = bytes.find(BELL) != std::string::npos;
            u.flush_us = std::atof(pending_.c_str() + at + sizeof MARK_BEGIN - 1) / 1000.0;
            if (std::getenv("KT_BENCH_TRACE")) trace(term_.name, bytes, u.minimal);
            pending_.erase(0, end + 1);
            if (screen_.unknown_sequences() > 0) fail("the emulator met a sequence it does not know");
            if (picture && !same_picture(screen_.state(), *picture))
                fail("the repaint drew another picture");
            return error_.empty();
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

namespace {
std::unique_ptr<TerminalChild> children[VT_TERM_COUNT];
}

TerminalChild& terminal_child(int term_index) {
    std::unique_ptr<TerminalChild>& child = children[term_index];
    if (!child) child = std::make_unique<TerminalChild>(VT_TERMS[term_index]);
    return *child;
}

void stop_terminal_children() {
    for (auto& child : children)
        if (child) child->stop();
}

}  // namespace kt::bench
